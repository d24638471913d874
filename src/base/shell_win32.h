// Win32 helpers and window state that every subsystem's shell side uses: the instance, the main
// window, the dialog guards, the restart question and opening a file with its program.
#pragma once

#include <windows.h>

namespace hm {

extern HINSTANCE appInstance;
extern HWND mainWindow;

// Shared window state: the credits replace the status text while they are shown.
extern bool creditsShown;
// Dialog guards: one for the dialogs owned by the main window, one each for the two free ones.
extern bool mainDialogFree;
extern bool controllerDialogFree;
extern bool volumeDialogFree;
// A confirmed change needs a new start: cleared when the preferences dialog opens, raised by its
// OK, by the colour picker and by the skin dialog, read at the end of the preferences' OK.
extern int restartNeeded;

// The restart question; "Yes" closes the main window.
void promptRestart(HWND owner);
// Gives a window that stands alone on the taskbar the program's icon, small and large.
void showProgramIcon(HWND window);
// ShellExecute "open"; 0 on success, else an error code.
int openWithShell(const char* file);

// Installs the real ports (message boxes, current directory...) for this process and registers
// the common controls that the dialogs use.
void installWin32Ports();

}  // namespace hm
