#include "playback/intro_play.h"
#include "playback/playback_win32.h"

namespace hm {

// Placeholder until the intro-play dialog lands.
INT_PTR CALLBACK introDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace hm
