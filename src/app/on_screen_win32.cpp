/*
 * Lists the desktop's monitors and hands them, with the window's rectangle, to findablePosition,
 * moving the window only when that asks for it.
 */
#include "app/on_screen_win32.h"

namespace hm {
namespace {

ScreenRect fromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  // TRUE goes on with the enumeration, so one unreadable monitor is merely left out.
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto& monitors = *reinterpret_cast<std::vector<MonitorArea>*>(list);
  const MonitorArea area = {fromRect(info.rcMonitor), fromRect(info.rcWork)};
  // findablePosition settles equal distances in favour of the first entry, hence the primary goes
  // in front.
  if (info.dwFlags & MONITORINFOF_PRIMARY)
    monitors.insert(monitors.begin(), area);
  else
    monitors.push_back(area);
  return TRUE;
}

}  // namespace

std::vector<MonitorArea> desktopMonitors() {
  std::vector<MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

void keepWindowFindable(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r)) return;
  const FindablePosition p = findablePosition(fromRect(r), desktopMonitors());
  if (p.moved)
    SetWindowPos(window, nullptr, p.left, p.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace hm
