/*
 * Converts lengths between 96-DPI units and pixels through one shared rounding step.
 */
#include "base/display_scale.h"

#include <cstdint>

namespace hm {

namespace {

// 64 bits hold the product; negatives are mirrored. At 144 DPI, 1 gives (144 + 48) / 96 = 2 and -1
// gives -2.
int roundedRatio(int value, int numerator, int denominator) {
  const int64_t product = int64_t(value) * numerator;
  const int64_t half = denominator / 2;
  const int64_t q = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
  if (q > INT32_MAX) return INT32_MAX;
  if (q < INT32_MIN) return INT32_MIN;
  return int(q);
}

}  // namespace

int scaledToDpi(int value, int dpi) {
  if (dpi <= 0 || dpi == kDesignDpi) return value;
  return roundedRatio(value, dpi, kDesignDpi);
}

int unscaledFromDpi(int pixels, int dpi) {
  if (dpi <= 0 || dpi == kDesignDpi) return pixels;
  return roundedRatio(pixels, kDesignDpi, dpi);
}

}  // namespace hm
