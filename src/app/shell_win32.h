// The application frame's Win32 side: the main window, its procedure and the shared operations.
#pragma once

#include <windows.h>

namespace hm {

extern HINSTANCE appInstance;
extern HWND mainWindow;

// Window state of the main window.
extern bool dragging;
extern POINT dragOffset;
extern bool creditsShown;
extern unsigned creditsTicks;
extern bool menuTracking;
extern bool inSizeMove;
extern bool mainDialogFree;
extern bool controllerDialogFree;
extern bool volumeDialogFree;

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window class; false on failure.
bool registerMainWindowClass(HINSTANCE instance);

void toggleWindow(HWND window);
void promptRestart(HWND owner);
int openWithShell(const char* file);

// Placement commands 203 and 214.
void savePlacement();
void restorePlacement();

// Installs the real ports (message boxes, current directory...) for this process.
void installWin32Ports();

}  // namespace hm
