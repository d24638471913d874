#include "app/tray_win32.h"

#include "catalogue/track_table.h"
#include "resources/ids.h"

namespace hm {

HMENU mainMenu = nullptr;
HMENU volumeMenu = nullptr;
HMENU loadingMenu = nullptr;
HMENU extensionMenu = nullptr;

HMENU buildExtensionMenu() {
  HMENU menu = CreatePopupMenu();
  for (int k = 0; k < kMusicKinds; ++k)
    AppendMenuA(menu, MF_STRING | (extensionEnabled[k] ? MF_CHECKED : MF_UNCHECKED),
                CMD_EXTENSION_FIRST + k, kMusicExtensions[k]);
  return menu;
}

void modifyTray(int, const char*) {}

// The tray, the menus and the hotkeys arrive with the background player; until then their
// messages are accepted and do nothing.
void onTrayIcon(HWND, WPARAM, LPARAM) {}
void onHotKey(HWND, WPARAM) {}
void showTrayMenu(HWND) {}
void refreshMuteCheck() {}

}  // namespace hm
