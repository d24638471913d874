// Master volume and mute over a fake mixer; volume.dat's reading, lookup and rewrites.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "core/playback_fixture.h"
#include "volume/file_volume.h"
#include "volume/master_volume.h"
#include "volume/texts.h"

namespace {

using testsupport::readAll;
using testsupport::writeAll;

// Each value is percent * 65535 / 100 rounded down: 75 % is 49151.25 and becomes 49151, 25 % is
// 16383.75 and becomes 16383.
TEST_F(PlayerTest, PresetsSetTheirValues) {
  struct Case {
    int id;
    uint32_t value;
  } cases[] = {{600, 65535}, {601, 49151}, {602, 32767}, {603, 16383}, {604, 0}};
  for (const Case& c : cases) {
    hm::onVolumeCommand(fakes::kMainWindow, c.id);
    EXPECT_EQ(mixer.volume, c.value) << c.id;
  }
  EXPECT_TRUE(ui.shown.empty());
}

// A refused preset is the user's own command failing, so it is reported in a box owned by the
// window that sent it.
TEST_F(PlayerTest, PresetWithoutAVolumeControlIsReported) {
  mixer.hasVolume = false;
  hm::onVolumeCommand(fakes::kMainWindow, 602);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "音量が変更できませんでした。");
  EXPECT_EQ(ui.shown[0].caption, "エラー");
  EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbOk | hm::kMbIconError));
  EXPECT_EQ(ui.shown[0].owner, fakes::kMainWindow);
}

// Command 606 reads the current state and writes the opposite, so it has to work from either
// start: 0, 1, 0 and 1, 0, 1.
TEST_F(PlayerTest, MuteCommandTwiceLeavesTheStateAsItWas) {
  for (uint32_t initial : {0u, 1u}) {
    reset();
    mixer.mute = initial;
    hm::onVolumeCommand(fakes::kMainWindow, 606);
    EXPECT_EQ(mixer.mute, initial ? 0u : 1u);
    hm::onVolumeCommand(fakes::kMainWindow, 606);
    EXPECT_EQ(mixer.mute, initial);
  }
}

// Toggling needs the present state. When that cannot be read nothing is written and, unlike a
// failed preset, nothing is shown. The volume control is independent and keeps working.
TEST_F(PlayerTest, WithoutAMuteControlMuteChangesNothingAndPresetsWork) {
  mixer.hasMute = false;
  hm::onVolumeCommand(fakes::kMainWindow, 606);
  EXPECT_TRUE(mixer.muteSets.empty());
  hm::onVolumeCommand(fakes::kMainWindow, 601);
  EXPECT_EQ(mixer.volume, 49151u);
  EXPECT_TRUE(ui.shown.empty());
}

// The volume is cut to 16 bits, not clamped: 0x12345 reaches the mixer as 0x2345, not as 65535.
// The mute value is passed through as it is, so 7 comes back as 7.
TEST_F(PlayerTest, VolumeRoundTripsAndKeepsOnlyItsLowSixteenBits) {
  ASSERT_TRUE(hm::setMasterVolume(49151));
  uint16_t value = 0;
  ASSERT_TRUE(hm::getMasterVolume(value));
  EXPECT_EQ(value, 49151);
  ASSERT_TRUE(hm::setMasterVolume(0x12345));
  EXPECT_EQ(mixer.volume, 0x2345u);
  uint32_t on = 0;
  ASSERT_TRUE(hm::setMute(7));
  ASSERT_TRUE(hm::getMute(on));
  EXPECT_EQ(on, 7u);
}

// Callers may preset a fallback and ignore the result, because a failed read does not write to its
// output.
TEST_F(PlayerTest, FailedReadsLeaveTheirOutputsUntouched) {
  mixer.hasVolume = mixer.hasMute = false;
  uint16_t value = 1234;
  uint32_t on = 99;
  EXPECT_FALSE(hm::getMasterVolume(value));
  EXPECT_FALSE(hm::getMute(on));
  EXPECT_FALSE(hm::setMasterVolume(1));
  EXPECT_FALSE(hm::setMute(1));
  EXPECT_EQ(value, 1234);
  EXPECT_EQ(on, 99u);
  // A null mixer counts as a failure, like a mixer that refuses, and must not be dereferenced.
  hm::volumePorts().mixer = nullptr;  // no mixer at all
  EXPECT_FALSE(hm::getMasterVolume(value));
  EXPECT_FALSE(hm::setMute(0));
}

// Fields count from 0. An empty field exists only if a separator ends it: "a,,c" has an empty
// field 1, but "a," has no field 1 and "" has no field 0. A last field without a separator counts
// when it has text. On failure the output string keeps its old content.
TEST(NthField, FollowsTheSeparatorRules) {
  struct Case {
    const char* text;
    int n;
    bool found;
    const char* field;
  } cases[] = {
      {"C:\\A\\x.mp3,80", 0, true, "C:\\A\\x.mp3"}, {"C:\\A\\x.mp3,80", 1, true, "80"},
      {"C:\\A\\x.mp3,80", 2, false, ""},           {"a,", 1, false, ""},
      {",b", 0, true, ""},                          {"a,,c", 1, true, ""},
      {"a,,c", 2, true, "c"},                       {"", 0, false, ""},
      {"abc", 0, true, "abc"},                      {"a,b,", 1, true, "b"},
  };
  for (const Case& c : cases) {
    std::string field = "unchanged";
    EXPECT_EQ(hm::nthField(c.text, ',', c.n, field), c.found) << c.text << " #" << c.n;
    EXPECT_EQ(field, c.found ? c.field : "unchanged") << c.text << " #" << c.n;
  }
}

// Only LF ends a line. The CR stays in the text, an empty line is returned as "" and not mistaken
// for the end, and "last" is dropped because no LF follows it.
TEST_F(PlayerTest, ReadTextLineKeepsCrAndDropsAnUnendedLastLine) {
  writeAll("lines", "a\nb\r\n\nlast");
  std::FILE* f = std::fopen("lines", "rb");
  ASSERT_NE(f, nullptr);
  std::vector<std::string> lines;
  std::string line;
  while (hm::readTextLine(f, line)) lines.push_back(line);
  std::fclose(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b\r", ""}));
}

// The number is taken from the second comma field. Leading blanks and trailing text are tolerated,
// a missing or non-numeric field reads as 0, and a number too large for an integer ends at 100
// instead of wrapping.
TEST(StoredPercent, IsClampedToTheRange) {
  struct Case {
    const char* line;
    int percent;
  } cases[] = {{"p,80", 80},  {"p,", 0},      {"p", 0},     {"p,150", 100},
               {"p,-5", 0},   {"p, 42x", 42}, {"p,abc", 0}, {"p,99999999999999999999", 100}};
  for (const Case& c : cases) EXPECT_EQ(hm::storedPercent(c.line), c.percent) << c.line;
}

// A line applies when its first comma field equals the path exactly, so a path that itself
// contains a comma is not found: "C:\\A,B\\x.mp3,80" has the first field "C:\\A". Every matching
// line is applied in file order, which is why the duplicate sets 32767 and then 52428 (80 * 65535
// / 100), and the last one stays.
TEST_F(PlayerTest, LookupMatchesTheWholePathByteForByte) {
  const std::string longPath(520, 'p');
  struct Case {
    std::string file;
    std::string path;
    std::vector<uint32_t> sets;
  } cases[] = {
      {"C:\\A\\x.mp3,80\n", "C:\\A\\x.mp3", {52428}},
      {"C:\\A\\x.mp3,80\n", "c:\\a\\x.mp3", {}},
      {"C:\\A\\x.mp3\n", "C:\\A\\x.mp3", {0}},
      {"C:\\A\\x.mp3,\n", "C:\\A\\x.mp3", {0}},
      {"C:\\A\\x.mp3,80", "C:\\A\\x.mp3", {}},  // no LF: never applied
      {"C:\\A\\x.mp3,50\nC:\\A\\x.mp3,80\n", "C:\\A\\x.mp3", {32767, 52428}},
      {"C:\\A\\x.mp3,250\n", "C:\\A\\x.mp3", {65535}},
      {"C:\\A\\x.mp3,-3\n", "C:\\A\\x.mp3", {0}},
      {"C:\\A\\x.mp3,80\r\n", "C:\\A\\x.mp3", {52428}},  // "80\r" reads as 80
      {longPath + ",80\n", longPath, {}},  // longer than a line may be
      {"C:\\A,B\\x.mp3,80\n", "C:\\A,B\\x.mp3", {}},
  };
  for (const Case& c : cases) {
    reset();
    writeAll("volume.dat", c.file);
    // A leftover value shows that a lookup without a match resets it to -1.
    hm::currentFileVolume = 5;
    hm::applyFileVolume(c.path);
    EXPECT_EQ(mixer.volumeSets, c.sets) << c.file;
    EXPECT_EQ(hm::currentFileVolume, c.sets.empty() ? -1 : int(c.sets.back())) << c.file;
  }
}

TEST_F(PlayerTest, LookupWithoutAVolumeFileChangesNothing) {
  hm::currentFileVolume = 5;
  hm::applyFileVolume("C:\\A\\x.mp3");
  EXPECT_EQ(hm::currentFileVolume, -1);
  EXPECT_TRUE(mixer.volumeSets.empty());
}

// Storing and removing act on hm::currentTrack, so set-up makes C:\\A\\x.mp3 the current track
// once the base fixture is ready. The helpers use absolute paths and therefore keep working when a
// test changes the current folder.
class FileVolumeTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    hm::currentTrack = addTrack("C:\\A", "x.mp3");
  }
  std::string volumeFile() { return readAll(temp.path() + "/volume.dat"); }
  bool tempLeft() {
    struct stat st;
    // stat succeeds for a folder too, so any entry of that name counts as left over.
    return stat((temp.path() + "/volume.tmp").c_str(), &st) == 0;
  }
};

// The old line is not edited in place: the other lines are carried over and the new one goes last,
// so y.mp3 moves to the front.
TEST_F(FileVolumeTest, StoringReplacesTheOldLineAtTheEnd) {
  writeAll("volume.dat", "C:\\A\\x.mp3,80\nC:\\B\\y.mp3,10\n");
  hm::setFileVolume(fakes::kMainWindow, 30);
  EXPECT_EQ(volumeFile(), "C:\\B\\y.mp3,10\nC:\\A\\x.mp3,30\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "C:\\A\\x.mp3 の音量制御は正常に設定されました。");
  EXPECT_EQ(ui.shown[0].caption, "情報");
  EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbOk | hm::kMbIconInformation));
  EXPECT_EQ(ui.shown[0].owner, fakes::kMainWindow);
  EXPECT_FALSE(tempLeft());
}

TEST_F(FileVolumeTest, StoringAfterAKilledStoreKeepsEveryLine) {
  // A store killed while it wrote volume.tmp left half of it; volume.dat itself was untouched.
  writeAll("volume.dat", "C:\\A\\x.mp3,80\nC:\\B\\y.mp3,10\nC:\\C\\z.mp3,20\n");
  // The leftover ends in the middle of a line. Storing has to start the temporary file afresh,
  // since appending to it would duplicate y.mp3 and join the fragment to the next line.
  writeAll("volume.tmp", "C:\\B\\y.mp3,10\nC:\\C");
  hm::setFileVolume(fakes::kMainWindow, 30);
  EXPECT_EQ(volumeFile(), "C:\\B\\y.mp3,10\nC:\\C\\z.mp3,20\nC:\\A\\x.mp3,30\n");
  EXPECT_FALSE(tempLeft());
  hm::applyFileVolume("C:\\A\\x.mp3");
  EXPECT_EQ(hm::currentFileVolume, 30 * 65535 / 100);
}

TEST_F(FileVolumeTest, StoringCreatesAMissingFile) {
  hm::setFileVolume(fakes::kMainWindow, 100);
  EXPECT_EQ(volumeFile(), "C:\\A\\x.mp3,100\n");
}

TEST_F(FileVolumeTest, RewriteCarriesLongAndUnendedLinesOver) {
  // At 611 characters before its LF this line is over the length limit, so it is not recognised as
  // the track's although it begins with the same path, and it is copied whole.
  const std::string longLine = "C:\\A\\x.mp3," + std::string(600, '7') + "\n";
  writeAll("volume.dat", "C:\\A\\x.mp3,80\n" + longLine + "C:\\B\\y.mp3,20");
  hm::setFileVolume(fakes::kMainWindow, 40);
  // The unended last line of another track stays and the new line does not join it.
  EXPECT_EQ(volumeFile(), longLine + "C:\\B\\y.mp3,20\nC:\\A\\x.mp3,40\n");
}

// Rewriting treats a last line without LF as a real entry, while lookup ignores it. Without that,
// storing would leave the old 20 beside the new 40.
TEST_F(FileVolumeTest, AnUnendedLastLineOfTheTrackCountsForStoringAndRemoving) {
  writeAll("volume.dat", "C:\\B\\y.mp3,10\nC:\\A\\x.mp3,20");
  hm::setFileVolume(fakes::kMainWindow, 40);
  EXPECT_EQ(volumeFile(), "C:\\B\\y.mp3,10\nC:\\A\\x.mp3,40\n");
  writeAll("volume.dat", "C:\\B\\y.mp3,10\nC:\\A\\x.mp3,20");
  // Storing has just shown its own box; clearing leaves only the one from the removal.
  ui.shown.clear();
  hm::removeFileVolume(fakes::kMainWindow);
  EXPECT_EQ(volumeFile(), "C:\\B\\y.mp3,10\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "C:\\A\\x.mp3 の音量制御は削除されました。");
  // Looking the volume up still never applies such a line.
  writeAll("volume.dat", "C:\\A\\x.mp3,20");
  hm::applyFileVolume("C:\\A\\x.mp3");
  EXPECT_EQ(hm::currentFileVolume, -1);
}

// The missing LF is supplied first; otherwise the two entries would merge into
// "C:\\B\\y.mp3,10C:\\A\\x.mp3,55".
TEST_F(FileVolumeTest, AppendAfterAnUnendedLineStartsANewLine) {
  writeAll("volume.dat", "C:\\B\\y.mp3,10");
  hm::setFileVolume(fakes::kMainWindow, 55);
  EXPECT_EQ(volumeFile(), "C:\\B\\y.mp3,10\nC:\\A\\x.mp3,55\n");
}

// Lookup applies all matching lines, so a duplicate left behind would still set the volume after
// the removal was confirmed.
TEST_F(FileVolumeTest, RemovingDropsEveryLineOfTheTrack) {
  writeAll("volume.dat", "C:\\A\\x.mp3,80\nC:\\B\\y.mp3,10\nC:\\A\\x.mp3,90\n");
  hm::removeFileVolume(fakes::kMainWindow);
  EXPECT_EQ(volumeFile(), "C:\\B\\y.mp3,10\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "C:\\A\\x.mp3 の音量制御は削除されました。");
  EXPECT_EQ(ui.shown[0].caption, "情報");
  EXPECT_FALSE(tempLeft());
}

TEST_F(FileVolumeTest, RemovingWithoutALineShowsNothingAndKeepsTheFile) {
  // The second line differs from the track only in the case of the folder, and the last has no LF.
  // Both must survive byte for byte, because nothing was removed.
  const std::string content = "C:\\B\\y.mp3,10\nC:\\a\\x.mp3,80\nunended";
  writeAll("volume.dat", content);
  hm::removeFileVolume(fakes::kMainWindow);
  EXPECT_EQ(volumeFile(), content);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(tempLeft());
}

TEST_F(FileVolumeTest, RemovingWithoutAFileDoesNothing) {
  hm::removeFileVolume(fakes::kMainWindow);
  // Starts as true so that only readAll can turn it false; removing must not create an empty file.
  bool exists = true;
  readAll(temp.path() + "/volume.dat", &exists);
  EXPECT_FALSE(exists);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FileVolumeTest, BlockedTemporaryFileStopsBothOperations) {
  const std::string content = "C:\\A\\x.mp3,80\n";
  writeAll("volume.dat", content);
  // A folder under the temporary name cannot be opened for writing. Both operations then stop
  // before volume.dat is touched, with one error box each.
  ASSERT_EQ(mkdir((temp.path() + "/volume.tmp").c_str(), 0700), 0);
  hm::setFileVolume(fakes::kMainWindow, 10);
  hm::removeFileVolume(fakes::kMainWindow);
  EXPECT_EQ(volumeFile(), content);
  ASSERT_EQ(ui.shown.size(), 2u);
  for (const fakes::ShownBox& box : ui.shown) {
    EXPECT_EQ(box.text, "テンポラリファイルにアクセスできません。");
    EXPECT_EQ(box.caption, "エラー");
    EXPECT_EQ(box.style, unsigned(hm::kMbOk | hm::kMbIconError));
  }
}

TEST_F(FileVolumeTest, AppendThatCannotOpenTheFileIsReported) {
  // With a folder in place of volume.dat there are no old lines to carry over, and the failure
  // appears only when the new line is to be appended.
  ASSERT_EQ(mkdir((temp.path() + "/volume.dat").c_str(), 0700), 0);
  hm::setFileVolume(fakes::kMainWindow, 10);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "ボリュームファイルに追加できませんでした。");
}

TEST_F(FileVolumeTest, BeforeAnyTrackNeitherOperationDoesAnything) {
  // An index of -1 means no track has been played, so there is no path to store or remove.
  hm::currentTrack = -1;
  hm::setFileVolume(fakes::kMainWindow, 50);
  // Written after the store attempt, so that the removal has a line it could wrongly delete.
  writeAll("volume.dat", "C:\\A\\x.mp3,80\n");
  hm::removeFileVolume(fakes::kMainWindow);
  EXPECT_EQ(volumeFile(), "C:\\A\\x.mp3,80\n");
  EXPECT_TRUE(ui.shown.empty());
}

// The current folder can change while the program runs, so volume.dat is located by the program
// folder. A relative name would have put it in Elsewhere.
TEST_F(FileVolumeTest, OperationsWorkInTheProgramFolderWhateverIsCurrent) {
  const std::string elsewhere = folder("Elsewhere");
  ASSERT_EQ(chdir(elsewhere.c_str()), 0);
  hm::setFileVolume(fakes::kMainWindow, 70);
  EXPECT_EQ(volumeFile(), "C:\\A\\x.mp3,70\n");
}

}  // namespace
