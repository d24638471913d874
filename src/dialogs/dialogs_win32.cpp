#include "dialogs/dialogs_win32.h"

namespace hm {

// Placeholders until these dialogs land; their resources do not exist yet either.
INT_PTR CALLBACK aboutDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace hm
