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

TEST(AppFiles, RefusedRenameStartsWithTheDefaultsAndKeepsTheFile) {
  wintest::TempCurrentDir dir;
  wintest::writeAll("preference.dat", "held");
  // Another program holds the record without sharing: it can be neither read nor replaced.
  HANDLE held = CreateFileA("preference.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  RecordingUi ui;
  hm::UiPort* previous = hm::ports().ui;
  hm::ports().ui = &ui;
  hm::settings.useSkin = 1;
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Show);
  hm::ports().ui = previous;
  CloseHandle(held);
  EXPECT_TRUE(ui.texts.empty());
  EXPECT_EQ(hm::settings.useSkin, 0);
  EXPECT_EQ(wintest::readAll("preference.dat"), "held");
  EXPECT_EQ(GetFileAttributesA("preference.tmp"), INVALID_FILE_ATTRIBUTES);
}

TEST(AppFiles, SavedPlacementReplacesTheOldFileWhole) {
  wintest::TempCurrentDir dir;
  wintest::writeAll("winloc.dat", "1000000,2000000,3000000,4000000,");
  ASSERT_TRUE(hm::writePlacement(1, 2, 3, 4));
  EXPECT_EQ(wintest::readAll("winloc.dat"), "1,2,3,4,");
}

}  // namespace
