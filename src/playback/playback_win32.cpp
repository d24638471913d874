#include "playback/playback_win32.h"

namespace hm {

// Placeholders until the search and controller dialogs land.
INT_PTR CALLBACK searchDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK controllerDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace hm
