// app/: the composition of the program — entry point, window procedure, set-up and tear-down,
// tray, menus, hotkeys and placement. Nothing below includes it.
//
// Player set-up and tear-down, run from WM_CREATE and WM_DESTROY of the main window.
#pragma once

#include <windows.h>

#include <cstdint>

namespace hm {

extern bool setupDone;
extern uint16_t defaultVolume;
// True once defaultVolume holds a value of the mixer or of the volume dialog's default button.
extern bool defaultVolumeRead;
extern UINT_PTR mainTimer;

// Plugs the tray, the menu and the status panel into what playback reports.
void connectPlaybackListeners();

bool playerSetup(HWND window);
void playerTeardown(HWND window);
// The question after a failed set-up; deletes the settings files on Yes.
void offerReset(HWND window);

}  // namespace hm
