// A winloc.dat from another screen layout: a window that no monitor shows comes back onto the
// screen at start and at "restore placement", at its own size; one that shows a pixel stays.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

MONITORINFO primaryMonitor() {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info;
}

std::string placement(LONG left, LONG top, LONG right, LONG bottom) {
  return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
         std::to_string(bottom) + ",";
}

bool windowAt(HWND window, LONG left, LONG top, LONG width, LONG height, RECT& r) {
  return waitUntil([&] {
    GetWindowRect(window, &r);
    return r.left == left && r.top == top && r.right - r.left == width &&
           r.bottom - r.top == height;
  });
}

class OnScreen : public testing::Test {
 protected:
  void SetUp() override {
    folder.prepareWithMusic(musicFixtureDir());
    screen = primaryMonitor();
  }
  ProgramFolder folder;
  MONITORINFO screen;
};

TEST_F(OnScreen, LostWindowComesBackAtStartAndAtRestore) {
  // Far right of and below every monitor, as a second monitor that is gone would leave it.
  const std::string saved = placement(5000, 4000, 5220, 4090);
  folder.write("winloc.dat", saved);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  const LONG left = screen.rcWork.right - 220, top = screen.rcWork.bottom - 90;
  RECT r;
  EXPECT_TRUE(windowAt(window, left, top, 220, 90, r))
      << r.left << "," << r.top << "," << r.right << "," << r.bottom;

  // Moved elsewhere, then "restore placement": the saved place is off screen again.
  SetWindowPos(window, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(windowAt(window, 40, 50, 220, 90, r));
  PostMessageA(window, WM_COMMAND, CMD_RESTORE_PLACEMENT, 0);
  EXPECT_TRUE(windowAt(window, left, top, 220, 90, r))
      << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  // What the user saved stays as it was.
  EXPECT_EQ(folder.read("winloc.dat"), saved);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(OnScreen, WindowShowingOnePixelStaysWhereItIs) {
  struct Case {
    LONG left, top;
  } cases[] = {
      {screen.rcMonitor.right - 1, screen.rcMonitor.bottom - 1},
      {screen.rcMonitor.left - 199, screen.rcMonitor.top - 79},
  };
  for (const Case& c : cases) {
    folder.write("winloc.dat", placement(c.left, c.top, c.left + 200, c.top + 80));
    Player player(folder);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    // Restoring puts it back exactly there too.
    SetWindowPos(window, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(windowAt(window, 40, 50, 200, 80, r));
    PostMessageA(window, WM_COMMAND, CMD_RESTORE_PLACEMENT, 0);
    EXPECT_TRUE(windowAt(window, c.left, c.top, 200, 80, r))
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.waitForExit(), 0u);
  }
}

}  // namespace
}  // namespace e2e
