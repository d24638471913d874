#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/on_screen.h"

namespace {

using hm::MonitorArea;
using hm::ScreenRect;

// One 1024 × 768 monitor with a task bar of 40 pixels at the bottom.
const MonitorArea kSingle = {{0, 0, 1024, 768}, {0, 0, 1024, 728}};
// A second monitor right of the first, 1280 × 1024, its top 100 pixels higher, task bar on top.
const MonitorArea kRight = {{1024, -100, 2304, 924}, {1024, -70, 2304, 924}};
// A third one left of the primary and lower.
const MonitorArea kLeft = {{-800, 200, 0, 800}, {-800, 200, 0, 800}};

const MonitorArea kSmallA = {{0, 0, 100, 100}, {0, 0, 100, 100}};
const MonitorArea kSmallB = {{300, 0, 400, 100}, {300, 0, 400, 100}};

ScreenRect at(int32_t left, int32_t top, int32_t width = 200, int32_t height = 80) {
  return {left, top, left + width, top + height};
}

TEST(OnScreen, WindowsThatShowAPixelStayAndLostOnesComeBack) {
  struct Case {
    const char* what;
    ScreenRect window;
    std::vector<MonitorArea> monitors;
    bool moved;
    int32_t left, top;
  } cases[] = {
      {"inside", at(100, 100), {kSingle}, false, 100, 100},
      {"half off the left edge", at(-150, 20), {kSingle}, false, -150, 20},
      {"one pixel at the bottom-right corner", at(1023, 767), {kSingle}, false, 1023, 767},
      {"one pixel at the top-left corner", at(-199, -79), {kSingle}, false, -199, -79},
      {"on the task bar only", at(300, 730), {kSingle}, false, 300, 730},
      {"touching the right edge", at(1024, 0), {kSingle}, true, 824, 0},
      {"touching the bottom edge", at(10, 768), {kSingle}, true, 10, 648},
      {"far right and below", at(5000, 5000), {kSingle}, true, 824, 648},
      {"far above and left", at(-3000, -2000), {kSingle}, true, 0, 0},
      {"larger than the work area", at(5000, 10, 1500, 900), {kSingle}, true, 0, 0},
      {"extreme coordinates", {INT_MAX - 300, INT_MIN, INT_MAX, INT_MIN + 80}, {kSingle}, true,
       724, 0},
      // Several monitors: a window on any of them stays.
      {"on the second monitor", at(1500, 800), {kSingle, kRight}, false, 1500, 800},
      {"across both, above the primary", at(950, -90), {kSingle, kRight}, false, 950, -90},
      {"in the gap above the primary", at(200, -90), {kSingle, kRight}, true, 200, 0},
      // Lost: the nearest monitor takes it, onto its work area.
      {"right of the second monitor", at(3000, 500), {kSingle, kRight}, true, 2104, 500},
      {"above the second monitor", at(1100, -400), {kSingle, kRight}, true, 1100, -70},
      {"below the left monitor", at(-700, 900), {kSingle, kRight, kLeft}, true, -700, 720},
      {"left of everything", at(-5000, 0), {kSingle, kRight, kLeft}, true, -800, 200},
      // A monitor that is gone: the window was on a monitor left of the primary.
      {"where a left monitor was", at(-900, 300), {kSingle}, true, 0, 300},
      // Equally near: the first listed (the primary) wins.
      {"between two equally near", at(150, 0, 100, 50), {kSmallA, kSmallB}, true, 0, 0},
      {"between two equally near, listed the other way", at(150, 0, 100, 50), {kSmallB, kSmallA},
       true, 300, 0},
      // Nothing to decide with.
      {"no monitors", at(5000, 5000), {}, false, 5000, 5000},
      {"empty rectangle", {6000, 6000, 6000, 6080}, {kSingle}, false, 6000, 6000},
  };
  for (const Case& c : cases) {
    const hm::FindablePosition p = hm::findablePosition(c.window, c.monitors);
    EXPECT_EQ(p.moved, c.moved) << c.what;
    EXPECT_EQ(p.left, c.left) << c.what;
    EXPECT_EQ(p.top, c.top) << c.what;
  }
}

TEST(OnScreen, AMonitorWithoutWorkAreaIsUsedWhole) {
  const MonitorArea bare = {{0, 0, 800, 600}, {0, 0, 0, 0}};
  const hm::FindablePosition p = hm::findablePosition(at(900, 700), {bare});
  EXPECT_TRUE(p.moved);
  EXPECT_EQ(p.left, 600);
  EXPECT_EQ(p.top, 520);
}

}  // namespace
