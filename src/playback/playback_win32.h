// playback/: track start, selection and transport, search, the music controller and the
// intro-play dialog.
//
// Track selection and transport, as the main window calls them.
#pragma once

#include <windows.h>

#include "playback/track_start.h"
#include "playback/transport.h"

namespace hm {

INT_PTR CALLBACK searchDialogProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK controllerDialogProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK introDialogProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace hm
