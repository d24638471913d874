// Tray icon, the pop-up menus and the global hotkeys.
#pragma once

#include <windows.h>

namespace hm {

extern HMENU mainMenu;
extern HMENU volumeMenu;
extern HMENU loadingMenu;

void onTrayIcon(HWND window, WPARAM wParam, LPARAM lParam);
void onHotKey(HWND window, WPARAM wParam);
void showTrayMenu(HWND window);
// Item 606 follows the mixer's mute state; done before mainMenu is shown.
void refreshMuteCheck();

}  // namespace hm
