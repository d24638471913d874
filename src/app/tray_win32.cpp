/*
 * Keeps the notification-area icon, its pop-up menus and the global hotkeys, and turns clicks and
 * key presses into player actions. Adding or changing the icon refills one shared record and sends
 * it through the replaceable TrayShell; deleting sends the record as it was last filled. addTray
 * has to come first, because it sets the window that the record and the icon's scale depend on.
 * Clicks come back as WM_TRAYICON to onTrayIcon, and several hotkeys are posted on as WM_COMMAND,
 * so they share the menu's handling.
 */
#include "app/tray_win32.h"

#include <cstring>

#include "app/setup_win32.h"
#include "app/tray.h"
#include "app/window_win32.h"
#include "base/dpi_win32.h"
#include "base/settings.h"
#include "base/text932.h"
#include "base/wide_win32.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "catalogue/catalogue_win32.h"
#include "catalogue/track_table.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"
#include "volume/volume_win32.h"

namespace hm {

HMENU mainMenu = nullptr;
HMENU volumeMenu = nullptr;
HMENU loadingMenu = nullptr;

namespace {

struct ShellTray final : TrayShell {
  BOOL notify(DWORD operation, NOTIFYICONDATAW* record) override {
    return Shell_NotifyIconW(operation, record);
  }
};

// Kept between calls: deleteTray does not refill it, so its hWnd and uID still name the icon that
// the shell has to remove.
NOTIFYICONDATAW trayRecord;
// Null while there is no icon, which makes a second deleteTray do nothing.
HWND trayWindow = nullptr;

// The tray's two pictures (playing, and starting or loading), each loaded once and kept until
// the tray is deleted, or until the display's scale asks for another size. Loaded anew at every
// track start and the old one destroyed, they made the process grow by about 0.4 KB a change
// under Wine, for good. The shell keeps a copy of the picture it shows.
struct TrayIcon {
  int resource;
  HICON handle;
  int cx, cy;
};
TrayIcon trayIcons[] = {{IDI_TRAY_PLAYING, nullptr, 0, 0}, {IDI_TRAY_STARTING, nullptr, 0, 0}};

HICON trayIconFor(int iconResource) {
  // The notification area's size at the window's scale (16 at 96 DPI, 24 at 144), drawn for it.
  const int dpi = windowDpi(trayWindow);
  const int cx = systemMetricForDpi(SM_CXSMICON, dpi);
  const int cy = systemMetricForDpi(SM_CYSMICON, dpi);
  for (TrayIcon& icon : trayIcons) {
    if (icon.resource != iconResource) continue;
    // A picture of another size goes before the new one is loaded: after a move from 96 to 144 DPI
    // the 16-pixel handle is destroyed and a 24-pixel one takes its place.
    if (icon.handle && (icon.cx != cx || icon.cy != cy)) {
      DestroyIcon(icon.handle);
      icon.handle = nullptr;
    }
    if (!icon.handle) {
      // Loaded without LR_SHARED, so the handle belongs to this table and DestroyIcon is the right
      // way to free it. A failed load leaves it null, and the next call tries again.
      icon.handle = static_cast<HICON>(LoadImageW(appInstance, MAKEINTRESOURCEW(iconResource),
                                                  IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
      icon.cx = cx;
      icon.cy = cy;
    }
    return icon.handle;
  }
  return nullptr;
}

void releaseTrayIcons() {
  for (TrayIcon& icon : trayIcons) {
    if (icon.handle) DestroyIcon(icon.handle);
    icon.handle = nullptr;
  }
}

// 63 bytes of CP932 widen to at most 63 code units: the wide record shows the very tip.
std::u16string tipOf(const char* tip) { return widen932(cutTrayTip(tip, isLeadByte932)); }

// Needs trayWindow to be set already: it goes into the record and gives the DPI for the icon.
void fillTray(int iconResource, const std::u16string& tip) {
  std::memset(&trayRecord, 0, sizeof trayRecord);
  trayRecord.cbSize = NOTIFYICONDATAW_V1_SIZE;
  trayRecord.hWnd = trayWindow;
  trayRecord.uID = TRAY_ICON_ID;
  trayRecord.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  trayRecord.uCallbackMessage = WM_TRAYICON;
  trayRecord.hIcon = trayIconFor(iconResource);
  const std::u16string cut = cutTrayTipWide(tip);
  // The cut leaves at most 63 code units; with the terminator that makes 64, which is all that the
  // tip of the first record layout holds.
  std::memcpy(trayRecord.szTip, cut.c_str(), (cut.size() + 1) * sizeof(char16_t));
}

struct Hotkey {
  int id;
  UINT key;
};
// Registered in this order; tear-down unregisters in the same order.
const Hotkey kHotkeys[] = {
    {HOTKEY_NEXT_F5, VK_F5},      {HOTKEY_NEXT_RIGHT, VK_RIGHT}, {HOTKEY_SHOW, 'A'},
    {HOTKEY_PAUSE, VK_PAUSE},     {HOTKEY_PREVIOUS, VK_UP},      {HOTKEY_FROM_START, VK_LEFT},
    {HOTKEY_SEARCH, 'F'},         {HOTKEY_VOLUME, 'V'},          {HOTKEY_CONTROLLER, VK_DOWN},
    {HOTKEY_TOGGLE_WINDOW, 'W'},
};

void post(HWND window, int command) { PostMessageW(window, WM_COMMAND, WPARAM(command), 0); }

// toggleWindow flips the state, so it is called only for a hidden window; otherwise this would
// hide a visible one.
void showAndRaise(HWND window) {
  if (!windowVisible) toggleWindow(window);
  SetForegroundWindow(window);
}

// Without TPM_RETURNCMD the chosen item reaches the window as WM_COMMAND. The call returns once
// the menu has closed.
void trackMenu(HMENU menu, HWND window, POINT at) {
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, window,
                 nullptr);
}

void appendItem(HMENU menu, UINT id, const char* text) { appendMenu(menu, MF_STRING, id, text); }
void appendSeparator(HMENU menu) { appendMenu(menu, MF_SEPARATOR, 0, nullptr); }
void appendSubMenu(HMENU menu, HMENU sub, const char* text) {
  appendMenu(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), text);
}

}  // namespace

// Hands out the pointer itself by reference, so a caller can put another TrayShell in place of the
// real one; later notifications then go there.
TrayShell*& trayShell() {
  static ShellTray shell;
  static TrayShell* current = &shell;
  return current;
}

void addTray(HWND window, int iconResource, const char* tip) {
  trayWindow = window;
  fillTray(iconResource, tipOf(tip));
  trayShell()->notify(NIM_ADD, &trayRecord);
}

void modifyTray(int iconResource, const char* tip) {
  fillTray(iconResource, tipOf(tip));
  trayShell()->notify(NIM_MODIFY, &trayRecord);
}

void modifyTrayWide(int iconResource, const char16_t* tip) {
  fillTray(iconResource, tip);
  trayShell()->notify(NIM_MODIFY, &trayRecord);
}

void deleteTray() {
  if (!trayWindow) return;
  // The shell drops the icon before its picture is destroyed and before the window is forgotten.
  trayShell()->notify(NIM_DELETE, &trayRecord);
  releaseTrayIcons();
  trayWindow = nullptr;
}

HMENU buildLoadingMenu() {
  HMENU menu = CreatePopupMenu();
  appendMenu(menu, MF_STRING | MF_GRAYED, CMD_LOADING_1, texts::menu::kNowLoading);
  appendMenu(menu, MF_STRING | MF_GRAYED, CMD_LOADING_2, texts::menu::kPleaseWait);
  return menu;
}

HMENU buildVolumeMenu() {
  namespace m = texts::menu;
  HMENU menu = CreatePopupMenu();
  appendItem(menu, CMD_VOLUME_DIALOG, m::kVolumeDialog);
  appendSeparator(menu);
  appendItem(menu, CMD_VOLUME_100, m::kVolume100);
  appendItem(menu, CMD_VOLUME_75, m::kVolume75);
  appendItem(menu, CMD_VOLUME_50, m::kVolume50);
  appendItem(menu, CMD_VOLUME_25, m::kVolume25);
  appendItem(menu, CMD_VOLUME_0, m::kVolume0);
  appendSeparator(menu);
  appendItem(menu, CMD_MUTE, m::kMute);
  return menu;
}

// The volume, folder and extension menus must exist before this runs, since their handles are
// attached here. Attached sub-menus are destroyed together with the main menu.
HMENU buildMainMenu() {
  namespace m = texts::menu;
  HMENU menu = CreatePopupMenu();
  appendItem(menu, CMD_NEXT_TRACK, m::kNextTrack);
  appendItem(menu, CMD_PAUSE, m::kPause);
  appendItem(menu, CMD_PREVIOUS_TRACK, m::kPrevious);
  appendItem(menu, CMD_PLAY_FROM_START, m::kFromStart);
  appendItem(menu, CMD_CONTROLLER, m::kController);
  appendItem(menu, CMD_SEARCH, m::kSearch);
  appendItem(menu, CMD_INTRO_PLAY, m::kIntroPlay);
  appendItem(menu, CMD_SAVE_PLAYLIST, m::kSavePlaylist);
  appendSubMenu(menu, volumeMenu, m::kVolume);
  appendSeparator(menu);
  // Starts checked whatever the window's state; setWindowItems sets the real state after the
  // set-up.
  appendMenu(menu, MF_STRING | MF_CHECKED, CMD_SHOW_WINDOW, m::kShowWindow);
  appendItem(menu, CMD_SAVE_PLACEMENT, m::kSavePlacement);
  appendItem(menu, CMD_RESTORE_PLACEMENT, m::kRestorePlacement);
  appendMenu(menu, MF_STRING | (settings.lockWindowPosition ? MF_CHECKED : MF_UNCHECKED),
             CMD_LOCK_POSITION, m::kLockPosition);
  appendItem(menu, CMD_PREFERENCES, m::kPreferences);
  appendSeparator(menu);
  appendSubMenu(menu, folderMenu, m::kFolders);
  appendSubMenu(menu, extensionMenu, m::kExtensions);
  appendSeparator(menu);
  appendItem(menu, CMD_HELP, m::kHelp);
  appendItem(menu, CMD_ABOUT, m::kAbout);
  appendSeparator(menu);
  appendItem(menu, CMD_EXIT, m::kExit);
  return menu;
}

// A combination that another program already holds fails by itself; the loop still registers the
// others.
void registerHotkeys(HWND window) {
  for (const Hotkey& h : kHotkeys) RegisterHotKey(window, h.id, MOD_WIN | MOD_SHIFT, h.key);
}

void unregisterHotkeys(HWND window) {
  for (const Hotkey& h : kHotkeys) UnregisterHotKey(window, h.id);
}

void refreshMuteCheck() {
  // A mute state that cannot be read shows unchecked: nothing says the output is muted.
  uint32_t on = 0;
  const bool read = getMute(on);
  CheckMenuItem(volumeMenu, CMD_MUTE, MF_BYCOMMAND | (read && on ? MF_CHECKED : MF_UNCHECKED));
}

void showTrayMenu(HWND window) {
  POINT at;
  GetCursorPos(&at);
  if (setupDone) {
    refreshMuteCheck();
    trackMenu(mainMenu, window, at);
  } else {
    trackMenu(loadingMenu, window, at);
  }
}

// Clicks that trayClickAction answers with -1 leave before the window is brought forward, so they
// have no visible effect.
void onTrayIcon(HWND window, WPARAM wParam, LPARAM lParam) {
  if (wParam != TRAY_ICON_ID) return;
  const int action = trayClickAction(settings, unsigned(lParam));
  if (action < 0) return;
  POINT cursor;
  GetCursorPos(&cursor);
  // Comes before the menu: a pop-up menu whose owner is not in the foreground does not close when
  // the user clicks elsewhere.
  SetForegroundWindow(mainWindow);
  switch (action) {
    case kTrayShowMenu: showTrayMenu(window); break;
    case kTrayPlayNext: requestNextTrack(); break;
    case kTrayPause: togglePause(mainWindow); break;
    // Posted, so the window is destroyed from the message loop after this handler has returned.
    case kTrayExit: PostMessageW(mainWindow, WM_CLOSE, 0, 0); break;
    default: break;  // ActivateWindow and unknown values: the window came forward, that is all
  }
}

void onHotKey(HWND window, WPARAM wParam) {
  switch (int(wParam)) {
    case HOTKEY_NEXT_F5: case HOTKEY_NEXT_RIGHT: requestNextTrack(); break;
    case HOTKEY_SHOW: showAndRaise(window); break;
    case HOTKEY_PAUSE: post(window, CMD_PAUSE); break;
    case HOTKEY_PREVIOUS: post(window, CMD_PREVIOUS_TRACK); break;
    case HOTKEY_FROM_START: post(window, CMD_PLAY_FROM_START); break;
    case HOTKEY_SEARCH:
      // Posting only queues the command. The window is therefore shown and raised first, and the
      // modal search dialog opens afterwards, when the message loop reaches the command.
      post(window, CMD_SEARCH);
      showAndRaise(window);
      break;
    case HOTKEY_VOLUME: post(window, CMD_VOLUME_DIALOG); break;
    case HOTKEY_CONTROLLER: post(window, CMD_CONTROLLER); break;
    case HOTKEY_TOGGLE_WINDOW: post(window, CMD_SHOW_WINDOW); break;
    default: break;
  }
}

}  // namespace hm
