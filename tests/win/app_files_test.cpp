// The settings files on a real Windows file system.
#include <gtest/gtest.h>

#include "base/file_util.h"
#include "base/ports.h"
#include "base/settings.h"
#include "base/texts.h"
#include "win/support.h"

namespace {

struct RecordingUi final : hm::UiPort {
  std::vector<std::string> texts;
  int messageBox(hm::WindowHandle, const std::string& text, const std::string&,
                 unsigned) override {
    texts.push_back(text);
    return hm::kIdOk;
  }
};

TEST(AppFiles, ReplaceFileOverwritesAnExistingFile) {
  wintest::TempCurrentDir dir;
  wintest::writeAll("a.tmp", "new");
  wintest::writeAll("a.dat", "old contents");
  ASSERT_TRUE(hm::replaceFile("a.tmp", "a.dat"));
  EXPECT_EQ(wintest::readAll("a.dat"), "new");
  bool tempLeft = true;
  wintest::readAll("a.tmp", &tempLeft);
  EXPECT_FALSE(tempLeft);
}

TEST(AppFiles, FolderInPlaceOfTheRecordFailsWithItsMessageOnly) {
  wintest::TempCurrentDir dir;
  ASSERT_TRUE(CreateDirectoryA("preference.dat", nullptr));
  RecordingUi ui;
  hm::UiPort* previous = hm::ports().ui;
  hm::ports().ui = &ui;
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Failed);
  hm::ports().ui = previous;
  ASSERT_EQ(ui.texts.size(), 1u);
  EXPECT_EQ(ui.texts[0], hm::texts::kSettingsNotCreated);
  EXPECT_EQ(GetFileAttributesA("preference.tmp"), INVALID_FILE_ATTRIBUTES);
}

TEST(AppFiles, SavedPlacementReplacesTheOldFileWhole) {
  wintest::TempCurrentDir dir;
  wintest::writeAll("winloc.dat", "1000000,2000000,3000000,4000000,");
  ASSERT_TRUE(hm::writePlacement(1, 2, 3, 4));
  EXPECT_EQ(wintest::readAll("winloc.dat"), "1,2,3,4,");
}

}  // namespace
