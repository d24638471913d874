// skin.cfg: reading, and the default file of set-up.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/ports.h"
#include "display/skin_description.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace {

using hm::PanelRect;

hm::SkinDescription parse(const std::string& bytes) {
  return hm::parseSkinDescription(bytes.data(), bytes.size());
}

TEST(SkinDescription, ParsesTheFieldsOfTheFile) {
  struct Case {
    std::string bytes;
    std::string name;
    bool automatic;
    PanelRect rect;
  } cases[] = {
      {std::string("<skin.bmp\n1\n0,0,100,50,"), "skin.bmp", true, {0, 0, 100, 50}},
      {"<C:\\skins\\a b.bmp\n0\n10,5,110,35,", "C:\\skins\\a b.bmp", false, {10, 5, 110, 35}},
      {"skin.bmp\n1\n0,0,100,50,", "kin.bmp", true, {0, 0, 100, 50}},  // no format byte
      {"<skin.bmp\n", "skin.bmp", false, {0, 0, 0, 0}},                // ends after the name
      {"<skin.bmp", "skin.bmp", false, {0, 0, 0, 0}},
      {"", "", false, {0, 0, 0, 0}},
      {"<s\n2\n 12,abc,-7,+8", "s", false, {12, 0, -7, 8}},              // atoi rules, no last comma
      {"<s\n1\n1,2,3,4,5,6,", "s", true, {1, 2, 3, 4}},                 // extra fields ignored
      {"<s\n0\n99999999999,-99999999999,0,0,", "s", false, {2147483647, -2147483647 - 1, 0, 0}},
      {std::string("<a\0b\n1\n", 7), "a", true, {0, 0, 0, 0}},          // a NUL ends the name
  };
  for (const Case& c : cases) {
    hm::SkinDescription d = parse(c.bytes);
    EXPECT_EQ(d.fileName, c.name) << c.bytes;
    EXPECT_EQ(d.statusRectAuto, c.automatic) << c.bytes;
    EXPECT_EQ(d.statusRect, c.rect) << c.bytes;
  }
}

TEST(SkinDescription, KeepsALongNameWholeSoThatItCanBeRefused) {
  const std::string name(300, 'x');
  hm::SkinDescription d = parse("<" + name + "\n0\n1,2,3,4,");
  EXPECT_EQ(d.fileName, name);
  EXPECT_EQ(d.statusRect, (PanelRect{1, 2, 3, 4}));
}

class SkinFile : public testing::Test {
 protected:
  void SetUp() override {
    hm::ports().ui = &ui;
    hm::skinFileName.clear();
    hm::statusRectAuto = false;
    hm::statusRect = {};
  }
  void TearDown() override { hm::ports().ui = nullptr; }
  fakes::ScriptedUi ui;
  testsupport::TempCurrentDir dir;
};

TEST_F(SkinFile, AMissingFileIsWrittenWithTheDefault23Bytes) {
  ASSERT_TRUE(hm::readSkinDescription());
  const std::string expected = std::string(1, char(60)) + "skin.bmp\n1\n0,0,100,50,";
  EXPECT_EQ(testsupport::readAll("skin.cfg"), expected);
  EXPECT_EQ(expected.size(), 23u);
  EXPECT_EQ(hm::skinFileName, "skin.bmp");
  EXPECT_TRUE(hm::statusRectAuto);
  EXPECT_EQ(hm::statusRect, (PanelRect{0, 0, 100, 50}));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SkinFile, TheDefaultIsWrittenWholeOrNotAtAll) {
  // A disk that takes the temporary file but no byte of it: no skin.cfg at all, rather than an
  // empty one that every later start would fail on.
  ASSERT_EQ(symlink("/dev/full", "skin.tmp"), 0);
  EXPECT_FALSE(hm::readSkinDescription());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "skin.cfgが作成できません。");
  bool left = true;
  testsupport::readAll("skin.cfg", &left);
  EXPECT_FALSE(left);
  struct stat info;
  EXPECT_NE(lstat("skin.tmp", &info), 0);
  // The next start, with room again, writes the whole default.
  ui.shown.clear();
  ASSERT_TRUE(hm::readSkinDescription());
  EXPECT_EQ(testsupport::readAll("skin.cfg").size(), 23u);
}

TEST_F(SkinFile, AnExistingFileIsReadAndLeftAlone) {
  const std::string bytes = "<pic.bmp\n0\n10,5,110,35,";
  testsupport::writeAll("skin.cfg", bytes);
  ASSERT_TRUE(hm::readSkinDescription());
  EXPECT_EQ(testsupport::readAll("skin.cfg"), bytes);
  EXPECT_EQ(hm::skinFileName, "pic.bmp");
  EXPECT_FALSE(hm::statusRectAuto);
  EXPECT_EQ(hm::statusRect, (PanelRect{10, 5, 110, 35}));
}

TEST_F(SkinFile, AFileThatCannotBeCreatedIsReported) {
  // A current directory that no longer exists: nothing can be created in it.
  ASSERT_EQ(mkdir("gone", 0700), 0);
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir("../gone"), 0);
  EXPECT_FALSE(hm::readSkinDescription());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "skin.cfgが作成できません。");
  EXPECT_EQ(ui.shown[0].caption, "エラー");
  EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
  EXPECT_EQ(ui.shown[0].owner, nullptr);
}

}  // namespace
