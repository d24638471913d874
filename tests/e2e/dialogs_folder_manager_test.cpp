// The folder manager in the running program: opened by its command, driven by keys, and the
// restart question after OK.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/texts.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

using Lines = std::vector<std::string>;

const char kCaption[] = "検索フォルダの管理";

Lines entries(HWND dialog, int id) {
  Lines out;
  HWND list = GetDlgItem(dialog, id);
  const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  // Wine hands a list entry to another process as UTF-16; it is turned back into CP932 here.
  for (LRESULT i = 0; i < n; ++i) {
    wchar_t wide[256] = {};
    SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(wide));
    char text[512] = {};
    WideCharToMultiByte(932, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    out.push_back(text);
  }
  return out;
}

std::string itemText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

void postKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

HWND openManager(Player& player, HWND window) {
  PostMessageA(window, WM_COMMAND, CMD_FOLDER_MANAGER, 0);
  return player.waitForWindow("#32770", kCaption);
}

TEST(FolderManagerProgram, OpenedByItsCommandKeysAndTheRestartQuestion) {
  ProgramFolder folder;
  const std::string music = musicFixtureDir();
  folder.prepareWithMusic(music);
  // A Japanese entry goes through both lists and OK byte for byte, whatever the code page (表
  // ends in the byte of a backslash).
  const std::string japanese = "C:\\古い曲\\表";
  folder.write("disabledir.txt", "C:\\Off\r\n" + japanese + "\r\n");
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));

  HWND dialog = openManager(player, window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
  EXPECT_EQ(entries(dialog, IDC_FOLDERS_ENABLED), Lines{music});
  EXPECT_EQ(entries(dialog, IDC_FOLDERS_DISABLED), (Lines{"C:\\Off", japanese}));

  // The command again (the guard keeps a second one from opening) and Esc on the focused list:
  // once the selection posted after them shows, both were handled and the dialog stays alone.
  HWND list = GetDlgItem(dialog, IDC_FOLDERS_ENABLED);
  PostMessageA(window, WM_COMMAND, CMD_FOLDER_MANAGER, 0);
  postKey(list, VK_ESCAPE);
  PostMessageA(list, LB_SETCURSEL, 0, 0);
  EXPECT_TRUE(waitUntil([&] { return itemText(dialog, IDC_FOLDERS_ENABLED_TEXT) == music; }));
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(player.visibleWindows("#32770").size(), 1u);

  // Every folder disabled, then Enter presses OK: both files are written and the restart is
  // offered; No keeps the program running.
  press(dialog, IDC_FOLDERS_DISABLE_ALL);
  postKey(list, VK_RETURN);
  ASSERT_TRUE(answer(player, hm::texts::kCaptionRestart, hm::texts::kRestartQuestion, IDNO));
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));
  bool exists = false;
  EXPECT_EQ(folder.read("directories.txt", &exists), "");
  EXPECT_TRUE(exists);
  EXPECT_EQ(folder.read("disabledir.txt"), "C:\\Off\r\n" + japanese + "\r\n" + music + "\r\n");
  EXPECT_FALSE(folder.has("directories.tmp"));
  EXPECT_FALSE(folder.has("disabledir.tmp"));
  EXPECT_TRUE(player.running());

  // The next opening reads the files again; Yes to the restart question ends the program.
  dialog = openManager(player, window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(entries(dialog, IDC_FOLDERS_ENABLED).empty());
  EXPECT_EQ(entries(dialog, IDC_FOLDERS_DISABLED), (Lines{"C:\\Off", japanese, music}));
  PostMessageA(GetDlgItem(dialog, IDC_FOLDERS_DISABLED), LB_SETCURSEL, 2, 0);
  press(dialog, IDC_FOLDERS_ENABLE);
  postKey(GetDlgItem(dialog, IDC_FOLDERS_ENABLED), VK_RETURN);
  ASSERT_TRUE(answer(player, hm::texts::kCaptionRestart, hm::texts::kRestartQuestion, IDYES));
  EXPECT_EQ(player.waitForExit(), 0u);
  EXPECT_EQ(folder.read("directories.txt"), music + "\r\n");
  EXPECT_EQ(folder.read("disabledir.txt"), "C:\\Off\r\n" + japanese + "\r\n");
}

// An OK killed after both lists were written and marked, before their renames, and other
// rewrites killed before theirs: the next start finishes the lists' change (or it would find no
// folder with music) and removes every temporary file the kills left.
TEST(FolderManagerProgram, AStartFinishesAMarkedChangeAndRemovesLeftoverTemporaryFiles) {
  ProgramFolder folder;
  const std::string music = musicFixtureDir();
  folder.prepareWithMusic(music);
  folder.write("directories.txt", "C:\\Nowhere\r\n");
  folder.write("disabledir.txt", music + "\r\n");
  folder.write("directories.tmp", music + "\r\n");
  folder.write("disabledir.tmp", "C:\\Nowhere\r\n");
  folder.write("dirpair.rdy", "");
  const Lines leftovers = {"preference.tmp", "winloc.tmp", "skin.tmp", "volume.tmp",
                           "dir.tmp",        "dirdat.tmp"};
  for (const std::string& name : leftovers) folder.write(name, "half");
  folder.write("volume.dat", "C:\\A\\x.mp3,80\n");

  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(folder.read("directories.txt"), music + "\r\n");
  EXPECT_EQ(folder.read("disabledir.txt"), "C:\\Nowhere\r\n");
  for (const char* name : {"directories.tmp", "disabledir.tmp", "dirpair.rdy"})
    EXPECT_FALSE(folder.has(name)) << name;
  for (const std::string& name : leftovers) EXPECT_FALSE(folder.has(name)) << name;
  EXPECT_EQ(folder.read("volume.dat"), "C:\\A\\x.mp3,80\n");
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
