// Tray icon, the pop-up menus and the global hotkeys.
#pragma once

#include <windows.h>

namespace hm {

extern HMENU mainMenu;
extern HMENU volumeMenu;
extern HMENU loadingMenu;
extern HMENU extensionMenu;

// Sub-menu "検索する拡張子": items 1000..1003 checked as extensionEnabled says.
HMENU buildExtensionMenu();
// Refills the tray icon record with an icon resource (104 or 105) and a tip, cut to 63
// characters, and applies it with NIM_MODIFY.
void modifyTray(int iconResource, const char* tip);

void onTrayIcon(HWND window, WPARAM wParam, LPARAM lParam);
void onHotKey(HWND window, WPARAM wParam);
void showTrayMenu(HWND window);
// Item 606 follows the mixer's mute state; done before mainMenu is shown.
void refreshMuteCheck();

}  // namespace hm
