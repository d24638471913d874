// The folder commands, the folder browser, dropped folders and the extension toggles, with the
// real shell, menus and files.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "app/tray_win32.h"
#include "base/ports.h"
#include "base/program_dir.h"
#include "base/texts.h"
#include "catalogue/catalogue_win32.h"
#include "catalogue/folder_list.h"
#include "catalogue/texts.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "win/support.h"

namespace {

using wintest::Answerer;

namespace t = hm::texts::catalogue;
using wintest::readAll;
using wintest::writeAll;

// The answerers below are given this caption to find the browser by. It is the title the Japanese
// shell puts on its own dialog, so it has to match the language of the system.
const char kBrowserCaption[] = "フォルダーの参照";


// The click is posted rather than sent, so the callback returns first and the dialog closes from
// its own message loop.
void pressButton(HWND window, int id) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Says No to every restart question.
struct DeclinedRestart : Answerer {
  // Construct this before the call under test: the restart question is a modal box and holds that
  // call until something answers it.
  DeclinedRestart()
      : Answerer(hm::texts::kCaptionRestart, [](HWND box) { pressButton(box, IDNO); }) {}
};

// Puts the scripted UI behind the port and points the program folder at the temporary current
// directory, so the bare names the tests use, such as "directories.txt", and the program's own
// paths meet in one place. Questions that go through the port take their answers from
// `ui.answers`. The folder browser and the restart question are real windows and need an Answerer
// instead.
class CatalogueFiles : public testing::Test {
 protected:
  void SetUp() override {
    savedUi_ = hm::ports().ui;
    savedDir_ = hm::programDir;
    hm::ports().ui = &ui;
    hm::programDir = temp.path();
    // These flags are global, so each test starts with every kind enabled whatever an earlier one
    // switched off.
    for (int& flag : hm::extensionEnabled) flag = 1;
  }
  // Runs before the fixture's members are destroyed, so the port is not left pointing at a dead
  // ScriptedUi.
  void TearDown() override {
    hm::ports().ui = savedUi_;
    hm::programDir = savedDir_;
  }
  wintest::TempCurrentDir temp;
  fakes::ScriptedUi ui;

 private:
  hm::UiPort* savedUi_ = nullptr;
  std::string savedDir_;
};

// --- the folder browser ---

TEST_F(CatalogueFiles, BrowserCancelledLeavesThePath) {
  Answerer cancel(kBrowserCaption, [](HWND dialog) { pressButton(dialog, IDCANCEL); });
  // The buffer starts filled, so that a cancel which emptied it would be noticed.
  char path[256] = "unchanged";
  EXPECT_FALSE(hm::browseForFolder(nullptr, t::kPromptAddFolder, path));
  EXPECT_STREQ(path, "unchanged");
  EXPECT_EQ(cancel.answered(), 1);
}

TEST_F(CatalogueFiles, BrowserReturnsTheChosenFolder) {
  const std::string chosen = temp.file("Chosen");
  ASSERT_TRUE(CreateDirectoryA(chosen.c_str(), nullptr));
  std::string prompt;
  Answerer pick(kBrowserCaption, [&](HWND dialog) {
    // A lambda used as a Windows callback cannot capture, so the address of `prompt` travels
    // through lParam. The string stays empty if no child window shows the prompt, and the
    // comparison after the call then fails.
    EnumChildWindows(dialog, [](HWND child, LPARAM lParam) CALLBACK -> BOOL {
      char text[256] = {};
      GetWindowTextA(child, text, sizeof text);
      if (std::strcmp(text, t::kPromptAddFolder) == 0) *reinterpret_cast<std::string*>(lParam) = text;
      return TRUE;
    }, reinterpret_cast<LPARAM>(&prompt));
    wintest::chooseInBrowser(dialog, chosen);
  });
  char path[256] = {};
  ASSERT_TRUE(hm::browseForFolder(nullptr, t::kPromptAddFolder, path));
  EXPECT_EQ(prompt, t::kPromptAddFolder);
  // Case is ignored, so the path still matches if the shell spells it with other capitals.
  EXPECT_EQ(lstrcmpiA(path, chosen.c_str()), 0) << path;
}

TEST_F(CatalogueFiles, BrowserItemWithoutAPathGivesAnEmptyOne) {
  PIDLIST_ABSOLUTE computer = nullptr;
  // CSIDL_DRIVES is the Computer folder, which is virtual: it can be selected in the browser but
  // has no file system path.
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
  Answerer pick(kBrowserCaption, [&](HWND dialog) {
    // FALSE in wParam tells the browser that lParam is an item list and not a path string.
    SendMessageA(dialog, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(computer));
    pressButton(dialog, IDOK);
  });
  char path[256] = "unchanged";
  // OK on such an item still counts as a choice: the call returns true and the path is overwritten
  // with an empty string, so callers must test for that too.
  EXPECT_TRUE(hm::browseForFolder(nullptr, t::kPromptAddFolder, path));
  EXPECT_STREQ(path, "");
  // The shell allocated the list and the caller frees it, here only after the browser that used it
  // has closed.
  CoTaskMemFree(computer);
}

TEST_F(CatalogueFiles, AddFolderAppendsTheChosenFolderAndAsksForTheRestart) {
  writeAll("directories.txt", "C:\\A\r\n");
  const std::string chosen = temp.file("Added");
  ASSERT_TRUE(CreateDirectoryA(chosen.c_str(), nullptr));
  Answerer pick(kBrowserCaption, [&](HWND dialog) {
    wintest::chooseInBrowser(dialog, chosen);
  });
  DeclinedRestart restart;
  hm::addFolder(nullptr);
  const std::string file = readAll("directories.txt");
  // The old row "C:\A" with its line end takes 6 bytes and the empty line after it 2, so the new
  // folder starts at offset 8. Taking 10 off the size leaves out that prefix and the final line
  // end.
  ASSERT_EQ(file.substr(0, 8), "C:\\A\r\n\r\n");
  EXPECT_EQ(lstrcmpiA(file.substr(8, file.size() - 10).c_str(), chosen.c_str()), 0) << file;
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(restart.answered(), 1);
}

// --- removing a folder ---

TEST_F(CatalogueFiles, RemoveFolderReplacesTheListAndAsksForTheRestart) {
  writeAll("directories.txt", "C:\\A\r\nC:\\B\r\nC:\\C\r\n");
  ASSERT_TRUE(hm::loadFolderList());
  // The confirmation goes through the port and is answered here, while the restart question needs
  // the real answerer.
  ui.answers = {IDYES};
  DeclinedRestart restart;
  hm::removeFolder(nullptr, 0);
  EXPECT_EQ(readAll("directories.txt"), "C:\\B\r\nC:\\C\r\n");
  EXPECT_EQ(GetFileAttributesA("dirdat.tmp"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(restart.answered(), 1);
}

TEST_F(CatalogueFiles, ListHeldByAnotherProgramIsNotReplaced) {
  // The empty line must survive as well, since the file is compared with this exact text at the
  // end.
  const std::string file = "C:\\A\r\n\r\nC:\\B\r\n";
  writeAll("directories.txt", file);
  // Open without delete sharing: the temporary file cannot be renamed over it.
  HANDLE held = CreateFileA("directories.txt", GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(hm::loadFolderList());
  // Closed before the next assertion, which could leave the test early with the file still held.
  CloseHandle(held);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, t::kTargetNotOpened);
  EXPECT_EQ(readAll("directories.txt"), file);
  EXPECT_EQ(GetFileAttributesA("dir.tmp"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CatalogueFiles, UncreatableFilesAreReported) {
  struct Case {
    const char* blocked;
    const char* text;
  } cases[] = {{"types.dat", t::kFilterNotPrepared}, {"dir.tmp", t::kTempNotCreated}};
  // Exactly one message is expected per round, so the list of shown messages is cleared each time
  // and the blocking directory is removed before the next case.
  for (const Case& c : cases) {
    ui.shown.clear();
    writeAll("directories.txt", "C:\\A\r\n\r\nC:\\B\r\n");
    // A directory that already bears the name keeps a file of that name from being created.
    ASSERT_TRUE(CreateDirectoryA(c.blocked, nullptr));
    // The second call is skipped when the first fails.
    const bool ok = hm::ensureFolderFiles() && hm::loadFolderList();
    EXPECT_FALSE(ok) << c.blocked;
    ASSERT_EQ(ui.shown.size(), 1u) << c.blocked;
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].owner, nullptr);
    RemoveDirectoryA(c.blocked);
  }
}

// --- dropped folders ---

LRESULT CALLBACK dropTargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The drop handle arrives in wParam. The test sends the message instead of posting it, so the
  // whole drop, questions included, is over when the send returns.
  if (message == WM_DROPFILES) {
    hm::addDroppedFolders(window, reinterpret_cast<HDROP>(wParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Builds the memory block of a drop: a DROPFILES header, then the names, each ended by a null, and
// one more null to end the list. The names "a" and "bc" give a, 0, b, c, 0, 0, which is 6 bytes
// after the header.
HGLOBAL makeDrop(const std::vector<std::string>& paths) {
  std::string list;
  // The null is appended as a character; a string literal holding only a null would append
  // nothing.
  for (const std::string& p : paths) list += p + '\0';
  list += '\0';
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // The offset of the names from the start of the block. FALSE in fWide marks them as ANSI text.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = FALSE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size());
  GlobalUnlock(memory);
  return memory;
}

TEST_F(CatalogueFiles, DroppedFoldersAreConfirmedOneByOne) {
  WNDCLASSA cls = {};
  cls.lpfnWndProc = dropTargetProc;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.lpszClassName = "CatalogueDropTarget";
  RegisterClassA(&cls);
  HWND target = CreateWindowA("CatalogueDropTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, cls.hInstance, nullptr);
  ASSERT_NE(target, nullptr);

  writeAll("directories.txt", "C:\\A\r\n");
  const std::string one = temp.file("One"), two = temp.file("Two"), song = temp.file("s.mp3");
  ASSERT_TRUE(CreateDirectoryA(one.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(two.c_str(), nullptr));
  writeAll(song, "x");
  // One answer for each path in drop order: Yes to the first folder, OK to the warning for the
  // file, No to the second folder, OK to the warning for the missing path.
  ui.answers = {IDYES, IDOK, IDNO, IDOK};
  {
    DeclinedRestart restart;
    const std::string missing = temp.file("gone");
    SendMessageA(target, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(makeDrop({one, song, two, missing})), 0);
    // A single restart question covers the whole drop.
    EXPECT_EQ(restart.answered(), 1);
  }
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n\r\n" + one + "\r\n");
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[0].text, "「" + one + "」をパスに追加してもよろしいですか？");
  // The question has no owner, although the drop came in through a window.
  EXPECT_EQ(ui.shown[0].owner, nullptr);
  EXPECT_EQ(ui.shown[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(ui.shown[1].text, t::kDropFoldersOnly);
  EXPECT_EQ(ui.shown[1].caption, hm::texts::kCaptionError);
  EXPECT_EQ(ui.shown[1].style, unsigned(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(ui.shown[2].text, "「" + two + "」をパスに追加してもよろしいですか？");
  EXPECT_EQ(ui.shown[3].text, t::kDropFoldersOnly) << "attributes that cannot be read";
  DestroyWindow(target);
}

// --- the extension menu ---

bool itemChecked(HMENU menu, UINT id) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  GetMenuItemInfoA(menu, id, FALSE, &info);
  // The structure starts zeroed, so an id the menu does not have reads as unchecked.
  return (info.fState & MFS_CHECKED) != 0;
}

TEST_F(CatalogueFiles, ToggleRewritesOneByteAndTheCheckMark) {
  // One byte for each kind, 1 meaning enabled.
  writeAll("types.dat", std::string(4, '\x01'));
  HMENU saved = hm::extensionMenu;
  hm::extensionMenu = hm::buildExtensionMenu();
  ASSERT_TRUE(itemChecked(hm::extensionMenu, CMD_EXTENSION_WMA));

  hm::toggleExtension(nullptr, CMD_EXTENSION_WMA);
  // WMA is the third byte. The length is given because the text holds a null, at which a plain
  // literal would end.
  EXPECT_EQ(readAll("types.dat"), std::string("\x01\x01\x00\x01", 4));
  EXPECT_FALSE(itemChecked(hm::extensionMenu, CMD_EXTENSION_WMA));
  EXPECT_TRUE(itemChecked(hm::extensionMenu, CMD_EXTENSION_WAV));
  hm::toggleExtension(nullptr, CMD_EXTENSION_WMA);
  EXPECT_EQ(readAll("types.dat"), std::string(4, '\x01'));
  EXPECT_TRUE(itemChecked(hm::extensionMenu, CMD_EXTENSION_WMA));

  hm::toggleExtension(nullptr, CMD_EXTENSION_FIRST + 4);  // not a kind: ignored
  EXPECT_EQ(readAll("types.dat"), std::string(4, '\x01'));

  // A made-up handle, used to recognise the owner passed on to the message.
  HWND owner = reinterpret_cast<HWND>(0x10020);
  DeleteFileA("types.dat");
  hm::toggleExtension(owner, CMD_EXTENSION_MP3);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, t::kTypesNotOpened);
  EXPECT_EQ(ui.shown[0].owner, owner);
  // With the file missing, neither the check mark nor the flag may change, so both still agree
  // with the last stored state.
  EXPECT_TRUE(itemChecked(hm::extensionMenu, CMD_EXTENSION_MP3));
  EXPECT_EQ(hm::extensionEnabled[0], 1);

  DestroyMenu(hm::extensionMenu);
  hm::extensionMenu = saved;
}

}  // namespace
