// Menus, tray record and hotkeys of the background player, on real Win32 objects.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "app/tray_win32.h"
#include "app/window_win32.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/wide_win32.h"
#include "catalogue/catalogue_win32.h"
#include "catalogue/track_table.h"
#include "resources/ids.h"

namespace {

// Compares menus, tray records and hotkeys with fixed expectations, using real menus and windows.
// A menu is flattened into a list of these items, which expectMenu compares by position with a
// table written in the test. Tray calls go to a recorder in place of the shell, and hotkey
// handling is judged by the messages left in the window's queue. The menus, the settings and the
// main window are globals of the program, so a test sets them before building anything and resets
// them at its end.
struct Item {
  UINT id;           // 0 for separators and sub-menus
  std::string text;  // empty for separators
  bool checked = false;
  bool greyed = false;
  bool submenu = false;
};

std::vector<Item> readMenu(HMENU menu) {
  std::vector<Item> items;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    // Built anew for each item because GetMenuItemInfoA overwrites cch with the length of the text
    // it found; a reused structure would cut the next text short.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, UINT(i), TRUE, &info);
    Item item;
    item.submenu = info.hSubMenu != nullptr;
    // Separators and sub-menus have no command number worth comparing, so both get 0, and a
    // sub-menu is told apart by its flag and text.
    item.id = (info.fType & MFT_SEPARATOR) || item.submenu ? 0 : info.wID;
    item.text = (info.fType & MFT_SEPARATOR) ? "" : text;
    // The system reports separators as greyed; only items have a state worth comparing.
    if (!(info.fType & MFT_SEPARATOR)) {
      item.checked = (info.fState & MFS_CHECKED) != 0;
      item.greyed = (info.fState & MFS_GRAYED) != 0;
    }
    items.push_back(item);
  }
  return items;
}

void expectMenu(HMENU menu, const std::vector<Item>& expected) {
  const std::vector<Item> items = readMenu(menu);
  // A failed assertion leaves this helper but not the calling test. It also keeps the loop from
  // indexing past the end of the expected list.
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, expected[i].id) << "position " << i + 1;
    EXPECT_EQ(items[i].text, expected[i].text) << "position " << i + 1;
    EXPECT_EQ(items[i].checked, expected[i].checked) << "position " << i + 1;
    EXPECT_EQ(items[i].greyed, expected[i].greyed) << "position " << i + 1;
    EXPECT_EQ(items[i].submenu, expected[i].submenu) << "position " << i + 1;
  }
}

// The flags left out default to false, which is the form readMenu gives a separator.
const Item kSeparator = {0, ""};

TEST(Menus, MainMenuTreeAsBuiltAtSetUp) {
  hm::settings = hm::Settings{};
  hm::settings.lockWindowPosition = 1;
  // The pattern 1, 0, 1, 0 must come back as checks on mp3 and wma, ids 1000 and 1002, and on
  // neither of the other two.
  hm::extensionEnabled[0] = 1;
  hm::extensionEnabled[1] = 0;
  hm::extensionEnabled[2] = 1;
  hm::extensionEnabled[3] = 0;
  // The three sub-menus come first: buildMainMenu takes no arguments and hangs these globals into
  // the tree, as the GetSubMenu checks below confirm.
  hm::folderMenu = CreatePopupMenu();
  hm::extensionMenu = hm::buildExtensionMenu();
  hm::volumeMenu = hm::buildVolumeMenu();
  hm::mainMenu = hm::buildMainMenu();

  expectMenu(hm::mainMenu, {
      {200, "曲を変える(&C)\tミ田+Shift+F5"},
      {201, "一時停止(&P)\tミ田+Shift+Pause"},
      {211, "前の曲を再生(&J)\tミ田+Shift+↑"},
      {202, "初めから再生(&B)\tミ田+Shift+←"},
      {212, "ミュージックコントローラ(&M)\tミ田+Shift+↓"},
      {209, "検索して再生(&F)...\tミ田+Shift+F"},
      {210, "イントロ再生(&I)..."},
      {215, "再生リストを保存(&L)..."},
      {0, "音量(&V)", false, false, true},
      kSeparator,
      {204, "ウインドウ表示(&S)\tミ田+Shift+W", true},
      {203, "ウインドウ位置を保存(&W)"},
      {214, "ウインドウ位置を再現(&T)"},
      {216, "ウインドウ位置を固定(&K)", true},
      {205, "環境設定(&R)..."},
      kSeparator,
      {0, "検索するパス", false, false, true},
      {0, "検索する拡張子", false, false, true},
      kSeparator,
      {206, "ヘルプ(&H)"},
      {207, "バージョン情報(&A)..."},
      kSeparator,
      {208, "終了(&X)"},
  });
  // Positions count from zero and include separators: eight commands precede the volume menu, and
  // the separator at 15 precedes the folder and extension menus at 16 and 17.
  EXPECT_EQ(GetSubMenu(hm::mainMenu, 8), hm::volumeMenu);
  EXPECT_EQ(GetSubMenu(hm::mainMenu, 16), hm::folderMenu);
  EXPECT_EQ(GetSubMenu(hm::mainMenu, 17), hm::extensionMenu);
  expectMenu(hm::volumeMenu, {
      {605, "音量調整(&A)...\tミ田+Shift+V"}, kSeparator, {600, "&100%"}, {601, "&75%"},
      {602, "&50%"}, {603, "&25%"}, {604, "&0%"}, kSeparator, {606, "ミュート(&M)"},
  });
  expectMenu(hm::extensionMenu,
             {{1000, "mp3", true}, {1001, "mid", false}, {1002, "wma", true}, {1003, "wav", false}});
  // DestroyMenu also destroys the attached sub-menus, so they are not destroyed one by one. Their
  // handles are dead afterwards, hence the reset to null.
  DestroyMenu(hm::mainMenu);
  EXPECT_FALSE(IsMenu(hm::volumeMenu));
  hm::mainMenu = hm::volumeMenu = hm::folderMenu = hm::extensionMenu = nullptr;
  for (int& k : hm::extensionEnabled) k = 1;
  hm::settings = hm::Settings{};
}

TEST(Menus, LoadingMenuIsGreyed) {
  HMENU menu = hm::buildLoadingMenu();
  expectMenu(menu, {{800, "Now Loading", false, true}, {801, "Please Wait...", false, true}});
  DestroyMenu(menu);
}

struct RecordingTray final : hm::TrayShell {
  struct Call {
    DWORD operation;
    // A copy, because the pointer handed to notify may refer to a record that later calls change.
    NOTIFYICONDATAW record;
  };
  std::vector<Call> calls;
  BOOL notify(DWORD operation, NOTIFYICONDATAW* record) override {
    calls.push_back({operation, *record});
    return TRUE;
  }
};

TEST(Tray, RecordHasTheFirstLayoutAndCutTip) {
  RecordingTray recorder;
  hm::TrayShell* previous = hm::trayShell();
  hm::trayShell() = &recorder;
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  hm::addTray(window, IDI_TRAY_STARTING, "Lumeharp 6:Starting");
  // 11 + 70 + 4 = 85 bytes, longer than the 64 places of szTip. The expected tip is the first 63
  // bytes, which leaves one place for the terminator.
  const std::string longTip = "Lumeharp 6:" + std::string(70, 'n') + ".mp3";
  hm::modifyTray(IDI_TRAY_PLAYING, longTip.c_str());
  hm::deleteTray();
  // Put back before the first assertion, since a failed ASSERT returns at once and would leave the
  // global pointing at a dead local object.
  hm::trayShell() = previous;
  DestroyWindow(window);

  ASSERT_EQ(recorder.calls.size(), 3u);
  EXPECT_EQ(recorder.calls[0].operation, DWORD(NIM_ADD));
  EXPECT_EQ(recorder.calls[1].operation, DWORD(NIM_MODIFY));
  EXPECT_EQ(recorder.calls[2].operation, DWORD(NIM_DELETE));
  for (const auto& call : recorder.calls) {
    // The first layout, in its wide form: the shell reads the tip whatever the code page.
    EXPECT_EQ(call.record.cbSize, DWORD(NOTIFYICONDATAW_V1_SIZE));
    EXPECT_EQ(call.record.hWnd, window);
    EXPECT_EQ(call.record.uID, UINT(TRAY_ICON_ID));
    // NIF_MESSAGE, NIF_ICON and NIF_TIP together: 1 + 2 + 4.
    EXPECT_EQ(call.record.uFlags, UINT(7));
    EXPECT_EQ(call.record.uCallbackMessage, UINT(5328));
  }
  EXPECT_NE(recorder.calls[0].record.hIcon, nullptr);
  EXPECT_EQ(std::wstring(recorder.calls[0].record.szTip), L"Lumeharp 6:Starting");
  EXPECT_EQ(std::wstring(recorder.calls[1].record.szTip), hm::wide(longTip.substr(0, 63)));
  // A Japanese name is cut at 63 bytes of CP932, never inside a character.
  const std::string japanese = "Lumeharp 6:" + std::string(50, 'n') + "夜明け.wav";
  recorder.calls.clear();
  hm::trayShell() = &recorder;
  hm::addTray(window, IDI_TRAY_PLAYING, japanese.c_str());
  hm::deleteTray();
  hm::trayShell() = previous;
  ASSERT_EQ(recorder.calls.size(), 2u);
  // The prefix and the fifty letters take 61 bytes, so the first Japanese character fills bytes 62
  // and 63 and the cut falls right after it.
  EXPECT_EQ(std::wstring(recorder.calls[0].record.szTip),
            L"Lumeharp 6:" + std::wstring(50, L'n') + L"\u591c");
  // The tip takes 128 bytes. The fields before it take 40 bytes with 64-bit pointers, padding
  // included, and 24 with 32-bit ones.
  EXPECT_EQ(sizeof(void*) == 8 ? 168u : 152u, unsigned(NOTIFYICONDATAW_V1_SIZE));
}

TEST(Hotkeys, TakenHotkeyIsLeftOutAndTheOthersWork) {
  HWND other = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // A key combination belongs to one window system-wide, so this makes the program's own attempt
  // at Win+Shift+F5 fail. Ids are separate for each window, so 1 cannot clash.
  ASSERT_TRUE(RegisterHotKey(other, 1, MOD_WIN | MOD_SHIFT, VK_F5));
  hm::registerHotkeys(window);
  // Every hotkey but the taken one is registered on the window.
  EXPECT_FALSE(UnregisterHotKey(window, HOTKEY_NEXT_F5));
  for (int id : {HOTKEY_NEXT_RIGHT, HOTKEY_SHOW, HOTKEY_PAUSE, HOTKEY_PREVIOUS, HOTKEY_FROM_START,
                 HOTKEY_SEARCH, HOTKEY_VOLUME, HOTKEY_CONTROLLER, HOTKEY_TOGGLE_WINDOW})
    EXPECT_TRUE(UnregisterHotKey(window, id)) << id;
  UnregisterHotKey(other, 1);

  // Win+Shift+Right asks for the next track; Pause posts command 201.
  hm::mainWindow = window;
  // The registrations are gone by now, so the handler is called directly. Posted messages come out
  // in the order they went in, and the unknown id 1234 must add none.
  hm::onHotKey(window, HOTKEY_NEXT_RIGHT);
  hm::onHotKey(window, HOTKEY_PAUSE);
  hm::onHotKey(window, 1234);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(MM_MCINOTIFY));
  EXPECT_EQ(msg.wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
  ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_COMMAND));
  EXPECT_EQ(msg.wParam, WPARAM(CMD_PAUSE));
  EXPECT_FALSE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  hm::mainWindow = nullptr;
  DestroyWindow(window);
  DestroyWindow(other);
}

}  // namespace

namespace {

// A window run by the main window procedure without its set-up and tear-down.
LRESULT CALLBACK withoutSetUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 0 for WM_CREATE lets CreateWindowA succeed.
  if (message == WM_CREATE || message == WM_DESTROY) return 0;
  return hm::mainWindowProc(window, message, wParam, lParam);
}

HWND createPlainMainWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = withoutSetUp;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "MenuStateTest";
  RegisterClassA(&wc);
  return CreateWindowA("MenuStateTest", "", WS_OVERLAPPED, 0, 0, 100, 50, nullptr, nullptr,
                       wc.hInstance, nullptr);
}

bool itemState(UINT id, UINT flag) {
  // GetMenuState returns all bits set for an id it cannot find, so a missing item would read as
  // carrying the flag. Pass ids that are in the main menu.
  return (GetMenuState(hm::mainMenu, id, MF_BYCOMMAND) & flag) != 0;
}

TEST(Menus, WindowCommandsKeepTheirMarksInStep) {
  hm::settings = hm::Settings{};
  hm::folderMenu = CreatePopupMenu();
  hm::extensionMenu = hm::buildExtensionMenu();
  hm::volumeMenu = hm::buildVolumeMenu();
  hm::mainMenu = hm::buildMainMenu();
  HWND window = createPlainMainWindow();
  hm::mainWindow = window;
  // The program's flag and the real window must agree before the first toggle, because both are
  // checked after it.
  hm::windowVisible = true;
  ShowWindow(window, SW_SHOW);

  // Hiding unchecks 204 and greys 203; showing undoes both.
  hm::toggleWindow(window);
  EXPECT_FALSE(hm::windowVisible);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(itemState(CMD_SHOW_WINDOW, MF_CHECKED));
  EXPECT_TRUE(itemState(CMD_SAVE_PLACEMENT, MF_GRAYED));
  hm::toggleWindow(window);
  EXPECT_TRUE(hm::windowVisible);
  EXPECT_TRUE(itemState(CMD_SHOW_WINDOW, MF_CHECKED));
  EXPECT_FALSE(itemState(CMD_SAVE_PLACEMENT, MF_GRAYED));

  // The lock flips in memory and in the check of 216.
  SendMessageA(window, WM_COMMAND, CMD_LOCK_POSITION, 0);
  EXPECT_EQ(hm::settings.lockWindowPosition, 1);
  EXPECT_TRUE(itemState(CMD_LOCK_POSITION, MF_CHECKED));
  SendMessageA(window, WM_COMMAND, CMD_LOCK_POSITION, 0);
  EXPECT_EQ(hm::settings.lockWindowPosition, 0);
  EXPECT_FALSE(itemState(CMD_LOCK_POSITION, MF_CHECKED));

  DestroyWindow(window);
  DestroyMenu(hm::mainMenu);
  hm::mainMenu = hm::volumeMenu = hm::folderMenu = hm::extensionMenu = nullptr;
  hm::mainWindow = nullptr;
}

}  // namespace
