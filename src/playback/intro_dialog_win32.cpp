// The intro-play settings dialog (110).
#include <windows.h>

#include <cstdio>

#include "base/ports.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "playback/intro_play.h"
#include "playback/playback_win32.h"
#include "playback/texts.h"
#include "resources/ids.h"

namespace hm {
namespace {

void onInit(HWND dialog) {
  // Zero seconds means the mode is off, so the field and the box are then left as the dialog
  // opened with them.
  if (introSeconds != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", introSeconds);
    setItemText(dialog, IDC_INTRO_SECONDS, text);
    CheckDlgButton(dialog, IDC_INTRO_ENABLE, BST_CHECKED);
  }
}

void onOk(HWND dialog) {
  char field[256] = {};
  const bool checked = IsDlgButtonChecked(dialog, IDC_INTRO_ENABLE) == BST_CHECKED;
  // The field counts only with the box checked. Unchecked, it stays the empty text and
  // introSecondsFromDialog stores 0 without looking at it.
  if (checked) getItemText(dialog, IDC_INTRO_SECONDS, field, sizeof field);
  if (!introSecondsFromDialog(checked, field, introSeconds)) {
    ports().ui->messageBox(dialog, texts::play::kIntroNotANumber, texts::kCaptionError,
                           kMbOk | kMbIconError);
    // A negative number has left introSeconds as it was. The dialog stays open so that the user
    // can correct the field or cancel.
    return;
  }
  EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK introDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      onInit(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_INTRO_OK: onOk(dialog); return TRUE;
        case IDC_INTRO_CANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace hm
