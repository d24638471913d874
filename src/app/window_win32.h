// The main window: its procedure, class, placement commands and the window-only state.
#pragma once

#include <windows.h>

#include "base/settings.h"

namespace hm {

extern bool dragging;
extern POINT dragOffset;
extern unsigned creditsTicks;
extern bool menuTracking;
extern bool inSizeMove;

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window class; false on failure.
bool registerMainWindowClass(HINSTANCE instance);

void toggleWindow(HWND window);

// The placement `p` (96-DPI units) as x, y, width and height (in the fields left, top, right
// and bottom) in pixels of a display of `dpi`.
RECT placementRect(const Placement& p, int dpi);
// Moves `window` to savedPlacement at the scale of its display, keeping its size when
// `keepSize` (a skin gives the size).
void applySavedPlacement(HWND window, bool keepSize);

// Placement commands 203 and 214.
void savePlacement();
void restorePlacement();

}  // namespace hm
