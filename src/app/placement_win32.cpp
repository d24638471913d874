// Window placement commands: save (203) and restore (214).
#include <windows.h>

#include "app/on_screen_win32.h"
#include "app/window_win32.h"
#include "base/display_scale.h"
#include "base/dpi_win32.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "display/display_win32.h"

namespace hm {

namespace {

int32_t clamped(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

}  // namespace

RECT placementRect(const Placement& p, int dpi) {
  // At 96 DPI the values go to the system as they were read, however odd.
  if (dpi == kDesignDpi) return RECT{p.left, p.top, p.width, p.height};
  // The edges are scaled, not the size, so that the rectangle read back and scaled down gives
  // the same four numbers.
  const int32_t right = int32_t(uint32_t(p.left) + uint32_t(p.width));
  const int32_t bottom = int32_t(uint32_t(p.top) + uint32_t(p.height));
  const int left = scaledToDpi(p.left, dpi);
  const int top = scaledToDpi(p.top, dpi);
  return RECT{left, top, clamped(int64_t(scaledToDpi(right, dpi)) - left),
              clamped(int64_t(scaledToDpi(bottom, dpi)) - top)};
}

void applySavedPlacement(HWND window, bool keepSize) {
  const RECT r = placementRect(savedPlacement, windowDpi(window));
  if (keepSize)
    SetWindowPos(window, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  else
    SetWindowPos(window, nullptr, r.left, r.top, r.right, r.bottom, SWP_NOZORDER);
}

void savePlacement() {
  makeProgramDirCurrent();
  RECT r;
  GetWindowRect(mainWindow, &r);
  // winloc.dat holds 96-DPI units, whatever the display's scale.
  const int dpi = windowDpi(mainWindow);
  if (!writePlacement(unscaledFromDpi(r.left, dpi), unscaledFromDpi(r.top, dpi),
                      unscaledFromDpi(r.right, dpi), unscaledFromDpi(r.bottom, dpi)))
    messageBox(mainWindow, texts::kPlacementNotWritten, texts::kCaptionError,
               MB_OK | MB_ICONERROR);
}

void restorePlacement() {
  applySavedPlacement(mainWindow, skinBitmap != nullptr);
  keepWindowFindable(mainWindow);
}

}  // namespace hm
