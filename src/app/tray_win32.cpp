#include "app/tray_win32.h"

namespace hm {

HMENU mainMenu = nullptr;
HMENU volumeMenu = nullptr;
HMENU loadingMenu = nullptr;

// The tray, the menus and the hotkeys arrive with the background player; until then their
// messages are accepted and do nothing.
void onTrayIcon(HWND, WPARAM, LPARAM) {}
void onHotKey(HWND, WPARAM) {}
void showTrayMenu(HWND) {}
void refreshMuteCheck() {}

}  // namespace hm
