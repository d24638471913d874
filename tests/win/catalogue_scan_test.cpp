// The catalogue scan over real folders, and the folder sub-menu it builds.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/ports.h"
#include "base/texts.h"
#include "catalogue/catalogue_win32.h"
#include "catalogue/folder_list.h"
#include "catalogue/texts.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "win/support.h"

namespace {

namespace t = hm::texts::catalogue;

struct Row {
  std::string folder, fileName;
  // Orders by folder, then by name, byte by byte, so capitals come before small letters. The tests
  // sort both sides because the order of a folder listing is left to the file system.
  bool operator<(const Row& o) const {
    return folder != o.folder ? folder < o.folder : fileName < o.fileName;
  }
  bool operator==(const Row& o) const { return folder == o.folder && fileName == o.fileName; }
};
// Lets a failed comparison print the rows readably.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.folder << " | " << r.fileName;
}

std::vector<Row> tableRows() {
  std::vector<Row> out;
  for (int i = 0; i < hm::trackCount; ++i)
    out.push_back({hm::trackTable[i].folder, hm::trackTable[i].fileName});
  return out;
}

void touch(const std::string& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes,
                         nullptr);
  // ASSERT leaves just this helper, not the calling test, which runs on with the failure recorded.
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  CloseHandle(h);
}

// CreateDirectoryA makes the last part of a path alone, so a test has to create a parent before
// its subfolder.
void makeFolder(const std::string& path) {
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
}

class RealScan : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = hm::ports().ui;
    hm::ports().ui = &ui;
    // The scan writes to global state. Rows left by an earlier test would spoil the check for an
    // empty last row, and a warning already given would keep the next one from showing.
    std::memset(hm::trackTable, 0, sizeof hm::trackTable);
    hm::trackCount = 0;
    hm::limitWarned = false;
    root = temp.file("music");
    makeFolder(root);
  }
  void TearDown() override { hm::ports().ui = saved_; }

  wintest::TempCurrentDir temp;
  fakes::ScriptedUi ui;
  std::string root;

 private:
  hm::UiPort* saved_ = nullptr;
};

TEST_F(RealScan, FindsEveryKindInEveryFolderDepthFirst) {
  // Wanted and unwanted names are mixed: capitals count as well, and "loopwav" is expected
  // although it has no dot, while "song.mp3.txt" and "clip.mpeg" are not.
  for (const char* name : {"a.mp3", "Song.MP3", "song.mp3.txt", "clip.mpeg", "loopwav", "x.wma",
                           "readme.txt"})
    touch(root + "\\" + name);
  // Hidden and system files are expected in the table like others.
  touch(root + "\\hidden.wav", FILE_ATTRIBUTE_HIDDEN);
  touch(root + "\\system.mid", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  // A folder whose name ends like a track must be searched, not listed as a track itself.
  makeFolder(root + "\\old.mp3");
  touch(root + "\\old.mp3\\inner.wma");
  makeFolder(root + "\\sub");
  makeFolder(root + "\\sub\\deep");
  touch(root + "\\sub\\deep\\x.MID");
  touch(root + "\\sub\\y.Wav");
  makeFolder(root + "\\empty");

  ASSERT_TRUE(hm::scanFolder(nullptr, root.c_str()));
  EXPECT_TRUE(ui.shown.empty());
  std::vector<Row> rows = tableRows();

  // A subfolder's tracks form one block, and a deeper folder's block lies inside its parent's.
  auto block = [&](const std::string& prefix) {
    // Collects the row numbers under the prefix and checks that they have no gap: rows 3 and 4
    // give 4 - 3 + 1 = 2, the number found. No rows at all also pass; the full comparison below
    // notices those.
    std::vector<int> at;
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[i].folder.compare(0, prefix.size(), prefix) == 0) at.push_back(i);
    return at.empty() || at.back() - at.front() + 1 == int(at.size());
  };
  EXPECT_TRUE(block(root + "\\sub"));
  EXPECT_TRUE(block(root + "\\old.mp3"));

  // Sorting destroys the order of the table, so it must come after the block checks.
  std::sort(rows.begin(), rows.end());
  std::vector<Row> expected = {
      {root, "Song.MP3"},          {root, "a.mp3"},       {root, "hidden.wav"},
      {root, "loopwav"},           {root, "system.mid"},  {root, "x.wma"},
      {root + "\\old.mp3", "inner.wma"}, {root + "\\sub", "y.Wav"},
      {root + "\\sub\\deep", "x.MID"},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rows, expected);
}

TEST_F(RealScan, TrailingBackslashGivesSubfoldersADoubledOne) {
  touch(root + "\\top.mp3");
  makeFolder(root + "\\Music");
  touch(root + "\\Music\\inner.wav");
  // The folder is stored as it was passed, and a subfolder is joined to it with a further
  // backslash, hence the two before "Music" in the expected row.
  const std::string searchFolder = root + "\\";
  ASSERT_TRUE(hm::scanFolder(nullptr, searchFolder.c_str()));
  std::vector<Row> rows = tableRows();
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<Row>{{searchFolder, "top.mp3"}, {root + "\\\\Music", "inner.wav"}}));
  // The doubled backslash still names the file.
  for (const Row& r : rows)
    EXPECT_NE(GetFileAttributesA((r.folder + "\\" + r.fileName).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RealScan, MissingFolderIsReportedToTheWindow) {
  // An arbitrary value that is not null; the test just compares it with the owner recorded for the
  // message.
  HWND owner = reinterpret_cast<HWND>(0x10010);
  const std::string missing = root + "\\nowhere";
  EXPECT_FALSE(hm::scanFolder(owner, missing.c_str()));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, t::kListingFailed);
  EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
  EXPECT_EQ(ui.shown[0].owner, owner);
  EXPECT_EQ(ui.shown[0].style, unsigned(MB_OK | MB_ICONERROR));
}

// Names in several scripts beside Japanese ones. The ANSI listing shows the letters CP932
// lacks as look-alikes (Ça été.wav lists as Ca ete.wav, which names no file) or as '?'
// (Korean, an emoji, Thai).
const std::wstring kJapaneseName = L"\u65e5\u672c\u8a9e\u306e\u66f2.wav";  // 日本語の曲.wav
// The first name is opened as a sound further down, so it has to stay first and remain a wav.
const std::wstring kUnshownNames[] = {
    L"\u00c7a \u00e9t\u00e9.wav",         // Ça été.wav
    L"\ub178\ub798.wav",                 // 노래.wav
    L"\U0001F3B5 song.mp3",              // an emoji
    L"\u0e01\u0e02.mid",                 // Thai
};

TEST_F(RealScan, NamesOutsideTheCodePageAreTakenByTheirShortNames) {
  ASSERT_TRUE(winfiles::writeFileWide(root, kJapaneseName, ""));
  for (const std::wstring& name : kUnshownNames)
    ASSERT_TRUE(winfiles::writeFileWide(root, name, winfiles::silentWav(1)));
  const std::wstring folderName = L"\u00dcn\u00ef";  // Ünï
  // Here the folder's name is the one outside the code page; the file in it has a plain name, so
  // in the expected row only the folder part is short.
  ASSERT_TRUE(winfiles::makeFolderWide(root, folderName));
  ASSERT_TRUE(winfiles::writeFileWide(root, folderName + L"\\inner.wav", ""));
  touch(root + "\\plain.mp3");

  ASSERT_TRUE(hm::scanFolder(nullptr, root.c_str()));
  EXPECT_TRUE(ui.shown.empty());
  // The Japanese name keeps its long form; the others come under their short names.
  const std::string shortFolder = winfiles::shortNameOf(root, folderName);
  // A volume that creates no short names stops the test here, before an expected row is built from
  // an empty name.
  ASSERT_FALSE(shortFolder.empty());
  std::vector<Row> expected = {{root, "plain.mp3"},
                               {root, "日本語の曲.wav"},
                               {root + "\\" + shortFolder, "inner.wav"}};
  for (const std::wstring& name : kUnshownNames) {
    const std::string shortName = winfiles::shortNameOf(root, name);
    ASSERT_FALSE(shortName.empty());
    expected.push_back({root, shortName});
  }
  std::vector<Row> rows = tableRows();
  std::sort(rows.begin(), rows.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rows, expected);

  // The short name opens: "Ça été.wav" plays as MCI's waveaudio under it.
  const std::string played = root + "\\" + winfiles::shortNameOf(root, kUnshownNames[0]);
  // The path is quoted because a folder in it may contain spaces.
  ASSERT_EQ(mciSendStringA(("open \"" + played + "\" alias scanprobe").c_str(), nullptr, 0,
                           nullptr),
            0u)
      << played;
  char length[32] = {};
  EXPECT_EQ(mciSendStringA("status scanprobe length", length, sizeof length, nullptr), 0u);
  // One second of silence was written, and waveaudio counts in milliseconds unless told otherwise.
  EXPECT_STREQ(length, "1000");
  mciSendStringA("close scanprobe", nullptr, 0, nullptr);
}

TEST_F(RealScan, FullTableKeepsTheLastRowEmptyAndWarnsOnce) {
  makeFolder(root + "\\A");
  // 2045 tracks here, 4 in B and 1 in C make 2050, more than the 2047 that are kept. Taken in that
  // order, A and two files of B fill the table, and C is met when it is already full, which must
  // not bring a second warning.
  for (int i = 0; i < 2045; ++i) touch(root + "\\A\\" + std::to_string(i) + ".mp3");
  makeFolder(root + "\\B");
  for (int i = 0; i < 4; ++i) touch(root + "\\B\\" + std::to_string(i) + ".wav");
  makeFolder(root + "\\C");
  touch(root + "\\C\\c.mid");
  ASSERT_TRUE(hm::scanFolder(nullptr, root.c_str()));
  EXPECT_EQ(hm::trackCount, 2047);
  // Rows 0 to 2046 hold tracks; this one has to stay empty.
  EXPECT_EQ(hm::trackTable[2047].fileName[0], '\0');
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Harmonautでは2048曲以上の音楽ファイルを取り扱うことができません。");
  EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
  EXPECT_EQ(ui.shown[0].owner, nullptr);
  EXPECT_EQ(ui.shown[0].style, unsigned(MB_OK | MB_ICONWARNING));
}

std::string menuText(HMENU menu, int position, UINT* id, UINT* type) {
  char text[300] = {};
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
  info.dwTypeData = text;
  info.cch = sizeof text;
  // TRUE makes the item be looked up by position instead of by id. On failure `id` and `type` are
  // not written, so the caller sets them first.
  if (!GetMenuItemInfoA(menu, UINT(position), TRUE, &info)) return "<none>";
  *id = info.wID;
  *type = info.fType;
  return text;
}

TEST_F(RealScan, RebuildFillsTheFolderMenu) {
  makeFolder(root + "\\one");
  touch(root + "\\one\\a.mp3");
  makeFolder(root + "\\two");
  touch(root + "\\two\\b.wma");
  // Four rows: a folder, an empty line, a name of 270 letters that is no folder here, and a second
  // folder. The two in the middle add no tracks and, as checked below, no message either.
  hm::readFolderRows(root + "\\one\r\n\r\n" + std::string(270, 'z') + "\r\n" + root +
                     "\\two\r\n");
  // normally read at set-up from the normalised file; the empty line stands for the placeholder
  ASSERT_EQ(hm::folderCount, 4);
  // Stands in place as the old menu, so that its destruction by the rebuild can be seen.
  HMENU previous = CreatePopupMenu();
  hm::folderMenu = previous;
  ASSERT_TRUE(hm::rebuildCatalogue(HWND(nullptr)));
  EXPECT_FALSE(IsMenu(previous)) << "the previous menu is destroyed";
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(hm::trackCount, 2);

  ASSERT_TRUE(IsMenu(hm::folderMenu));
  // Two commands and a separator, then one item for each of the four rows.
  ASSERT_EQ(GetMenuItemCount(hm::folderMenu), 7);
  // A folder's id is 300 plus its row number, and rows without tracks count too, so "two" has 303.
  // The name of 270 letters is cut to 255.
  struct Item {
    UINT id;
    std::string text;
  } expected[] = {
      {CMD_ADD_FOLDER, t::kAddFolderItem},  {CMD_FOLDER_MANAGER, t::kManageFoldersItem},
      {0, ""},                              {300, root + "\\one"},
      {301, t::kEmptyLinePlaceholder},      {302, std::string(255, 'z')},
      {303, root + "\\two"},
  };
  for (int i = 0; i < 7; ++i) {
    UINT id = 0, type = 0;
    const std::string text = menuText(hm::folderMenu, i, &id, &type);
    // For the separator only the type matters; its id and text are not compared.
    if (i == 2) {
      EXPECT_TRUE(type & MFT_SEPARATOR);
      continue;
    }
    EXPECT_EQ(id, expected[i].id) << i;
    EXPECT_EQ(text, expected[i].text) << i;
  }
  // The menu is attached to no window, so nothing else would destroy it; the null keeps a later
  // rebuild from meeting a dead handle.
  DestroyMenu(hm::folderMenu);
  hm::folderMenu = nullptr;
}

TEST_F(RealScan, TheFolderMenuShowsAFolderStoredByItsShortNameByItsOwnName) {
  const std::wstring name = L"\ub178\ub798 \u00e9t\u00e9";  // 노래 été: CP932 lacks it
  ASSERT_TRUE(winfiles::makeFolderWide(root, name));
  const std::string shortName = winfiles::shortNameOf(root, name);
  ASSERT_FALSE(shortName.empty());
  // The file is created through the short name because the ANSI call cannot express the long one.
  touch(root + "\\" + shortName + "\\a.mp3");
  hm::readFolderRows(root + "\\" + shortName + "\r\n");
  ASSERT_TRUE(hm::rebuildCatalogue(HWND(nullptr)));
  EXPECT_EQ(hm::trackCount, 1);
  ASSERT_EQ(GetMenuItemCount(hm::folderMenu), 4);
  // Read with the wide call, since an ANSI text would lose the very letters being checked. `cch`
  // counts characters here, not bytes.
  wchar_t text[300] = {};
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_STRING;
  info.dwTypeData = text;
  info.cch = 300;
  // Position 3 is the first folder, after the two commands and the separator.
  ASSERT_TRUE(GetMenuItemInfoW(hm::folderMenu, 3, TRUE, &info));
  EXPECT_EQ(info.wID, 300u);
  EXPECT_EQ(std::wstring(text), winfiles::widen(root) + L"\\" + name);
  // The row keeps what the file holds, for the removal that the item runs.
  EXPECT_EQ(std::string(hm::folderList[0]), root + "\\" + shortName);
  DestroyMenu(hm::folderMenu);
  hm::folderMenu = nullptr;
}

}  // namespace
