// The folder manager dialog (111) and the file dialogs of its folder-set files.
#pragma once

#include <windows.h>

namespace hm {

// The index of the entry whose text edit box 1051 (1052) shows, or -1.
extern int shownEnabledIndex;
extern int shownDisabledIndex;

// The common open and save dialogs for *.qrv. `path` is a 256-byte buffer holding the initial
// name on entry and the chosen full name on a true result. False when cancelled, and also when
// the chosen name does not fit `path` (after the message saying the file cannot be opened).
bool chooseFolderSetToOpen(HWND owner, char* path);
bool chooseFolderSetToSave(HWND owner, char* path);

}  // namespace hm
