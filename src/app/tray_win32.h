// Tray icon, the pop-up menus and the global hotkeys.
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace hm {

extern HMENU mainMenu;
extern HMENU volumeMenu;
extern HMENU loadingMenu;

// Where the tray record goes: the shell, or a test that reads it.
struct TrayShell {
  virtual ~TrayShell() = default;
  virtual BOOL notify(DWORD operation, NOTIFYICONDATAW* record) = 0;
};
TrayShell*& trayShell();

// Adds the icon (set-up), refills and modifies it (track starts), deletes it (tear-down).
// The icon is an icon resource (104 or 105) at 16×16; the tip is cut to what the record holds:
// 63 bytes of CP932, as the first layout of the record holds them, carried in the wide record
// of that layout so that the shell reads it whatever the system's code page.
void addTray(HWND window, int iconResource, const char* tip);
void modifyTray(int iconResource, const char* tip);
// The same with a tip in UTF-16 (a track name CP932 cannot hold), cut to 63 code units.
void modifyTrayWide(int iconResource, const char16_t* tip);
void deleteTray();

// Menus of the set-up: "Now Loading" first, the others once the catalogue is built.
HMENU buildLoadingMenu();
HMENU buildVolumeMenu();
// The main menu with its sub-menus attached (volumeMenu, folderMenu, extensionMenu).
HMENU buildMainMenu();

void registerHotkeys(HWND window);
void unregisterHotkeys(HWND window);

void onTrayIcon(HWND window, WPARAM wParam, LPARAM lParam);
void onHotKey(HWND window, WPARAM wParam);
void showTrayMenu(HWND window);
// Item 606 follows the mixer's mute state; done before mainMenu is shown.
void refreshMuteCheck();

}  // namespace hm
