// Display scale: the program's geometry is in 96-DPI units (the window's placement in
// winloc.dat, skin.cfg's rectangle, the panel's layout); a display of another DPI gets them
// scaled to its pixels, and a placement read back from the window is scaled back.
#pragma once

namespace hm {

constexpr int kDesignDpi = 96;

// value × dpi / 96, rounded to the nearest pixel, halves away from zero (as MulDiv). A dpi
// of 0 or less counts as 96.
int scaledToDpi(int value, int dpi);
// The inverse: pixels × 96 / dpi, rounded the same way. For every dpi of 96 or more,
// unscaledFromDpi(scaledToDpi(v, dpi), dpi) == v, so a placement scaled up and read back
// gives the same units.
int unscaledFromDpi(int pixels, int dpi);

}  // namespace hm
