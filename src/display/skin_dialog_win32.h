// The skin settings dialog (114): the skin picture and where the status text goes on it.
#pragma once

#include <windows.h>

#include <string>

namespace hm {

// Dialog procedure of resource 114; the preferences dialog opens it modally as its owner.
INT_PTR CALLBACK skinDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The open dialog for the skin picture. `name` brings the proposed name and receives the chosen
// full path; false when the user cancels, and `name` is then unchanged.
bool chooseSkinBitmap(HWND owner, std::string& name);

}  // namespace hm
