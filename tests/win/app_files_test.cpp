// The settings files on a real Windows file system.
#include <gtest/gtest.h>

#include "app/start_files.h"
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
  // Starts as true, so the check below passes only if readAll reports that the rename used up
  // a.tmp.
  bool tempLeft = true;
  wintest::readAll("a.tmp", &tempLeft);
  EXPECT_FALSE(tempLeft);
}

TEST(AppFiles, FolderInPlaceOfTheRecordFailsWithItsMessageOnly) {
  wintest::TempCurrentDir dir;
  // A folder under this name can neither be read as a file nor be replaced by renaming a file over
  // it.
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
  // Not the default, so the 0 expected below shows that readSettings put the defaults in memory.
  hm::settings.useSkin = 1;
  EXPECT_EQ(hm::readSettings(), hm::SettingsLoad::Show);
  hm::ports().ui = previous;
  // The handle was opened with share mode 0, which shuts out this process too, so it is closed
  // before readAll opens the file.
  CloseHandle(held);
  EXPECT_TRUE(ui.texts.empty());
  EXPECT_EQ(hm::settings.useSkin, 0);
  EXPECT_EQ(wintest::readAll("preference.dat"), "held");
  EXPECT_EQ(GetFileAttributesA("preference.tmp"), INVALID_FILE_ATTRIBUTES);
}

// A record that is too short or of another version and cannot be opened for writing (read-only
// on Windows) can be neither removed nor replaced: the start says that it cannot create the
// record and ends, the file as it was. Here another program reads it and shares only reading,
// which refuses the writes, the removal and the rename as a read-only file does; Wine, run as
// root, opens a file that is merely read-only for writing and renames another over it.
TEST(AppFiles, AnUnusableRecordThatCannotBeWrittenEndsTheStartWithItsMessage) {
  const std::string record(84, '\0');
  struct Case {
    std::string bytes;
    const char* notice;
  } cases[] = {{record.substr(0, 80), hm::texts::kSettingsOutdatedCode1},
               {record, hm::texts::kSettingsOutdatedCode2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    wintest::TempCurrentDir dir;
    wintest::writeAll("preference.dat", c.bytes);
    HANDLE held = CreateFileW(L"preference.dat", GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RecordingUi ui;
    hm::UiPort* previous = hm::ports().ui;
    hm::ports().ui = &ui;
    const hm::SettingsLoad load = hm::readSettings();
    hm::ports().ui = previous;
    CloseHandle(held);
    EXPECT_EQ(load, hm::SettingsLoad::Failed);
    ASSERT_EQ(ui.texts.size(), 2u);
    EXPECT_EQ(ui.texts[0], c.notice);
    EXPECT_EQ(ui.texts[1], hm::texts::kSettingsNotCreated);
    EXPECT_EQ(wintest::readAll("preference.dat"), c.bytes);
    EXPECT_EQ(GetFileAttributesA("preference.tmp"), INVALID_FILE_ATTRIBUTES);
  }
}

// Another program holds one file of a marked folder-list change without sharing: the program
// can neither read nor rename nor remove it, but its attributes still read. The start finishes
// what it can and leaves the rest, mark included, for the next start.
TEST(AppFiles, AStartFinishesAMarkedChangeWhoseFilesAnotherProgramHolds) {
  struct Case {
    const wchar_t* held;
    // With the mark held, both temporary files can still be renamed; with disabledir.tmp held,
    // directories.txt is finished but disabledir.txt stays empty until the second start.
    bool disabledRenamed;  // at the first start
  } cases[] = {{L"dirpair.rdy", true}, {L"disabledir.tmp", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disabledRenamed ? "the mark held" : "a temporary file held");
    wintest::TempCurrentDir dir;
    wintest::writeAll("directories.txt", "C:\\A\r\nC:\\B\r\n");
    wintest::writeAll("disabledir.txt", "");
    wintest::writeAll("directories.tmp", "C:\\A\r\n");
    wintest::writeAll("disabledir.tmp", "C:\\B\r\n");
    wintest::writeAll("dirpair.rdy", "");
    HANDLE held = CreateFileW(c.held, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    hm::tidyProgramFolder();
    EXPECT_EQ(wintest::readAll("directories.txt"), "C:\\A\r\n");
    EXPECT_EQ(GetFileAttributesW(L"directories.tmp"), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(L"dirpair.rdy"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(L"disabledir.tmp") == INVALID_FILE_ATTRIBUTES,
              c.disabledRenamed);
    CloseHandle(held);
    EXPECT_EQ(wintest::readAll("disabledir.txt"), c.disabledRenamed ? "C:\\B\r\n" : "");

    hm::tidyProgramFolder();
    EXPECT_EQ(wintest::readAll("directories.txt"), "C:\\A\r\n");
    EXPECT_EQ(wintest::readAll("disabledir.txt"), "C:\\B\r\n");
    for (const wchar_t* name : {L"directories.tmp", L"disabledir.tmp", L"dirpair.rdy"})
      EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);
  }
}

TEST(AppFiles, SavedPlacementReplacesTheOldFileWhole) {
  wintest::TempCurrentDir dir;
  // The old record has 32 characters and the new one 8, so a write over the start of the old file
  // would leave a visible tail.
  wintest::writeAll("winloc.dat", "1000000,2000000,3000000,4000000,");
  ASSERT_TRUE(hm::writePlacement(1, 2, 3, 4));
  EXPECT_EQ(wintest::readAll("winloc.dat"), "1,2,3,4,");
}

}  // namespace
