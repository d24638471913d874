// Brings the main window back onto a monitor when none shows a pixel of it.
#pragma once

#include <windows.h>

#include <vector>

#include "app/on_screen.h"

namespace hm {

// The monitors of the desktop now, the primary one first.
std::vector<MonitorArea> desktopMonitors();

// Moves `window` onto the nearest monitor's work area, keeping its size, when not one pixel of
// it lies on a monitor; leaves it exactly where it is otherwise. At start and after command 214.
void keepWindowFindable(HWND window);

}  // namespace hm
