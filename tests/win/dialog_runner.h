// Runs one of the program's dialogs modally in the test process and drives it from inside its
// own message loop: a list of steps, or one script, tried on a 10 ms thread timer.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/shell_win32.h"

namespace wintest {

// A step returns false while what it waits for has not happened yet; it is then tried again.
using DialogStep = std::function<bool(HWND dialog)>;

// The closing of runDialog once every step has come true: 0 sends WM_CLOSE, another id that
// WM_COMMAND, and kLeaveOpen nothing: messages the steps posted (keys) are to end the dialog,
// and dialogLeftOpen() tells when they did not within the timeout.
inline constexpr int kLeaveOpen = -1;

namespace dialogrun {
inline DLGPROC inner = nullptr;
inline HWND dialog = nullptr;
inline std::vector<DialogStep> steps;
inline size_t next = 0;
inline DWORD begin = 0;
inline DWORD timeoutMs = 0;
inline int closing = 0;
inline bool inStep = false;    // a step may pump messages: its own ticks must not run it again
inline bool closed = false;    // the closing message has been posted
inline bool leftOpen = false;
inline std::vector<int> commands;  // the WM_COMMAND ids the dialog received

inline INT_PTR CALLBACK wrapper(HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) dialog = d;
  if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
  return inner(d, message, wParam, lParam);
}

inline void close(int how) {
  closed = true;
  begin = GetTickCount();
  if (!IsWindow(dialog)) return;
  if (how > 0) PostMessageA(dialog, WM_COMMAND, WPARAM(how), 0);
  else PostMessageA(dialog, WM_CLOSE, 0, 0);
}

inline void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (inStep || !dialog || !IsWindow(dialog)) return;
  auto late = [] { return GetTickCount() - begin > timeoutMs; };
  if (closed) {
    // A closing that did not end the dialog is followed by WM_CLOSE, so the test returns.
    if (late()) close(0);
    return;
  }
  // A step sees the dialog once it shows, not in a message loop of its WM_INITDIALOG.
  if (next < steps.size() && IsWindowVisible(dialog)) {
    inStep = true;
    const bool cameTrue = steps[next](dialog);
    inStep = false;
    if (cameTrue && ++next == steps.size()) begin = GetTickCount();  // kLeaveOpen waits anew
    if (!IsWindow(dialog)) return;
  }
  if (next == steps.size() && closing != kLeaveOpen) return close(closing);
  if (!late()) return;
  if (next < steps.size()) ADD_FAILURE() << "step " << next << " did not come true";
  else leftOpen = true;
  next = steps.size();
  close(0);
}
}  // namespace dialogrun

// Runs dialog `resource` with `procedure` and `owner` until it ends, trying the steps in turn from
// inside its message loop, one try per pass of a 10 ms thread timer; returns the dialog's result.
inline INT_PTR runDialog(int resource, DLGPROC procedure, HWND owner,
                         std::vector<DialogStep> steps, DWORD timeoutMs = 10000,
                         int closing = 0) {
  using namespace dialogrun;
  inner = procedure;
  dialog = nullptr;
  commands.clear();
  dialogrun::steps = std::move(steps);
  next = 0;
  begin = GetTickCount();
  dialogrun::timeoutMs = timeoutMs;
  dialogrun::closing = closing;
  inStep = closed = leftOpen = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, onTimer);
  const INT_PTR result =
      DialogBoxParamA(hm::appInstance, MAKEINTRESOURCEA(resource), owner, wrapper, 0);
  KillTimer(nullptr, timer);
  if (next < dialogrun::steps.size()) ADD_FAILURE() << "the dialog ended before step " << next;
  dialogrun::steps.clear();
  return result;
}

// runDialog with one step that runs `script` once; the dialog is then ended by `closing`.
inline INT_PTR runDialogScript(int resource, DLGPROC procedure,
                               std::function<void(HWND)> script, int closing = 0,
                               HWND owner = nullptr) {
  return runDialog(resource, procedure, owner,
                   {[&script](HWND d) {
                     script(d);
                     return true;
                   }},
                   closing == kLeaveOpen ? 5000 : 10000, closing);
}

// The last runDialog with kLeaveOpen was closed by the timeout, not by what its steps posted.
inline bool dialogLeftOpen() { return dialogrun::leftOpen; }

// Dispatches messages until `condition` holds or `timeoutMs` have passed.
template <typename F>
bool pumpUntil(F condition, DWORD timeoutMs) {
  const DWORD begin = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (condition()) return true;
    if (GetTickCount() - begin > timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// The dialog-unit rectangle `width` x `height` in pixels of `dialog`.
inline SIZE dialogUnits(HWND dialog, int width, int height) {
  RECT r = {0, 0, width, height};
  MapDialogRect(dialog, &r);
  return {r.right, r.bottom};
}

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
