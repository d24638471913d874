// Shared Win32 helpers of every subsystem's shell side.
#include "base/shell_win32.h"

#include <shellapi.h>

#include "base/texts.h"

namespace hm {

HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;

bool creditsShown = false;
bool mainDialogFree = true;
bool controllerDialogFree = true;
bool volumeDialogFree = true;
int restartNeeded = 0;

void promptRestart(HWND owner) {
  if (MessageBoxA(owner, texts::kRestartQuestion, texts::kCaptionRestart,
                  MB_YESNO | MB_ICONQUESTION) == IDYES)
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
}

int openWithShell(const char* file) {
  HINSTANCE result = ShellExecuteA(nullptr, "open", file, nullptr, nullptr, SW_SHOW);
  const INT_PTR code = reinterpret_cast<INT_PTR>(result);
  if (code > 32) return 0;
  // The shell does not always set the thread's error; its own code then tells the failure.
  const DWORD error = GetLastError();
  return error != 0 ? int(error) : int(code != 0 ? code : ERROR_FILE_NOT_FOUND);
}

}  // namespace hm
