// The main window: its procedure, class, placement commands and the window-only state.
#pragma once

#include <windows.h>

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

// Placement commands 203 and 214.
void savePlacement();
void restorePlacement();

}  // namespace hm
