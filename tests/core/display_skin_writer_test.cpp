// skin.cfg as the skin dialog writes it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "display/skin_description.h"
#include "display/skin_writer.h"
#include "support/temp_dir.h"

namespace {

using hm::PanelRect;

// The numbers go in as left, top, right, bottom, the order in which the composed text and the
// PanelRect hold them.
hm::SkinDialogFields fields(const std::string& name, bool automatic, const std::string& left,
                            const std::string& top, const std::string& right,
                            const std::string& bottom) {
  hm::SkinDialogFields f;
  f.fileName = name;
  f.statusRectAuto = automatic;
  f.numbers[0] = left;
  f.numbers[1] = top;
  f.numbers[2] = right;
  f.numbers[3] = bottom;
  return f;
}

// A text with no comma or line break is kept exactly, even "abc" or an empty one. Otherwise the
// part before the first such character is read as a number and that number is written: " -9,"
// loses its space, and ",5" has nothing before the comma and gives "0" rather than an empty text.
TEST(SkinWriter, NumberTextsAreWrittenAsTypedUnlessTheyWouldMoveTheLaterFields) {
  struct Case {
    std::string typed, written;
    int value;
  } cases[] = {
      {" 12", " 12", 12}, {"abc", "abc", 0},      {"1,2", "1", 1},   {"", "", 0},
      {"-7x", "-7x", -7}, {",5", "0", 0},         {"3\n4", "3", 3},  {"8\r", "8", 8},
      {" -9,", "-9", -9}, {"99999999999,", "2147483647", 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hm::skinNumberText(c.typed), c.written) << c.typed;
    // Whatever was typed, reading the file back gives the value the dialog put in memory.
    PanelRect rect;
    // The typed text takes the first place, where a stray comma does the most harm: "1,2" left as
    // it is would read back as 1, 2, 1, 2 instead of 1, 1, 2, 3.
    const std::string bytes =
        hm::composeSkinDescription(fields("s.bmp", false, c.typed, "1", "2", "3"), rect);
    EXPECT_EQ(rect, (PanelRect{c.value, 1, 2, 3})) << c.typed;
    const hm::SkinDescription back = hm::parseSkinDescription(bytes.data(), bytes.size());
    EXPECT_EQ(back.statusRect, rect) << c.typed;
    EXPECT_EQ(back.fileName, "s.bmp");
  }
}

TEST(SkinWriter, TheFileHoldsTheFormatByteNameFlagAndFourCommaEndedNumbers) {
  PanelRect rect;
  EXPECT_EQ(hm::composeSkinDescription(fields("C:\\skins\\a b.bmp", false, " 12", "abc", "1,2", "50"),
                                       rect),
            "<C:\\skins\\a b.bmp\n0\n 12,abc,1,50,");
  EXPECT_EQ(rect, (PanelRect{12, 0, 1, 50}));
  // The four numbers are written even when the flag is 1, and the rectangle is filled from them
  // all the same.
  EXPECT_EQ(hm::composeSkinDescription(fields("skin.bmp", true, "0", "0", "100", "50"), rect),
            std::string(1, char(60)) + "skin.bmp\n1\n0,0,100,50,");
  EXPECT_EQ(rect, (PanelRect{0, 0, 100, 50}));
}

// Bytes A1 to DF lie between the two ranges because they are single-byte katakana in CP932. The
// comparison needs this test to tell a real letter, whose case it ignores, from a second byte.
bool cp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

TEST(SkinWriter, OnlyAnotherPictureAsksForARestart) {
  struct Case {
    std::string before, after;
    bool changed;
  } cases[] = {
      {"skin.bmp", "skin.bmp", false},
      {"skin.bmp", "SKIN.Bmp", false},
      {"C:\\Skins\\a.bmp", "c:\\skins\\A.BMP", false},
      {"skin.bmp", "skin2.bmp", true},
      {"skin.bmp", "", true},
      {"", "", false},
      // "ア" (83 41) and "ヂ" (83 61) differ only in a second byte that looks like a letter:
      // they are other characters, so another picture.
      {"\x83\x41.bmp", "\x83\x61.bmp", true},
      {"\x83\x41.bmp", "\x83\x41.BMP", false},
      // A name that ends in a lead byte whose second byte was cut off: still the same name.
      {"Skin\x83", "skin\x83", false},
      {"skin\x83", "skin\x84", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::skinPictureChanged(c.before, c.after, cp932Lead), c.changed)
        << c.before << " -> " << c.after;
}

// Each test runs in its own temporary folder, since the save uses the relative names skin.cfg and
// skin.tmp.
class SkinSave : public testing::Test {
 protected:
  void SetUp() override {
    // These values differ from everything the tests save, so both an update and a missing one show
    // up.
    hm::statusRectAuto = true;
    hm::statusRect = {1, 2, 3, 4};
  }
  testsupport::TempCurrentDir dir;
};

TEST_F(SkinSave, WritesTheFileAndTheRectangleForTheNextDrawing) {
  testsupport::writeAll("skin.cfg", "<old.bmp\n1\n0,0,100,50,");
  ASSERT_TRUE(hm::saveSkinDescription(fields("new.bmp", false, " 12", "abc", "1,2", "35")));
  EXPECT_EQ(testsupport::readAll("skin.cfg"), "<new.bmp\n0\n 12,abc,1,35,");
  EXPECT_FALSE(hm::statusRectAuto);
  EXPECT_EQ(hm::statusRect, (PanelRect{12, 0, 1, 35}));
  // Starts as true so that the check fails unless readAll itself reports the file as absent.
  bool tempLeft = true;
  testsupport::readAll("skin.tmp", &tempLeft);
  EXPECT_FALSE(tempLeft);
}

TEST_F(SkinSave, AFailedWriteLeavesTheFileAndTheRectangleAsTheyWere) {
  const std::string original = "<old.bmp\n1\n0,0,100,50,";
  testsupport::writeAll("skin.cfg", original);
  // The temporary file cannot be created where a folder of its name stands.
  ASSERT_EQ(mkdir("skin.tmp", 0700), 0);
  EXPECT_FALSE(hm::saveSkinDescription(fields("new.bmp", false, "5", "6", "7", "8")));
  EXPECT_EQ(testsupport::readAll("skin.cfg"), original);
  EXPECT_TRUE(hm::statusRectAuto);
  EXPECT_EQ(hm::statusRect, (PanelRect{1, 2, 3, 4}));
}

TEST_F(SkinSave, AShortWriteLeavesTheFileAsItWas) {
  const std::string original = "<old.bmp\n1\n0,0,100,50,";
  testsupport::writeAll("skin.cfg", original);
  // A disk that takes only the first 16 bytes of the new file.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ would by default end the test process; ignored, it lets the write past the limit fail
  // with an error instead.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // The new text, "<new.bmp", "0" and "5,6,7,8," with two line breaks, is 19 bytes, so its last
  // three do not fit. Only the soft limit drops, which lets the process raise it again.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit is restored, because the limit holds for every
  // file the process writes, a test report included.
  const bool written = hm::saveSkinDescription(fields("new.bmp", false, "5", "6", "7", "8"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(testsupport::readAll("skin.cfg"), original);
  bool tempLeft = true;
  testsupport::readAll("skin.tmp", &tempLeft);
  EXPECT_FALSE(tempLeft);
  EXPECT_EQ(hm::statusRect, (PanelRect{1, 2, 3, 4}));
}

}  // namespace
