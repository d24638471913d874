// 96-DPI units and the pixels of a display of another scale.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/display_scale.h"

namespace {

// Halves round away from zero: 1 at 144 DPI is 1.5 and gives 2, and -1 gives -2. A DPI of 0 leaves
// the value as it is, and results beyond the 32-bit range stop at its limits.
TEST(DisplayScale, ScalesToTheNearestPixel) {
  struct Case {
    int value, dpi, pixels;
  } cases[] = {
      {200, 96, 200},   {200, 120, 250},  {200, 144, 300},  {200, 192, 400},
      {41, 120, 51},    {1, 144, 2},      {-10, 144, -15},  {-1, 144, -2},
      {80, 0, 80},      {INT32_MAX, 192, INT32_MAX},        {INT32_MIN, 192, INT32_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::scaledToDpi(c.value, c.dpi), c.pixels) << c.value << " at " << c.dpi;
}

// This holds from 96 DPI up, where a unit is at least one pixel; below that, two units can share a
// pixel.
TEST(DisplayScale, PixelsScaledBackGiveTheSameUnits) {
  for (int dpi : {96, 120, 144, 168, 192, 240, 288})
    for (int v = -600; v <= 600; ++v)
      ASSERT_EQ(hm::unscaledFromDpi(hm::scaledToDpi(v, dpi), dpi), v) << v << " at " << dpi;
}

TEST(DisplayScale, UnscalesToTheNearestUnit) {
  EXPECT_EQ(hm::unscaledFromDpi(251, 120), 201);
  EXPECT_EQ(hm::unscaledFromDpi(301, 144), 201);
  EXPECT_EQ(hm::unscaledFromDpi(-61, 144), -41);
  EXPECT_EQ(hm::unscaledFromDpi(77, 96), 77);
}

}  // namespace
