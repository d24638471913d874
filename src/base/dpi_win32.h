// The DPI of a window's display and the system's sizes at it. Windows 10 tells each window
// its display's DPI; before it every window has the system's.
#pragma once

#include <windows.h>

namespace hm {

// The DPI of the display `window` is on (the system's when the system cannot tell).
int windowDpi(HWND window);
// The DPI of the system's main display.
int systemDpi();
// GetSystemMetrics(index) as a display of `dpi` has it (the system's own before Windows 10).
int systemMetricForDpi(int index, int dpi);

}  // namespace hm
