// The media keys on the main window: global hotkeys 1100..1103 and WM_APPCOMMAND.
#pragma once

#include <windows.h>

#include "app/media_keys.h"

namespace hm {

// Registers the four keys without modifiers; a key another program holds is left out silently.
void registerMediaKeys(HWND window);
void unregisterMediaKeys(HWND window);

// WM_HOTKEY: true when `wParam` was a media key's id (and its action ran).
bool onMediaHotKey(HWND window, WPARAM wParam);
// WM_APPCOMMAND: TRUE for the four media commands; the rest goes on to DefWindowProcA.
LRESULT onAppCommand(HWND window, WPARAM wParam, LPARAM lParam);

void runMediaAction(HWND window, MediaAction action);

}  // namespace hm
