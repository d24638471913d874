#include "app/on_screen.h"

#include <algorithm>

namespace hm {
namespace {

// 64-bit, so that coordinates far out (any int32 from winloc.dat) cannot overflow.
using Wide = int64_t;

bool empty(const ScreenRect& r) { return Wide(r.right) <= r.left || Wide(r.bottom) <= r.top; }

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return std::max<Wide>(a.left, b.left) < std::min<Wide>(a.right, b.right) &&
         std::max<Wide>(a.top, b.top) < std::min<Wide>(a.bottom, b.bottom);
}

// The gap between two ranges on one axis; 0 when they touch or overlap.
Wide gap(Wide lowA, Wide highA, Wide lowB, Wide highB) {
  if (highA <= lowB) return lowB - highA;
  if (highB <= lowA) return lowA - highB;
  return 0;
}

// Squared distance between the rectangles, in double: the squares of 64-bit gaps overflow.
double distance(const ScreenRect& a, const ScreenRect& b) {
  const double dx = double(gap(a.left, a.right, b.left, b.right));
  const double dy = double(gap(a.top, a.bottom, b.top, b.bottom));
  return dx * dx + dy * dy;
}

// The start of a range of `size` that lies as far inside [low, high) as it can, starting at
// `start` when it already does.
Wide inside(Wide start, Wide size, Wide low, Wide high) {
  if (start + size > high) start = high - size;
  if (start < low) start = low;
  return start;
}

}  // namespace

FindablePosition findablePosition(const ScreenRect& window,
                                  const std::vector<MonitorArea>& monitors) {
  FindablePosition out;
  out.left = window.left;
  out.top = window.top;
  if (monitors.empty() || empty(window)) return out;
  for (const MonitorArea& m : monitors)
    if (overlaps(window, m.monitor)) return out;

  // The first of equally near monitors wins; the caller lists the primary one first.
  const MonitorArea* nearest = &monitors.front();
  double best = distance(window, nearest->monitor);
  for (const MonitorArea& m : monitors) {
    const double d = distance(window, m.monitor);
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  const ScreenRect& work = empty(nearest->work) ? nearest->monitor : nearest->work;
  const Wide width = Wide(window.right) - window.left;
  const Wide height = Wide(window.bottom) - window.top;
  out.left = int32_t(inside(window.left, width, work.left, work.right));
  out.top = int32_t(inside(window.top, height, work.top, work.bottom));
  out.moved = out.left != window.left || out.top != window.top;
  return out;
}

}  // namespace hm
