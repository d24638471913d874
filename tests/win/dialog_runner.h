// Runs one of the program's dialogs modally in the test process and drives it from inside its
// own message loop, one step per pass of a 10 ms thread timer.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "base/shell_win32.h"

namespace wintest {

// A step returns false while what it waits for has not happened yet; it is then tried again.
using DialogStep = std::function<bool(HWND dialog)>;

namespace dialogrun {
inline DLGPROC inner = nullptr;
inline HWND dialog = nullptr;
inline std::vector<DialogStep> steps;
inline size_t next = 0;
inline DWORD begin = 0;
inline DWORD timeoutMs = 0;
inline std::vector<int> commands;  // the WM_COMMAND ids the dialog received

inline INT_PTR CALLBACK wrapper(HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) dialog = d;
  if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
  return inner(d, message, wParam, lParam);
}

inline void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!dialog || !IsWindow(dialog)) return;
  if (next < steps.size()) {
    if (steps[next](dialog)) ++next;
  }
  if (next >= steps.size() || GetTickCount() - begin > timeoutMs) {
    if (next < steps.size()) ADD_FAILURE() << "step " << next << " did not come true";
    // A dialog that the steps left open is closed, so that the test always returns.
    next = steps.size();
    if (IsWindow(dialog)) PostMessageA(dialog, WM_CLOSE, 0, 0);
  }
}
}  // namespace dialogrun

// Runs dialog `resource` with `procedure` and `owner` until it ends; returns its result.
inline INT_PTR runDialog(int resource, DLGPROC procedure, HWND owner,
                         std::vector<DialogStep> steps, DWORD timeoutMs = 10000) {
  using namespace dialogrun;
  inner = procedure;
  dialog = nullptr;
  commands.clear();
  dialogrun::steps = std::move(steps);
  next = 0;
  begin = GetTickCount();
  dialogrun::timeoutMs = timeoutMs;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, onTimer);
  const INT_PTR result =
      DialogBoxParamA(hm::appInstance, MAKEINTRESOURCEA(resource), owner, wrapper, 0);
  KillTimer(nullptr, timer);
  if (next < dialogrun::steps.size()) ADD_FAILURE() << "the dialog ended before step " << next;
  dialogrun::steps.clear();
  return result;
}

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

}  // namespace wintest
