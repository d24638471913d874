// Keeps the main window where it can be found: a winloc.dat written with another screen layout
// (a monitor that is gone) can place the window where no monitor shows it.
#pragma once

#include <cstdint>
#include <vector>

namespace hm {

// Screen coordinates; right and bottom are outside the rectangle.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct MonitorArea {
  ScreenRect monitor;  // the whole monitor
  ScreenRect work;     // the part that task bars leave free
};

// Where the window's top-left corner belongs. A window that shows at least one pixel on a
// monitor stays exactly where it is; one that shows none goes onto the work area of the monitor
// nearest to it, at the same size, as far inside it as the size allows (a window larger than the
// work area keeps its top-left corner on it). Without monitors, or for an empty rectangle, the
// window stays.
struct FindablePosition {
  bool moved = false;
  int32_t left = 0;
  int32_t top = 0;
};
FindablePosition findablePosition(const ScreenRect& window,
                                  const std::vector<MonitorArea>& monitors);

}  // namespace hm
