#include "dialogs/dialogs_win32.h"

namespace hm {

// Placeholders until these dialogs land; their resources do not exist yet either.
INT_PTR CALLBACK preferencesDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK folderManagerDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace hm
