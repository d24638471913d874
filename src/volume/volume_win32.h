// volume/: the mixer's master volume and mute, the per-file volume table, the volume dialog.
//
// Master volume commands of the main window and the volume dialog.
#pragma once

#include <windows.h>

#include "volume/file_volume.h"
#include "volume/master_volume.h"

namespace hm {

INT_PTR CALLBACK volumeDialogProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace hm
