#include "display/display_win32.h"

namespace hm {

HBITMAP skinBitmap = nullptr;

void createDrawingObjects() {}
void deleteDrawingObjects() {}
bool readSkinDescription() { return true; }
void releaseDisplay() { lastBarWidth = -1; }

// Placeholder until the status panel lands: a plain panel.
void paintStatus(HWND window, HDC dc) {
  RECT r;
  GetClientRect(window, &r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}
bool applySkin(HWND) { return true; }

}  // namespace hm
