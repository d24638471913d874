// The main window procedure: the hub that routes every message of the player.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <windowsx.h>

#include "app/media_keys_win32.h"
#include "app/on_screen_win32.h"
#include "app/setup_win32.h"
#include "app/tray_win32.h"
#include "app/window_win32.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "catalogue/catalogue_win32.h"
#include "dialogs/dialogs_win32.h"
#include "display/display_win32.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"
#include "volume/volume_win32.h"

namespace hm {

// True from a left press until its release. Besides moving the window, it lets a right press
// during the drag show the credits.
bool dragging = false;
// Where the pointer held the window, in pixels from the window's top left corner, not from its
// client area.
POINT dragOffset = {0, 0};
unsigned creditsTicks = 0;
// Set while the window's own right-click menu is open, so that hoverPopUp does not hide the window
// when the pointer moves onto the menu.
bool menuTracking = false;
bool inSizeMove = false;

namespace {

constexpr unsigned kCreditsTicks = 30;

// One row per command that opens a modal dialog. The guard is true while the dialog may open; rows
// that share a guard exclude one another, so Search cannot open while Preferences is open, but the
// controller and the volume dialog can.
struct DialogEntry {
  int command;
  int resource;
  DLGPROC procedure;
  bool ownedByMainWindow;
  bool* guard;
  const char* failureText;
};

const DialogEntry kDialogs[] = {
    {CMD_PREFERENCES, IDD_PREFERENCES, preferencesDialogProc, true, &mainDialogFree,
     texts::kPreferencesNotOpened},
    {CMD_ABOUT, IDD_ABOUT, aboutDialogProc, true, &mainDialogFree, texts::kAboutNotOpened},
    {CMD_SEARCH, IDD_SEARCH, searchDialogProc, true, &mainDialogFree, texts::kSearchNotOpened},
    {CMD_INTRO_PLAY, IDD_INTRO_PLAY, introDialogProc, true, &mainDialogFree,
     texts::kIntroNotOpened},
    {CMD_FOLDER_MANAGER, IDD_FOLDER_MANAGER, folderManagerDialogProc, true, &mainDialogFree,
     texts::kSearchNotOpened},
    {CMD_CONTROLLER, IDD_CONTROLLER, controllerDialogProc, false, &controllerDialogFree,
     texts::kControllerNotOpened},
    {CMD_VOLUME_DIALOG, IDD_VOLUME, volumeDialogProc, false, &volumeDialogFree,
     texts::kVolumeDialogNotOpened},
};

void openDialog(const DialogEntry& d) {
  // A modal dialog runs its own message loop, so the main window still gets hotkeys and posted
  // commands meanwhile. The guard drops a second request for the same dialog.
  if (!*d.guard) return;
  *d.guard = false;
  // Returns only after the dialog has closed. With a null owner the main window stays enabled and
  // usable beside the dialog.
  INT_PTR result = DialogBoxParamW(appInstance, MAKEINTRESOURCEW(d.resource),
                                   d.ownedByMainWindow ? mainWindow : nullptr, d.procedure, 0);
  if (result == -1)
    messageBox(mainWindow, d.failureText, texts::kCaptionError, MB_OK | MB_ICONERROR);
  *d.guard = true;
}

void postCommand(HWND window, int id) { PostMessageW(window, WM_COMMAND, WPARAM(id), 0); }

void setWindowItems(bool visible) {
  CheckMenuItem(mainMenu, CMD_SHOW_WINDOW, MF_BYCOMMAND | (visible ? MF_CHECKED : MF_UNCHECKED));
  // The placement can be saved only while the window is switched on.
  EnableMenuItem(mainMenu, CMD_SAVE_PLACEMENT, MF_BYCOMMAND | (visible ? MF_ENABLED : MF_GRAYED));
}

LRESULT onCreate(HWND window) {
  // Set before the set-up because CreateWindowExW has not yet returned the handle, and message
  // boxes and dialogs here use this global as their owner.
  mainWindow = window;
  if (playerSetup(window)) {
    // After the skin has given the window its size: a window no monitor shows is brought back.
    keepWindowFindable(window);
    // Needs the main menu that the set-up builds; it replaces the check mark given there with the
    // window's real state.
    setWindowItems(windowVisible);
    requestNextTrack();
  } else {
    offerReset(window);
    DestroyWindow(window);
  }
  return 0;
}

LRESULT onDestroy(HWND window) {
  // Runs while the window handle is still valid; the quit message then ends the message loop.
  playerTeardown(window);
  PostQuitMessage(0);
  return 0;
}

LRESULT onPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc) {
    lastBarWidth = -2;
    paintStatus(window, dc);
  }
  EndPaint(window, &ps);
  return 0;
}

LRESULT onNcHitTest(HWND window, WPARAM wParam, LPARAM lParam) {
  LRESULT hit = DefWindowProcW(window, WM_NCHITTEST, wParam, lParam);
  // Hiding the caption from the system keeps it from starting its own move. Drags in the client
  // area are refused separately in onLButtonDown.
  if (hit == HTCAPTION && settings.lockWindowPosition) return HTNOWHERE;
  return hit;
}

LRESULT onKeyDown(HWND window, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case VK_RETURN: case VK_RIGHT: case 'C': case VK_F5: requestNextTrack(); break;
    case VK_ESCAPE: case 'P': togglePause(window); break;
    case VK_LEFT: postCommand(window, CMD_PLAY_FROM_START); break;
    case VK_UP: postCommand(window, CMD_PREVIOUS_TRACK); break;
    case 'M': postCommand(window, CMD_CONTROLLER); break;
    case 'V': postCommand(window, CMD_VOLUME_DIALOG); break;
    default: break;
  }
  return 0;
}

void flipPositionLock() {
  settings.lockWindowPosition = settings.lockWindowPosition ? 0 : 1;
  CheckMenuItem(mainMenu, CMD_LOCK_POSITION,
                MF_BYCOMMAND | (settings.lockWindowPosition ? MF_CHECKED : MF_UNCHECKED));
}

void showHelp() {
  makeProgramDirCurrent();
  if (openWithShell(texts::kHelpFile) != 0)
    messageBox(mainWindow, texts::kHelpNotOpened, texts::kCaptionError, MB_OK | MB_ICONERROR);
}

// Tries the dialog table first, then the fixed commands, then the two numbered ranges of folders
// and extensions. An id that matches none is ignored.
LRESULT onCommand(HWND window, WPARAM wParam) {
  const int id = LOWORD(wParam);
  for (const DialogEntry& d : kDialogs) {
    if (d.command == id) {
      openDialog(d);
      return 0;
    }
  }
  switch (id) {
    case CMD_NEXT_TRACK: requestNextTrack(); return 0;
    case CMD_PAUSE: togglePause(window); return 0;
    case CMD_PLAY_FROM_START: seekAndPlay(window, 0); return 0;
    case CMD_SAVE_PLACEMENT: savePlacement(); return 0;
    case CMD_SHOW_WINDOW: toggleWindow(window); return 0;
    case CMD_HELP: showHelp(); return 0;
    case CMD_EXIT: DestroyWindow(window); return 0;
    case CMD_PREVIOUS_TRACK: playPrevious(window); return 0;
    case CMD_RESTORE_PLACEMENT: restorePlacement(); return 0;
    case CMD_SAVE_PLAYLIST: savePlaylist(window); return 0;
    case CMD_LOCK_POSITION: flipPositionLock(); return 0;
    case CMD_ADD_FOLDER: addFolder(window); return 0;
    case CMD_VOLUME_100: case CMD_VOLUME_75: case CMD_VOLUME_50: case CMD_VOLUME_25:
    case CMD_VOLUME_0: case CMD_MUTE:
      onVolumeCommand(window, id);
      return 0;
    default: break;
  }
  if (id >= CMD_FOLDER_FIRST && id <= CMD_FOLDER_LAST) {
    // removeFolder takes a position counted from 0, so CMD_FOLDER_FIRST + 2 removes entry 2;
    // toggleExtension takes the whole command id.
    removeFolder(window, id - CMD_FOLDER_FIRST);
  } else if (id >= CMD_EXTENSION_FIRST && id <= CMD_EXTENSION_LAST) {
    toggleExtension(window, id);
  }
  return 0;
}

// The window came onto a display of another scale: the system's suggested rectangle keeps it
// the same size to the eye; a skin takes its own picture's size at the new scale.
LRESULT onDpiChanged(HWND window, WPARAM wParam, LPARAM lParam) {
  const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
  if (skinBitmap) {
    // Only the position is taken here: SWP_NOSIZE makes the two zeros count for nothing, and
    // rescaleSkin then works with the new DPI from wParam.
    SetWindowPos(window, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    rescaleSkin(window, int(HIWORD(wParam)));
  } else {
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  lastBarWidth = -2;
  InvalidateRect(window, nullptr, FALSE);
  return 0;
}

// Shows a switched-off window while the pointer is over its place. windowVisible holds the user's
// choice and hoverShown what is on the screen for now, so hovering never changes the menu items.
// It pauses while the system moves or sizes the window.
void hoverPopUp(HWND window) {
  if (!settings.popUpWindow || windowVisible || inSizeMove) return;
  // While the window's menu is open the window counts as hovered: no pointer query needed.
  bool inside = menuTracking;
  if (!inside) {
    POINT cursor;
    RECT r;
    GetCursorPos(&cursor);
    GetWindowRect(window, &r);
    // A hidden window keeps its rectangle, so this works in both states. The edges count as
    // outside: for a window from 100 to 300, the pointer is inside from 101 to 299.
    inside = r.left < cursor.x && cursor.x < r.right && r.top < cursor.y && cursor.y < r.bottom;
  }
  if (inside) {
    // Called only when the state changes; otherwise every timer tick would activate the window
    // again.
    if (!hoverShown) ShowWindow(window, SW_SHOWNORMAL);
    hoverShown = true;
  } else {
    if (hoverShown) ShowWindow(window, SW_HIDE);
    hoverShown = false;
  }
}

LRESULT onTimer(HWND window) {
  paintStatusOnTimer(window);
  hoverPopUp(window);
  // Ticks count only while the credits are shown; the thirtieth one ends them.
  if (creditsShown && ++creditsTicks >= kCreditsTicks) creditsShown = false;
  return 0;
}

LRESULT onLButtonDown(HWND window, LPARAM lParam) {
  if (settings.lockWindowPosition) return 0;
  dragging = true;
  // With the capture, moves and the release still arrive when the pointer leaves the window.
  SetCapture(window);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  RECT r;
  GetWindowRect(window, &r);
  // Client coordinates become an offset from the window's corner. With the window at x = 100 and
  // its client area at 108, a press at client x = 10 gives 10 + 108 - 100 = 18.
  dragOffset.x = LONG(LOWORD(lParam)) + origin.x - r.left;
  dragOffset.y = LONG(HIWORD(lParam)) + origin.y - r.top;
  return 0;
}

LRESULT onMouseMove(HWND window) {
  if (!dragging) return 0;
  POINT cursor;
  RECT r;
  // The screen position is used because client coordinates shift with the window being moved. With
  // an offset of 18, a pointer at x = 218 puts the window at 200.
  GetCursorPos(&cursor);
  GetWindowRect(window, &r);
  MoveWindow(window, cursor.x - dragOffset.x, cursor.y - dragOffset.y, r.right - r.left,
             r.bottom - r.top, TRUE);
  return 0;
}

LRESULT onLButtonUp() {
  dragging = false;
  ReleaseCapture();
  return 0;
}

LRESULT onRButtonDown() {
  // A right press while the left button drags shows the credits and restarts their time.
  if (dragging) {
    creditsShown = true;
    creditsTicks = 0;
  }
  return 0;
}

LRESULT onRButtonUp(HWND window, LPARAM lParam) {
  // The release that ends this gesture must not open the menu over the credits.
  if (creditsShown) return 0;
  POINT p = {LONG(LOWORD(lParam)), LONG(HIWORD(lParam))};
  ClientToScreen(window, &p);
  refreshMuteCheck();
  // TrackPopupMenu runs its own message loop, so timer ticks reach hoverPopUp while it waits. The
  // flag is therefore set before the call and cleared after it.
  menuTracking = true;
  TrackPopupMenu(mainMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, p.x, p.y, 0, window,
                 nullptr);
  menuTracking = false;
  return 0;
}

}  // namespace

// Returning 0 marks a message as handled; what is not listed goes to DefWindowProcW. Modal
// dialogs, menus and system moves run loops of their own, so this procedure can be entered again
// before an earlier call has returned.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return onCreate(window);
    case WM_DESTROY: return onDestroy(window);
    case WM_PAINT: return onPaint(window);
    case WM_CLOSE: DestroyWindow(window); return 0;
    // Nonzero tells the system that the background is done, which avoids a white flash before
    // onPaint draws.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return onNcHitTest(window, wParam, lParam);
    case WM_KEYDOWN:
      // Media keys go on to the system, which turns them into WM_APPCOMMAND.
      if (isMediaVirtualKey(LOWORD(wParam))) return DefWindowProcW(window, message, wParam, lParam);
      return onKeyDown(window, wParam);
    case WM_COMMAND: return onCommand(window, wParam);
    case WM_TIMER: return onTimer(window);
    case WM_MOUSEMOVE: return onMouseMove(window);
    case WM_LBUTTONDOWN: return onLButtonDown(window, lParam);
    case WM_LBUTTONUP: return onLButtonUp();
    case WM_LBUTTONDBLCLK: requestNextTrack(); return 0;
    case WM_RBUTTONDOWN: return onRButtonDown();
    case WM_RBUTTONUP: return onRButtonUp(window, lParam);
    case WM_ENTERSIZEMOVE: inSizeMove = true; return 0;
    case WM_EXITSIZEMOVE: inSizeMove = false; return 0;
    case WM_DROPFILES: addDroppedFolders(window, reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_HOTKEY:
      // Media keys get the first look; onHotKey sees only what they did not take.
      if (!onMediaHotKey(window, wParam)) onHotKey(window, wParam);
      return 0;
    case WM_APPCOMMAND: return onAppCommand(window, wParam, lParam);
    case MM_MCINOTIFY: handleNextTrackRequest(wParam, lParam); return 0;
    case WM_TRAYICON: onTrayIcon(window, wParam, lParam); return 0;
    case WM_DPICHANGED: return onDpiChanged(window, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool registerMainWindowClass(HINSTANCE instance) {
  // A Unicode window: its title, the caption the system draws and every message it gets are
  // UTF-16, whatever the system's code page.
  static const std::wstring className = wide(texts::kWindowClass);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and with it the double click for the next
  // track.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = mainWindowProc;
  wc.hInstance = instance;
  // Both sizes of the system's scale, each drawn for its size rather than one shrunk.
  wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXICON),
                                           GetSystemMetrics(SM_CYICON), LR_SHARED));
  // Not shared: LR_SHARED looks up a loaded picture by its resource and ignores the size, so it
  // could return the large icon here.
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = className.c_str();
  return RegisterClassExW(&wc) != 0;
}

// Switches between shown and hidden for good. A window that is up only through hovering has
// windowVisible false, so a toggle then keeps it shown. hoverShown follows along, so the next
// hover check starts from what is really on the screen.
void toggleWindow(HWND window) {
  if (windowVisible) {
    ShowWindow(window, SW_HIDE);
    windowVisible = false;
    hoverShown = false;
  } else {
    ShowWindow(window, SW_SHOW);
    windowVisible = true;
    hoverShown = true;
  }
  setWindowItems(windowVisible);
}

}  // namespace hm
