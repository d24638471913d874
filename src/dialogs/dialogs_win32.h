// dialogs/: preferences, colour picker, folder manager with folder-set files, about box.
//
// Dialog procedures of the settings and folder dialogs.
#pragma once

#include <windows.h>

namespace hm {

INT_PTR CALLBACK preferencesDialogProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK aboutDialogProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK folderManagerDialogProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace hm
