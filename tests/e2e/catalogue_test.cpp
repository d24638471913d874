// The catalogue of the running program: the first start, the search-folder list at start, the
// folder and extension commands.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <set>
#include <string>

#include "base/texts.h"
#include "base/wide_win32.h"
#include "catalogue/texts.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

namespace t = hm::texts::catalogue;

// The shell's own dialog speaks the language of the system's locale.
const std::string kBrowserCaption = playerCodePage() == 1252 ? "Browse for Folder" : "フォルダーの参照";
const std::string kAllOn(4, '\x01');

class Catalogue : public testing::Test {
 protected:
  ProgramFolder folder;
};

// The main window once set-up has finished (it is shown only then).
HWND startedWindow(Player& player) {
  HWND window = player.waitForMainWindow();
  if (!window || !waitUntil([&] { return IsWindowVisible(window) != FALSE; })) return nullptr;
  return window;
}

// Answers the set-up failure question with No and expects the program to end.
void declineResetAndExpectExit(Player& player) {
  HWND box = player.waitForMessageBox(hm::texts::kCaptionWarning);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), hm::texts::kResetQuestion);
  press(box, IDNO);
  EXPECT_EQ(player.waitForExit(), 0u);
}

// Selects `path` in the folder browser of another process and confirms it. The browser may
// still be filling its tree when it shows, so the selection is repeated until the tree's
// selected item has moved away from the one it started with.
bool chooseInBrowserWide(Player& player, HWND browser, const std::wstring& widePath) {
  HWND tree = FindWindowExA(browser, nullptr, "SysTreeView32", nullptr);
  if (!tree) return false;
  const LRESULT initial = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, player.pid());
  if (!process) return false;
  // In UTF-16, so that the browser reads the very path whatever the code pages of both sides.
  const std::size_t bytes = (widePath.size() + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  const bool written =
      remote && WriteProcessMemory(process, remote, widePath.c_str(), bytes, nullptr);
  CloseHandle(process);  // the copy stays in the other process, which ends soon enough
  if (!written) return false;
  const bool selected = waitUntil([&] {
    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote));
    const LRESULT now = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    return now != 0 && now != initial;
  });
  if (!selected) return false;
  press(browser, IDOK);
  return true;
}

bool chooseInBrowser(Player& player, HWND browser, const std::string& path) {
  return chooseInBrowserWide(player, browser, winfiles::widen(path));
}

TEST_F(Catalogue, FirstStartWithoutAFolderCannotBeUsed) {
  Player player(folder);
  HWND browser = player.waitForWindow("#32770", kBrowserCaption);
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(player.visibleWindows("Lumeharp Class").empty());
  press(browser, IDCANCEL);
  HWND box = player.waitForMessageBox(hm::texts::kCaptionError);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), t::kNoFolderChosen);
  EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONERROR));
  press(box, IDOK);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
  declineResetAndExpectExit(player);
  EXPECT_FALSE(folder.has("directories.txt"));
  EXPECT_FALSE(folder.has("types.dat"));
}

TEST_F(Catalogue, FirstStartBuildsTheCatalogueFromTheChosenFolder) {
  Player player(folder);
  HWND browser = player.waitForWindow("#32770", kBrowserCaption);
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(chooseInBrowser(player, browser, musicFixtureDir()));
  HWND window = startedWindow(player);
  ASSERT_NE(window, nullptr);
  const std::string list = folder.read("directories.txt");
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(lstrcmpiA(list.substr(0, list.size() - 2).c_str(), musicFixtureDir().c_str()), 0)
      << list;
  EXPECT_EQ(list.substr(list.size() - 2), "\r\n");
  EXPECT_EQ(folder.read("types.dat"), kAllOn);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Catalogue, ListIsNormalisedAtStart) {
  folder.write("directories.txt", "\r\n\r\n" + musicFixtureDir() + "\r\n\r\n\r\n");
  folder.write("types.dat", kAllOn);
  Player player(folder);
  HWND window = startedWindow(player);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(folder.read("directories.txt"), "\r\n" + musicFixtureDir() + "\r\n");
  EXPECT_FALSE(folder.has("dir.tmp"));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Catalogue, StartFailsWhenTheFoldersGiveNothingToPlay) {
  const std::string empty = makeTempFolder("harmonaut-nomusic");
  writeFile(empty + "\\notes.txt", "x");
  struct Case {
    std::string list;
    const char* caption;
    const char* text;
  } cases[] = {
      {empty + "\r\n", hm::texts::kCaptionWarning, hm::texts::kNoPlayableFile},
      {empty + "\\missing\r\n", hm::texts::kCaptionError, t::kListingFailed},
  };
  for (const Case& c : cases) {
    folder.write("directories.txt", c.list);
    folder.write("types.dat", kAllOn);
    Player player(folder);
    HWND box = player.waitForMessageBox(c.caption);
    ASSERT_NE(box, nullptr) << c.text;
    EXPECT_EQ(messageBoxText(box), c.text);
    EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONERROR));
    press(box, IDOK);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    declineResetAndExpectExit(player);
  }
  removeTree(empty);
}

TEST_F(Catalogue, ExtensionCommandsRewriteOneByte) {
  folder.prepareWithMusic(musicFixtureDir());
  Player player(folder);
  HWND window = startedWindow(player);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, CMD_EXTENSION_WMA, 0);
  EXPECT_TRUE(waitUntil([&] { return folder.read("types.dat") == std::string("\x01\x01\x00\x01", 4); }));
  PostMessageA(window, WM_COMMAND, CMD_EXTENSION_MP3, 0);
  EXPECT_TRUE(waitUntil([&] { return folder.read("types.dat") == std::string("\x00\x01\x00\x01", 4); }));
  PostMessageA(window, WM_COMMAND, CMD_EXTENSION_WMA, 0);
  PostMessageA(window, WM_COMMAND, CMD_EXTENSION_MP3, 0);
  EXPECT_TRUE(waitUntil([&] { return folder.read("types.dat") == kAllOn; }));
  // No restart is asked for.
  EXPECT_TRUE(player.visibleWindows("#32770").empty());
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Catalogue, RemovingAFolderRewritesTheListAndOffersToQuit) {
  const std::string music = musicFixtureDir();
  folder.write("directories.txt", music + "\r\n" + music + "\\.\r\n");
  folder.write("types.dat", kAllOn);
  Player player(folder);
  HWND window = startedWindow(player);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, CMD_FOLDER_FIRST + 1, 0);
  ASSERT_TRUE(answer(player, hm::texts::kCaptionConfirm, t::kRemoveQuestion, IDYES));
  ASSERT_TRUE(answer(player, hm::texts::kCaptionRestart, hm::texts::kRestartQuestion, IDYES));
  EXPECT_EQ(player.waitForExit(), 0u);
  EXPECT_EQ(folder.read("directories.txt"), music + "\r\n");
  EXPECT_FALSE(folder.has("dirdat.tmp"));
}

TEST_F(Catalogue, RemovalsInOneRunRemoveTheChosenFoldersAndKeepTheLast) {
  const std::string a = musicFixtureDir(), b = a + "\\.", c = a + "\\.\\.";
  folder.write("directories.txt", a + "\r\n" + b + "\r\n" + c + "\r\n");
  folder.write("types.dat", kAllOn);
  Player player(folder);
  HWND window = startedWindow(player);
  ASSERT_NE(window, nullptr);
  // The menu keeps the rows of the start: A, then B, each declining the restart.
  for (int row : {0, 1}) {
    PostMessageA(window, WM_COMMAND, CMD_FOLDER_FIRST + row, 0);
    ASSERT_TRUE(answer(player, hm::texts::kCaptionConfirm, t::kRemoveQuestion, IDYES)) << row;
    ASSERT_TRUE(answer(player, hm::texts::kCaptionRestart, hm::texts::kRestartQuestion, IDNO))
        << row;
  }
  EXPECT_EQ(folder.read("directories.txt"), c + "\r\n");
  // C is all that is left: the last-path warning, and the list stays usable.
  PostMessageA(window, WM_COMMAND, CMD_FOLDER_FIRST + 2, 0);
  ASSERT_TRUE(answer(player, hm::texts::kCaptionWarning, t::kLastPathWarning, IDOK));
  EXPECT_EQ(folder.read("directories.txt"), c + "\r\n");
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

// The title as the window keeps it, in UTF-16: another process reads it without the player's
// ANSI window procedure.
TEST_F(Catalogue, NamesOutsideTheCodePagePlayUnderTheirOwnNames) {
  // Latin with accents, Korean, Thai and an emoji beside a Japanese name: each starts and shows
  // its own name in the title.
  const std::string music = makeTempFolder("harmonaut-scripts");
  const std::wstring names[] = {L"\u65e5\u672c\u8a9e\u306e\u66f2.wav",  // 日本語の曲.wav
                                L"\u00c7a \u00e9t\u00e9.wav",             // Ça été.wav
                                L"\ub178\ub798.wav",                     // 노래.wav
                                L"\u0e40\u0e1e\u0e25\u0e07.wav",         // เพลง.wav
                                L"Rock \U0001F3B8.wav"};
  std::set<std::wstring> titles;
  for (const std::wstring& name : names) {
    ASSERT_TRUE(winfiles::writeFileWide(music, name, winfiles::silentWav(60)));
    titles.insert(L"Lumeharp 6:" + name);
  }
  ASSERT_EQ(titles.size(), 5u);
  folder.prepareWithMusic(music);

  Player player(folder);
  HWND window = startedWindow(player);
  ASSERT_NE(window, nullptr) << "running " << player.running() << ", exit code "
                             << player.waitForExit(0);
  std::set<std::wstring> seen;
  std::wstring last;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(waitUntil([&] {
      const std::wstring now = wideWindowText(window);
      return titles.count(now) && now != last;
    })) << windowText(window);
    last = wideWindowText(window);
    seen.insert(last);
    PostMessageA(window, WM_COMMAND, CMD_NEXT_TRACK, 0);
  }
  EXPECT_EQ(seen, titles) << "one cycle plays every track once";
  EXPECT_TRUE(player.visibleWindows("#32770").empty()) << "no error on the way";
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
  removeTree(music);
}

// A first start in a folder the browser returns, whatever the code page: a Japanese folder is
// written to directories.txt in CP932, one CP932 cannot hold by its short name inside the folders
// around it, which keep theirs; the track inside plays under its own name, the list starts
// again, and the folder manager lists the folder by its own name.
TEST_F(Catalogue, ChosenFoldersAreWrittenInCp932AndStartAgain) {
  struct Case {
    std::wstring folderName;
    std::wstring trackName;
    bool storedAsItIs;
  } cases[] = {
      {L"\u97f3\u697d", L"\u591c\u660e\u3051.wav", true},  // 音楽, 夜明け.wav
      {L"\ub178\ub798 \u00e9t\u00e9", L"Rock.wav", false},  // 노래 été: only its short path fits
  };
  const std::string base = makeTempFolder("harmonaut-chosen");
  for (const Case& c : cases) {
    SCOPED_TRACE(hm::narrow(c.folderName));
    ProgramFolder program;
    ASSERT_TRUE(winfiles::makeFolderWide(base, c.folderName));
    const std::wstring wideFolder = winfiles::widen(base) + L"\\" + c.folderName;
    const std::string wav = winfiles::silentWav(60);
    HANDLE track = CreateFileW((wideFolder + L"\\" + c.trackName).c_str(), GENERIC_WRITE, 0,
                               nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(track, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(track, wav.data(), DWORD(wav.size()), &written, nullptr);
    CloseHandle(track);
    ASSERT_EQ(written, wav.size());
    // The browser is given the folder in UTF-16; CP932 holds it only in the first case.
    const std::string shortName = winfiles::shortNameOf(base, c.folderName);
    ASSERT_TRUE(c.storedAsItIs || !shortName.empty());
    const std::string chosen =
        c.storedAsItIs ? hm::narrow(wideFolder) : hm::narrow(winfiles::widen(base)) + "\\" + shortName;

    for (int start = 0; start < 2; ++start) {
      Player player(program);
      if (start == 0) {
        HWND browser = player.waitForWindow("#32770", kBrowserCaption);
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(chooseInBrowserWide(player, browser, wideFolder));
      }
      HWND window = startedWindow(player);
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(waitUntil([&] { return wideWindowText(window) == L"Lumeharp 6:" + c.trackName; }))
          << windowText(window);
      const std::string list = program.read("directories.txt");
      EXPECT_EQ(list, chosen + "\r\n");
      if (start == 0) {
        // The track's volume is stored under its CP932 path.
        const std::string track = chosen + "\\" + hm::narrow(c.trackName);
        PostMessageA(window, WM_COMMAND, CMD_VOLUME_DIALOG, 0);
        HWND volume = player.waitForWindow("#32770", "音量調節");
        ASSERT_NE(volume, nullptr);
        press(volume, IDC_VOLUME_25);
        ASSERT_TRUE(waitUntil(
            [&] { return windowText(GetDlgItem(volume, IDC_VOLUME_PERCENT)) == "25"; }));
        press(volume, IDC_VOLUME_STORE_FILE);
        EXPECT_TRUE(answer(player, hm::texts::kCaptionInformation,
                           track + " の音量制御は正常に設定されました。", IDOK));
        EXPECT_EQ(program.read("volume.dat"), track + ",25\n");
        press(volume, IDC_VOLUME_CLOSE);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(volume); }));
      }
      wchar_t longForm[MAX_PATH] = {};
      GetLongPathNameW(winfiles::widen(chosen).c_str(), longForm, MAX_PATH);
      EXPECT_EQ(lstrcmpiW(longForm, wideFolder.c_str()), 0) << "the list names the folder";
      if (start == 1) {
        PostMessageA(window, WM_COMMAND, CMD_FOLDER_MANAGER, 0);
        HWND manager = player.waitForWindow("#32770", "検索フォルダの管理");
        ASSERT_NE(manager, nullptr);
        wchar_t listed[MAX_PATH] = {};
        SendMessageW(GetDlgItem(manager, IDC_FOLDERS_ENABLED), LB_GETTEXT, 0,
                     reinterpret_cast<LPARAM>(listed));
        EXPECT_EQ(std::wstring(listed), wideFolder) << "listed by its own name";
        press(manager, IDC_FOLDERS_CANCEL);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(manager); }));
      }
      EXPECT_TRUE(player.visibleWindows("#32770").empty()) << "no error on the way";
      PostMessageA(window, WM_CLOSE, 0, 0);
      EXPECT_EQ(player.waitForExit(), 0u);
    }
  }
  removeTree(base);
}

}  // namespace
}  // namespace e2e
