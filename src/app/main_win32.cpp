// Entry point: single instance, settings, the main window and the message loop.
#include <windows.h>
#include <shellapi.h>

#include "app/audio_warmup_win32.h"
#include "app/dialog_keys_win32.h"
#include "app/dll_search_win32.h"
#include "app/setup_win32.h"
#include "app/start_files.h"
#include "app/window_win32.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"

namespace hm {
extern bool setupFailed;
}

namespace {

// The program keeps its files beside its executable, whatever folder it was started in.
void enterProgramFolder() {
  char path[MAX_PATH * 2];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path) return;
  char* slash = nullptr;
  for (char* p = path; *p; p = CharNextA(p))
    if (*p == '\\' || *p == '/') slash = p;
  if (!slash) return;
  *slash = '\0';
  SetCurrentDirectoryA(path);
}

void releaseMutex(HANDLE mutex) {
  if (!mutex) return;
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

int run(HINSTANCE instance) {
  using namespace hm;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, texts::kMutexName);
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return 0;
  }
  installWin32Ports();
  const AudioWarmup audioWarmup;
  connectPlaybackListeners();
  enterProgramFolder();

  if (!registerMainWindowClass(instance)) {
    MessageBoxA(nullptr, texts::kClassNotRegistered, texts::kProgramTitle, MB_OK | MB_ICONERROR);
    releaseMutex(mutex);
    return 0;
  }
  appInstance = instance;
  tidyProgramFolder();
  readPlacement();
  if (readSettings() == SettingsLoad::Failed) {
    UnregisterClassA(texts::kWindowClass, instance);
    releaseMutex(mutex);
    return -1;
  }

  HWND window = CreateWindowExA(windowExStyle, texts::kWindowClass, texts::kProgramTitle,
                                WS_OVERLAPPED | WS_SYSMENU | WS_THICKFRAME, savedPlacement.left,
                                savedPlacement.top, savedPlacement.width, savedPlacement.height,
                                nullptr, nullptr, instance, nullptr);
  if (!window || !IsWindow(window)) {
    if (!setupFailed)
      MessageBoxA(nullptr, texts::kWindowNotCreated, texts::kProgramTitle, MB_OK | MB_ICONERROR);
    UnregisterClassA(texts::kWindowClass, instance);
    releaseMutex(mutex);
    return 0;
  }
  ShowWindow(window, settings.showWindowAtStart ? SW_SHOW : SW_HIDE);
  UpdateWindow(window);
  DragAcceptFiles(window, TRUE);
  installDialogKeys();

  MSG msg;
  int exitCode = 0;
  for (;;) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      exitCode = int(msg.wParam);
      break;
    }
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  removeDialogKeys();
  UnregisterClassA(texts::kWindowClass, instance);
  releaseMutex(mutex);
  return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hm::limitDllSearchToSystem();
  return run(instance);
}
