// The volume dialog (112): opened without an owner, it keeps the master volume on its slider.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/ports.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "resources/ids.h"
#include "volume/volume_dialog.h"
#include "volume/volume_win32.h"

namespace hm {
namespace {

constexpr UINT kTickMs = 500;

// The timer of the open dialog, as SetTimer gave it; there is at most one dialog.
UINT_PTR volumeTimer = 0;

class DialogView final : public VolumeDialogView {
 public:
  explicit DialogView(HWND dialog) : dialog_(dialog) {}
  WindowHandle window() override { return dialog_; }
  void setSliderRange(int low, int high) override {
    SendDlgItemMessageW(dialog_, IDC_VOLUME_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(low, high));
  }
  void setSliderPosition(int position) override {
    SendDlgItemMessageW(dialog_, IDC_VOLUME_SLIDER, TBM_SETPOS, TRUE, LPARAM(position));
  }
  int sliderPosition() override {
    return int(SendDlgItemMessageW(dialog_, IDC_VOLUME_SLIDER, TBM_GETPOS, 0, 0));
  }
  void setPercentText(int percent) override {
    char text[16], shown[16] = {};
    std::snprintf(text, sizeof text, "%d", percent);
    // Every tick sets the text; an unchanged one is not redrawn.
    getItemText(dialog_, IDC_VOLUME_PERCENT, shown, sizeof shown);
    if (std::strcmp(text, shown) != 0) setItemText(dialog_, IDC_VOLUME_PERCENT, text);
  }
  void setMuteChecked(bool checked) override {
    CheckDlgButton(dialog_, IDC_VOLUME_MUTE, checked ? BST_CHECKED : BST_UNCHECKED);
  }
  bool muteChecked() override {
    return IsDlgButtonChecked(dialog_, IDC_VOLUME_MUTE) == BST_CHECKED;
  }

 private:
  HWND dialog_;
};

void onInit(HWND dialog) {
  showProgramIcon(dialog);
  DialogView view(dialog);
  openVolumeDialog(view);
  volumeTimer = SetTimer(dialog, TIMER_VOLUME_DIALOG, kTickMs, nullptr);
  if (volumeTimer == 0) {
    ports().ui->messageBox(dialog, texts::kTimerFailed, texts::kCaptionError,
                           kMbOk | kMbIconError);
    EndDialog(dialog, 0);
    return;
  }
  SetForegroundWindow(dialog);
}

void close(HWND dialog) {
  if (volumeTimer) KillTimer(dialog, volumeTimer);
  volumeTimer = 0;
  EndDialog(dialog, 0);
}

void onCommand(HWND dialog, int id) {
  if (id == IDC_VOLUME_CLOSE) {
    close(dialog);
    return;
  }
  // Everything else, IDCANCEL (Esc) included, is for the rules; they ignore what they do not know.
  DialogView view(dialog);
  volumeDialogCommand(view, id);
}

}  // namespace

int platformWideMessageBox(WindowHandle owner, const std::u16string& text,
                           const std::string& caption, unsigned style) {
  return MessageBoxW(static_cast<HWND>(owner), reinterpret_cast<const wchar_t*>(text.c_str()),
                     wide(caption).c_str(), style);
}

INT_PTR CALLBACK volumeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: onInit(dialog); return TRUE;
    case WM_TIMER: {
      DialogView view(dialog);
      volumeDialogTick(view);
      return TRUE;
    }
    case WM_VSCROLL: {
      DialogView view(dialog);
      volumeDialogSliderMoved(view);
      return TRUE;
    }
    case WM_COMMAND: onCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_CLOSE: close(dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace hm
