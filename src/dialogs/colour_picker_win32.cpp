// The colour picker dialog (109).
#include "dialogs/colour_picker_win32.h"

#include <commctrl.h>

#include "base/ports.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "resources/ids.h"

namespace hm {

// Carries the colour both ways: onInit places the sliders from it, and only OK writes it back, so
// Cancel and closing leave it as it was.
Colour pickerColour;

namespace {

// Red, green, blue: onInit pairs these with its start values by index, so both orders must match.
constexpr int kSliders[] = {IDC_PICKER_RED, IDC_PICKER_GREEN, IDC_PICKER_BLUE};

int sliderPosition(HWND dialog, int id) {
  return int(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
}

Colour sliderColour(HWND dialog) {
  return {sliderPosition(dialog, IDC_PICKER_RED), sliderPosition(dialog, IDC_PICKER_GREEN),
          sliderPosition(dialog, IDC_PICKER_BLUE)};
}

void onInit(HWND dialog) {
  // The range has to come before the positions: a trackbar starts with 0 to 100 and would clamp a
  // start value of 200 to 100.
  for (int id : kSliders) SendDlgItemMessageW(dialog, id, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
  const int32_t start[] = {pickerColour.red, pickerColour.green, pickerColour.blue};
  for (int i = 0; i < 3; ++i)
    SendDlgItemMessageW(dialog, kSliders[i], TBM_SETPOS, TRUE, LPARAM(start[i]));
  // The first swatch is drawn by this timer, once the dialog is on screen.
  if (!SetTimer(dialog, TIMER_PICKER_START, 100, nullptr)) {
    ports().ui->messageBox(nullptr, texts::kTimerFailed, texts::kCaptionError,
                           kMbOk | kMbIconError);
    EndDialog(dialog, 0);
  }
}

void drawSwatch(HWND dialog) {
  const Colour colour = sliderColour(dialog);
  HWND swatch = GetDlgItem(dialog, IDC_PICKER_SWATCH);
  if (HDC dc = GetDC(swatch)) {
    RECT r;
    GetClientRect(swatch, &r);
    if (HBRUSH brush = CreateSolidBrush(colour.value())) {
      FillRect(dc, &r, brush);
      // Each slider movement creates a new brush, so it is freed here at once.
      DeleteObject(brush);
    }
    ReleaseDC(swatch, dc);
  }
  restartNeeded = 1;
}

}  // namespace

INT_PTR CALLBACK colourPickerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      onInit(dialog);
      return TRUE;
    case WM_TIMER:
      // A window timer repeats until killed; stopping it at the first tick makes it fire once.
      KillTimer(dialog, TIMER_PICKER_START);
      // Takes the same path as a slider movement; the scroll code does not matter, since the
      // handler ignores wParam.
      SendMessageW(dialog, WM_HSCROLL, SB_LINELEFT, 0);
      return TRUE;
    case WM_HSCROLL:
      // The swatch is drawn from all three positions read afresh, so it need not know which slider
      // moved.
      drawSwatch(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PICKER_OK:
          pickerColour = sliderColour(dialog);
          EndDialog(dialog, 0);
          break;
        case IDC_PICKER_CANCEL:
          EndDialog(dialog, 0);
          break;
        default:  // IDCANCEL from Esc among them: nothing
          break;
      }
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace hm
