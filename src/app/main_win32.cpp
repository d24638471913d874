// Entry point: single instance, settings, the main window and the message loop.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "app/audio_warmup_win32.h"
#include "app/dialog_keys_win32.h"
#include "app/dll_search_win32.h"
#include "app/on_screen_win32.h"
#include "app/setup_win32.h"
#include "app/start_files.h"
#include "app/window_win32.h"
#include "base/dpi_win32.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "display/display_win32.h"

namespace hm {
extern bool setupFailed;
}

namespace {

// The program keeps its files beside its executable, whatever folder it was started in; the
// folder is entered by its wide path, so it may be one that CP932 cannot name. False when it
// could not be entered; `path` is then the folder as far as it is known.
bool enterProgramFolder(std::wstring& path) {
  constexpr DWORD kCapacity = 32768;  // the longest path the system has
  path.assign(kCapacity, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, &path[0], kCapacity);
  if (n == 0 || n >= kCapacity) {
    path.clear();
    return false;
  }
  path.resize(n);
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return false;
  path.resize(slash);
  // A drive's root keeps its backslash.
  if (path.size() == 2 && path[1] == L':') path += L'\\';
  return SetCurrentDirectoryW(path.c_str()) != 0;
}

// The start cannot go on in the folder it was started from (System32 for the Run value, the
// profile for a shortcut): it would read, remove and create files there.
void reportProgramFolderNotEntered(const std::wstring& folder) {
  const std::wstring format = hm::wide(hm::texts::kProgramFolderNotEntered);
  std::wstring text = format;
  const std::size_t at = format.find(L"%s");
  if (at != std::wstring::npos) text = format.substr(0, at) + folder + format.substr(at + 2);
  MessageBoxW(nullptr, text.c_str(), hm::wide(hm::texts::kCaptionError).c_str(),
              MB_OK | MB_ICONERROR);
}

void releaseMutex(HANDLE mutex) {
  if (!mutex) return;
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

int run(HINSTANCE instance) {
  using namespace hm;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, wide(texts::kMutexName).c_str());
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return 0;
  }
  std::wstring programFolder;
  if (!enterProgramFolder(programFolder)) {
    reportProgramFolderNotEntered(programFolder);
    releaseMutex(mutex);
    return -1;
  }
  installWin32Ports();
  const AudioWarmup audioWarmup;
  connectPlaybackListeners();

  if (!registerMainWindowClass(instance)) {
    messageBox(nullptr, texts::kClassNotRegistered, texts::kProgramTitle, MB_OK | MB_ICONERROR);
    releaseMutex(mutex);
    return 0;
  }
  appInstance = instance;
  tidyProgramFolder();
  readPlacement();
  if (readSettings() == SettingsLoad::Failed) {
    UnregisterClassW(wide(texts::kWindowClass).c_str(), instance);
    releaseMutex(mutex);
    return -1;
  }

  // winloc.dat is in 96-DPI units: the window is created at the system's scale, and placed
  // again below when it came onto a display of another.
  const int createdDpi = systemDpi();
  const RECT place = placementRect(savedPlacement, createdDpi);
  HWND window = CreateWindowExW(windowExStyle, wide(texts::kWindowClass).c_str(),
                                wide(texts::kProgramTitle).c_str(),
                                WS_OVERLAPPED | WS_SYSMENU | WS_THICKFRAME, place.left,
                                place.top, place.right, place.bottom, nullptr, nullptr, instance,
                                nullptr);
  if (!window || !IsWindow(window)) {
    if (!setupFailed)
      messageBox(nullptr, texts::kWindowNotCreated, texts::kProgramTitle, MB_OK | MB_ICONERROR);
    UnregisterClassW(wide(texts::kWindowClass).c_str(), instance);
    releaseMutex(mutex);
    return 0;
  }
  if (windowDpi(window) != createdDpi) {
    applySavedPlacement(window, skinBitmap != nullptr);
    rescaleSkin(window, windowDpi(window));
    keepWindowFindable(window);
  }
  ShowWindow(window, settings.showWindowAtStart ? SW_SHOW : SW_HIDE);
  UpdateWindow(window);
  DragAcceptFiles(window, TRUE);
  installDialogKeys();

  MSG msg;
  int exitCode = 0;
  for (;;) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      exitCode = int(msg.wParam);
      break;
    }
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  removeDialogKeys();
  UnregisterClassW(wide(texts::kWindowClass).c_str(), instance);
  releaseMutex(mutex);
  return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hm::limitDllSearchToSystem();
  return run(instance);
}
