#include "app/dialog_keys_win32.h"

#include <windows.h>

#include <cwchar>

namespace hm {
namespace {

HHOOK dialogKeysHook = nullptr;
bool routing = false;  // the dialog manager calls the filter again from the routed message

bool isDialog(HWND window) {
  wchar_t name[8] = {};
  return GetClassNameW(window, name, 8) > 0 && std::wcscmp(name, L"#32770") == 0;
}

// Keys and Alt mnemonics only: typed characters (WM_CHAR) carry text whose form depends on how
// the loop fetched them, so they stay with the loop, which dispatches them to the focused control.
bool isNavigationKey(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP || message == WM_SYSCHAR;
}

// Every dialog loop offers each message here first (MSGF_DIALOGBOX). A key typed in another
// dialog than the loop's own is given to that dialog's manager, exactly as its own loop would.
LRESULT CALLBACK dialogKeysFilter(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = reinterpret_cast<MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && !routing && msg && msg->hwnd && isNavigationKey(msg->message)) {
    HWND dialog = GetAncestor(msg->hwnd, GA_ROOT);
    if (dialog && isDialog(dialog) && IsWindowEnabled(dialog)) {
      routing = true;
      // The loops take their messages in the wide form.
      const BOOL handled = IsDialogMessageW(dialog, msg);
      routing = false;
      if (handled) return TRUE;
    }
  }
  return CallNextHookEx(dialogKeysHook, code, wParam, lParam);
}

}  // namespace

void installDialogKeys() {
  if (!dialogKeysHook)
    dialogKeysHook =
        SetWindowsHookExW(WH_MSGFILTER, dialogKeysFilter, nullptr, GetCurrentThreadId());
}

void removeDialogKeys() {
  if (dialogKeysHook) UnhookWindowsHookEx(dialogKeysHook);
  dialogKeysHook = nullptr;
}

}  // namespace hm
