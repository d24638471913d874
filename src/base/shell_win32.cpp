// Shared Win32 helpers of every subsystem's shell side.
#include "base/shell_win32.h"

#include <shellapi.h>

#include "base/texts.h"
#include "base/wide_win32.h"
#include "resources/ids.h"

namespace hm {

HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;

bool creditsShown = false;
bool mainDialogFree = true;
bool controllerDialogFree = true;
bool volumeDialogFree = true;
int restartNeeded = 0;

void promptRestart(HWND owner) {
  if (messageBox(owner, texts::kRestartQuestion, texts::kCaptionRestart,
                 MB_YESNO | MB_ICONQUESTION) == IDYES)
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
}

void showProgramIcon(HWND window) {
  // Loaded once for the whole run, so that opening a dialog again costs no new handles.
  static const HICON small = HICON(LoadImageW(appInstance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
  static const HICON large = HICON(LoadImageW(appInstance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), 0));
  SendMessageW(window, WM_SETICON, ICON_SMALL, LPARAM(small));
  SendMessageW(window, WM_SETICON, ICON_BIG, LPARAM(large));
}

int openWithShell(const char* file) {
  HINSTANCE result = ShellExecuteW(nullptr, L"open", wide(file).c_str(), nullptr, nullptr, SW_SHOW);
  const INT_PTR code = reinterpret_cast<INT_PTR>(result);
  if (code > 32) return 0;
  // The shell does not always set the thread's error; its own code then tells the failure.
  const DWORD error = GetLastError();
  return error != 0 ? int(error) : int(code != 0 ? code : ERROR_FILE_NOT_FOUND);
}

}  // namespace hm
