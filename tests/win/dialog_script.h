// Runs a dialog of the program's resources modally on this thread and drives it from inside its
// own message loop: `script` runs once with the dialog's handle as soon as the dialog shows.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "base/shell_win32.h"

namespace wintest {

class DialogRunner {
 public:
  // Left open by the script on purpose: messages it posted (keys) are to end the dialog.
  static constexpr int kLeaveOpen = -1;

  // Runs resource `resource` with `procedure`; a script that leaves the dialog open has it ended
  // by `closeCommand` (or WM_CLOSE when 0), so that the call always returns. With kLeaveOpen the
  // dialog is closed only by a safety net after 5 s, and `leftOpen()` then tells so.
  static INT_PTR run(int resource, DLGPROC procedure, std::function<void(HWND)> script,
                     int closeCommand = 0, HWND owner = nullptr) {
    DialogRunner& r = instance();
    r.script_ = std::move(script);
    r.closeCommand_ = closeCommand;
    r.ticks_ = 0;
    r.leftOpen_ = false;
    r.dialog_ = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, onTimer);
    const INT_PTR result =
        DialogBoxParamA(hm::appInstance, MAKEINTRESOURCEA(resource), owner, procedure, 0);
    KillTimer(nullptr, timer);
    r.script_ = nullptr;
    return result;
  }
  static bool leftOpen() { return instance().leftOpen_; }

 private:
  static DialogRunner& instance() {
    static DialogRunner r;
    return r;
  }
  static BOOL CALLBACK findDialog(HWND w, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(w)) {
      *reinterpret_cast<HWND*>(found) = w;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD) {
    DialogRunner& r = instance();
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
    if (r.dialog_) {  // waiting for the posted messages to end the dialog
      if (++r.ticks_ > 500) {
        KillTimer(nullptr, id);
        r.leftOpen_ = true;
        PostMessageA(r.dialog_, WM_CLOSE, 0, 0);
      }
    } else if (dialog && r.script_) {
      auto script = std::move(r.script_);
      r.script_ = nullptr;
      script(dialog);
      if (r.closeCommand_ == kLeaveOpen) {
        r.dialog_ = dialog;
        r.ticks_ = 0;
        return;
      }
      KillTimer(nullptr, id);
      if (IsWindow(dialog)) {
        if (r.closeCommand_) PostMessageA(dialog, WM_COMMAND, WPARAM(r.closeCommand_), 0);
        else PostMessageA(dialog, WM_CLOSE, 0, 0);
      }
    } else if (++r.ticks_ > 500) {  // about 5 s without a dialog
      KillTimer(nullptr, id);
      ADD_FAILURE() << "the dialog did not appear";
    }
  }
  std::function<void(HWND)> script_;
  int closeCommand_ = 0;
  int ticks_ = 0;
  bool leftOpen_ = false;
  HWND dialog_ = nullptr;
};

// The rectangle of control `id` in the dialog's client coordinates.
inline RECT controlRect(HWND dialog, int id) {
  RECT r = {};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A rectangle of dialog units in pixels of this dialog, as the dialog manager places a control:
// position and size are converted each on its own.
inline RECT dialogUnits(HWND dialog, int x, int y, int width, int height) {
  RECT r = {x, y, width, height};
  MapDialogRect(dialog, &r);
  return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

inline std::string itemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

}  // namespace wintest
