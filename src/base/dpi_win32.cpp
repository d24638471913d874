/*
 * Finds DPI values and system sizes, using the per-window functions where user32 has them and
 * system-wide values otherwise.
 */
#include "base/dpi_win32.h"

#include "base/display_scale.h"

namespace hm {

namespace {

// Functions of Windows 10's user32, looked up so that the program still starts on Windows 7.
template <typename F>
F user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

}  // namespace

int systemDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return kDesignDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

int windowDpi(HWND window) {
  // Looked up once, on the first call, and kept; null on a system without the function.
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (window && getDpiForWindow) {
    const UINT dpi = getDpiForWindow(window);
    // 0 means that the handle is not a valid window, so the system's DPI is used.
    if (dpi > 0) return int(dpi);
  }
  return systemDpi();
}

int systemMetricForDpi(int index, int dpi) {
  static const auto forDpi = user32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (forDpi && dpi > 0) return forDpi(index, UINT(dpi));
  return GetSystemMetrics(index);
}

}  // namespace hm
