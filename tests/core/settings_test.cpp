/*
 * Checks the two settings files and the state derived from them. The first tests feed strings and
 * byte records straight to the parse, format, encode and decode functions. Those built on
 * SettingsFiles call readSettings, readPlacement and writePlacement, which use relative file
 * names, so each runs inside its own temporary current folder, with message boxes captured by a
 * scripted UI. The results land in hm globals, which outlive a test; the fixture resets only
 * hm::settings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "base/ports.h"
#include "base/settings.h"
#include "base/texts.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace {

using hm::Placement;
using hm::Settings;

// Builds a record as little-endian 32-bit words whatever the host's byte order. The cast to
// unsigned makes the shift well defined for negatives: -3 becomes FD FF FF FF.
std::string words(std::initializer_list<int32_t> list) {
  std::string out;
  for (int32_t w : list)
    for (int i = 0; i < 4; ++i) out.push_back(char((uint32_t(w) >> (8 * i)) & 0xFF));
  return out;
}

// 21 words, 84 bytes, with the version, 60, first. Tests that need a short record cut it to 80
// bytes, exactly one word less.
const std::string kDefaultRecord =
    words({60, 1, 1, 1, 0, 1, 2, 200, 200, 200, 0, 0, 0, 100, 100, 255, 0, 1, 1, 0, 0});

// The text holds left, top, right and bottom, while Placement keeps width and height:
// "-10,20,190,100," gives 190 - (-10) = 200 and 100 - 20 = 80. Digits accumulate as value * 10 +
// (char - '0') without validation, so "1 0" runs 1, 10 - 16 = -6, -60. An empty field counts as 0.
TEST(PlacementText, ParsesWithTheAccumulatorRules) {
  struct Case {
    std::string text;
    Placement expected;
  } cases[] = {
      {"-10,20,190,100,", {-10, 20, 200, 80}},
      {"100,200,400,280,\r\n", {100, 200, 300, 80}},
      {"10,20,300,-400", {10, 20, 290, 380}},      // the last minus is never applied
      {"1 0,0,100,100,", {-60, 0, 160, 100}},      // a space is a digit of value -16
      {"", {0, 0, 0, 0}},
      {"5,6,7,8,-9,10,", {5, 6, 2, 2}},            // after the fourth comma nothing counts
      {"--3,,,,", {-3, 0, 3, 0}},
  };
  for (const Case& c : cases) {
    Placement p = hm::parsePlacement(c.text.data(), c.text.size());
    EXPECT_EQ(p.left, c.expected.left) << c.text;
    EXPECT_EQ(p.top, c.expected.top) << c.text;
    EXPECT_EQ(p.width, c.expected.width) << c.text;
    EXPECT_EQ(p.height, c.expected.height) << c.text;
  }
}

// 99999999999 modulo 2^32 is 1215752191, which fits a positive int32_t. With right at 0 the width
// is its negation. The expectations are computed in unsigned arithmetic, where wrapping is
// defined.
TEST(PlacementText, OverflowWrapsLikeThirtyTwoBitArithmetic) {
  const std::string text = "99999999999,0,0,0,";
  Placement p = hm::parsePlacement(text.data(), text.size());
  EXPECT_EQ(p.left, int32_t(uint32_t(99999999999ULL & 0xFFFFFFFFu)));
  EXPECT_EQ(p.width, int32_t(0u - uint32_t(p.left)));
}

// Formatting writes its arguments as given, so callers pass right and bottom edges, not a size;
// parsing turns them back into width and height.
TEST(PlacementText, FormatsFourNumbersEachWithItsComma) {
  EXPECT_EQ(hm::formatPlacement(100, 200, 400, 280), "100,200,400,280,");
  EXPECT_EQ(hm::formatPlacement(-10, -20, 0, 5), "-10,-20,0,5,");
}

TEST(SettingsRecord, EncodesTheDefaults) { EXPECT_EQ(hm::encodeSettings(Settings{}), kDefaultRecord); }

// A record must have at least 84 bytes and start with version 60. Extra bytes are ignored: the
// record with "tail" decodes, and encoding the result yields the plain 84 bytes again.
TEST(SettingsRecord, DecodeChecksLengthAndVersion) {
  Settings out;
  EXPECT_EQ(hm::decodeSettings(kDefaultRecord.data(), 80, out), hm::RecordCheck::TooShort);
  EXPECT_EQ(hm::decodeSettings("", 0, out), hm::RecordCheck::TooShort);
  std::string v59 = kDefaultRecord;
  // Changing the lowest byte is enough, as the version's other three bytes are zero.
  v59[0] = 59;
  EXPECT_EQ(hm::decodeSettings(v59.data(), v59.size(), out), hm::RecordCheck::WrongVersion);
  std::string longer = kDefaultRecord + "tail";
  EXPECT_EQ(hm::decodeSettings(longer.data(), longer.size(), out), hm::RecordCheck::Accepted);
  EXPECT_EQ(hm::encodeSettings(out), kDefaultRecord);
}

// Only showWindowAtStart (5) and smallWindow (7) are reduced to 1. The other words survive a
// decode and encode unchanged, even negative or out of range, so the colour's 300 and -5 are
// written back whole although its value uses just their low bytes.
TEST(SettingsRecord, HoldsTwoFlagsAsZeroOrOneAndEverythingElseAsRead) {
  const std::string record =
      words({60, 5, -3, 7, 9, -1, 77, 300, -5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Settings s;
  ASSERT_EQ(hm::decodeSettings(record.data(), record.size(), s), hm::RecordCheck::Accepted);
  EXPECT_EQ(s.showWindowAtStart, 1);
  EXPECT_EQ(s.smallWindow, 1);
  EXPECT_EQ(s.unpauseOnTrackChange, -3);
  EXPECT_EQ(s.ignoreMciErrors, 9);
  EXPECT_EQ(s.trayLeftClickAction, -1);
  EXPECT_EQ(s.trayRightClickAction, 77);
  EXPECT_EQ(s.backgroundColour.value(), 0x01FB2Cu);  // low 8 bits of 300, -5, 1
  EXPECT_EQ(s.lockWindowPosition, 12);
  EXPECT_EQ(hm::encodeSettings(s),
            words({60, 1, -3, 1, 9, -1, 77, 300, -5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// smallWindow chooses between 0x80 and 0x300, and alwaysOnTop adds 0x08. Both count as set for any
// non-zero value, hence the 3 and 2 in the last row.
TEST(SettingsRecord, ExtendedStyleTable) {
  struct Case {
    int32_t small, top;
    uint32_t style;
  } cases[] = {{1, 0, 0x80}, {1, 1, 0x88}, {0, 0, 0x300}, {0, 1, 0x308}, {3, 2, 0x88}};
  for (const Case& c : cases) {
    Settings s;
    s.smallWindow = c.small;
    s.alwaysOnTop = c.top;
    EXPECT_EQ(hm::windowExStyleFor(s), c.style) << c.small << "," << c.top;
  }
}

class SettingsFiles : public testing::Test {
 protected:
  // The temporary folder is already current here, because members are constructed before SetUp
  // runs. Settings are reset since the global would otherwise carry over from the previous test.
  void SetUp() override {
    hm::ports().ui = &ui;
    hm::settings = Settings{};
  }
  // The port points at a member of this fixture, so it is cleared before that member is destroyed.
  void TearDown() override { hm::ports().ui = nullptr; }
  testsupport::TempCurrentDir dir;
  fakes::ScriptedUi ui;
};

TEST_F(SettingsFiles, MissingRecordIsCreatedSilently) {
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Show);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(testsupport::readAll("preference.dat"), kDefaultRecord);
  EXPECT_TRUE(hm::windowVisible);
  EXPECT_TRUE(hm::hoverShown);
  EXPECT_EQ(hm::windowExStyle, 0x80u);
}

// A short record reports code 1 and a wrong version code 2. Either way the user gets one notice
// without an owner window, the file is rewritten with the defaults, and loading continues as if it
// had been absent.
TEST_F(SettingsFiles, UnusableRecordsAreReplacedWithTheirCode) {
  struct Case {
    std::string record;
    const char* text;
  } cases[] = {{kDefaultRecord.substr(0, 80), hm::texts::kSettingsOutdatedCode1},
               {words({59}) + kDefaultRecord.substr(4), hm::texts::kSettingsOutdatedCode2}};
  for (const Case& c : cases) {
    // Boxes accumulate across cases, and each case expects exactly one.
    ui.shown.clear();
    testsupport::writeAll("preference.dat", c.record);
    EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Show);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionUpdate);
    EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbIconInformation));
    EXPECT_EQ(ui.shown[0].owner, nullptr);
    EXPECT_EQ(testsupport::readAll("preference.dat"), kDefaultRecord);
  }
}

TEST_F(SettingsFiles, AcceptedRecordDerivesWindowState) {
  // Three words differ from the defaults: showWindowAtStart and smallWindow are 0 and alwaysOnTop,
  // the 17th word, is 1. That gives Hide and the style 0x300 + 0x08 = 0x308.
  testsupport::writeAll("preference.dat",
                        words({60, 0, 1, 0, 0, 1, 2, 200, 200, 200, 0, 0, 0, 100, 100, 255, 1, 1,
                               1, 0, 0}));
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Hide);
  EXPECT_FALSE(hm::windowVisible);
  EXPECT_FALSE(hm::hoverShown);
  EXPECT_EQ(hm::windowExStyle, 0x308u);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SettingsFiles, RecordThatCannotBeCreatedFails) {
  // A non-empty folder in the record's place can be neither read, removed nor replaced.
  ASSERT_EQ(mkdir("preference.dat", 0755), 0);
  // The file inside matters: an empty folder could still be removed by a plain remove call.
  testsupport::writeAll("preference.dat/keep", "x");
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Failed);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, hm::texts::kSettingsNotCreated);
  EXPECT_EQ(ui.shown.back().caption, hm::texts::kCaptionError);
  EXPECT_EQ(ui.shown.back().style, unsigned(hm::kMbIconError));
  bool tempLeft = false;
  testsupport::readAll("preference.tmp", &tempLeft);
  EXPECT_FALSE(tempLeft);
}

TEST_F(SettingsFiles, NoTemporaryFileMeansNoRecordAndEndsTheStart) {
  // The folder takes the temporary file's name, as a read-only folder would refuse it.
  ASSERT_EQ(mkdir("preference.tmp", 0755), 0);
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Failed);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, hm::texts::kSettingsNotCreated);
  // Starts as true so that the check passes only if readAll really found no file.
  bool recordLeft = true;
  testsupport::readAll("preference.dat", &recordLeft);
  EXPECT_FALSE(recordLeft);
}

TEST_F(SettingsFiles, AFullDiskStartsWithTheDefaultsAndLeavesNoHalfRecord) {
  // An 80-byte record to replace, and a temporary file that can be created but not written.
  testsupport::writeAll("preference.dat", kDefaultRecord.substr(0, 80));
  // Opening /dev/full succeeds but writing to it fails with "no space left", which buffered output
  // may report only on flush or close.
  ASSERT_EQ(symlink("/dev/full", "preference.tmp"), 0);
  // A non-default value in memory shows that the defaults really replace the settings even when
  // they cannot be saved.
  hm::settings.useSkin = 1;
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Show);
  ASSERT_EQ(ui.shown.size(), 1u);  // only the "Code = 1" notice
  EXPECT_EQ(ui.shown[0].text, hm::texts::kSettingsOutdatedCode1);
  EXPECT_EQ(hm::settings.useSkin, 0);
  EXPECT_EQ(hm::settings.smallWindow, 1);
  EXPECT_EQ(hm::windowExStyle, 0x80u);
  bool left = true;
  testsupport::readAll("preference.dat", &left);
  EXPECT_FALSE(left);
  // lstat examines the link itself; opening the name would follow it to /dev/full and say nothing
  // about whether the link was removed.
  struct stat info;
  EXPECT_NE(lstat("preference.tmp", &info), 0);
}

TEST_F(SettingsFiles, PlacementFileRoundTrip) {
  hm::readPlacement();
  EXPECT_EQ(hm::savedPlacement.width, 200);
  EXPECT_EQ(hm::savedPlacement.height, 80);
  ASSERT_TRUE(hm::writePlacement(100, 200, 400, 280));
  EXPECT_EQ(testsupport::readAll("winloc.dat"), "100,200,400,280,");
  // Cleared so that the values checked below can only come from the file: 400 - 100 = 300 wide and
  // 280 - 200 = 80 high.
  hm::savedPlacement = Placement{};
  hm::readPlacement();
  EXPECT_EQ(hm::savedPlacement.left, 100);
  EXPECT_EQ(hm::savedPlacement.top, 200);
  EXPECT_EQ(hm::savedPlacement.width, 300);
  EXPECT_EQ(hm::savedPlacement.height, 80);
}

// The leftover temporary file is deleted, not taken as newer data; the placement still comes from
// winloc.dat.
TEST_F(SettingsFiles, AStaleTemporaryPlacementIsRemovedAtStart) {
  testsupport::writeAll("winloc.dat", "1,2,3,4,");
  testsupport::writeAll("winloc.tmp", "9,9,");  // left by a save that was killed
  hm::readPlacement();
  EXPECT_EQ(hm::savedPlacement.left, 1);
  bool left = true;
  testsupport::readAll("winloc.tmp", &left);
  EXPECT_FALSE(left);
  EXPECT_EQ(testsupport::readAll("winloc.dat"), "1,2,3,4,");
}

TEST_F(SettingsFiles, PlacementReadsAtMost256BytesUpToTheFirstNul) {
  testsupport::writeAll("winloc.dat", std::string("1,2,3,4,") + '\0' + "9,9,9,9,");
  hm::readPlacement();
  EXPECT_EQ(hm::savedPlacement.left, 1);
  EXPECT_EQ(hm::savedPlacement.width, 2);
  // 256 bytes of zeros keep the first field 0 ... 0 and cut what follows.
  testsupport::writeAll("winloc.dat", std::string(256, '0') + "7,1,1,1,");
  // Had the byte after the 256th been read, left would be 7. The cut also drops the commas, so the
  // other fields stay 0.
  hm::readPlacement();
  EXPECT_EQ(hm::savedPlacement.left, 0);
  EXPECT_EQ(hm::savedPlacement.width, 0);
}

}  // namespace
