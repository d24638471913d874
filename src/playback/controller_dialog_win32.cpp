// The music controller (113): transport buttons that post the main window's own commands, and
// a seek slider that follows the playing track.
#include <windows.h>
#include <commctrl.h>

#include "base/ports.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "playback/controller.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"

namespace hm {
namespace {

static_assert(kScrollEndTrack == TB_ENDTRACK, "the trackbar's end of a move");

HWND slider(HWND dialog) { return GetDlgItem(dialog, IDC_CONTROLLER_SLIDER); }

void postToMain(int command) { PostMessageW(mainWindow, WM_COMMAND, WPARAM(command), 0); }

void close(HWND dialog) {
  KillTimer(dialog, TIMER_CONTROLLER);
  controllerClosing(mainWindow);
  EndDialog(dialog, 0);
}

void onInit(HWND dialog) {
  showProgramIcon(dialog);
  SendMessageW(slider(dialog), TBM_SETRANGE, TRUE, MAKELPARAM(0, kSliderMax));
  {
    OwnSliderMove own;
    SendMessageW(slider(dialog), TBM_SETPOS, TRUE, 0);
  }
  if (!SetTimer(dialog, TIMER_CONTROLLER, 200, nullptr)) {
    ports().ui->messageBox(dialog, texts::kTimerFailed, texts::kCaptionError,
                           kMbOk | kMbIconError);
    EndDialog(dialog, 0);
    return;
  }
  SendMessageW(dialog, WM_TIMER, TIMER_CONTROLLER, 0);
  SetForegroundWindow(dialog);
}

void onTimer(HWND dialog) {
  int64_t place = 0;
  // While the user drags the thumb or holds the mouse on the channel, the trackbar has the
  // mouse: the thumb is then left where the user has it.
  if (!controllerTick(mainWindow, place, GetCapture() == slider(dialog))) return;
  // The trackbar clamps too, but the place must fit its LPARAM on 32-bit builds first.
  if (place < 0) place = 0;
  if (place > kSliderMax) place = kSliderMax;
  OwnSliderMove own;
  SendMessageW(slider(dialog), TBM_SETPOS, TRUE, LPARAM(place));
}

void onScroll(HWND dialog, WPARAM wParam) {
  controllerScrolled(LOWORD(wParam), int(SendMessageW(slider(dialog), TBM_GETPOS, 0, 0)));
}

bool onCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_CONTROLLER_PREVIOUS: postToMain(CMD_PREVIOUS_TRACK); return true;
    case IDC_CONTROLLER_NEXT: requestNextTrack(); return true;
    case IDC_CONTROLLER_PAUSE: postToMain(CMD_PAUSE); return true;
    case IDC_CONTROLLER_SEARCH: postToMain(CMD_SEARCH); return true;
    case IDC_CONTROLLER_VOLUME: postToMain(CMD_VOLUME_DIALOG); return true;
    case IDC_CONTROLLER_CLOSE: close(dialog); return true;
    default: return false;  // Esc's IDCANCEL among them: it does nothing
  }
}

}  // namespace

INT_PTR CALLBACK controllerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      onInit(dialog);
      return TRUE;
    case WM_TIMER:
      onTimer(dialog);
      return TRUE;
    case WM_HSCROLL:
      onScroll(dialog, wParam);
      return TRUE;
    case WM_COMMAND:
      return onCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_CLOSE:
      close(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace hm
