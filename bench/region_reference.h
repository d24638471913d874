// The plain way to shape a window: one CombineRgn union per run, in the order of the section's
// rows (bottom-up) and left to right. Slow (its cost grows with the square of the runs), kept
// as the reference that the fast region must equal.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "display/region_win32.h"

namespace reference {

// A device-dependent bitmap like the one LoadImageA gives, from top-down 0x00RRGGBB pixels.
inline HBITMAP bitmapFromPixels(int w, int h, const std::vector<uint32_t>& pixels) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  if (bitmap) SetDIBits(screen, bitmap, 0, UINT(h), pixels.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// Adds at most `limit` runs; `added` receives how many were added.
inline HRGN runByRunRegion(HBITMAP bitmap, COLORREF key, std::size_t limit = ~std::size_t(0),
                           std::size_t* added = nullptr) {
  hm::PictureSection section(bitmap);
  if (!section.ok()) return nullptr;
  const uint32_t k = (uint32_t(GetRValue(key)) << 16) | (uint32_t(GetGValue(key)) << 8) |
                     uint32_t(GetBValue(key));
  const int w = section.width(), h = section.height();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  std::size_t n = 0;
  for (int r = 0; r < h && n < limit; ++r) {
    const uint32_t* row = section.pixels() + std::size_t(r) * w;
    for (int x = 0; x < w && n < limit;) {
      if ((row[x] & 0xFFFFFF) == k) {
        ++x;
        continue;
      }
      int x2 = x + 1;
      while (x2 < w && (row[x2] & 0xFFFFFF) != k) ++x2;
      HRGN run = CreateRectRgn(x, h - 1 - r, x2, h - r);
      CombineRgn(region, region, run, RGN_OR);
      DeleteObject(run);
      ++n;
      x = x2 + 1;
    }
  }
  if (added) *added = n;
  return region;
}

}  // namespace reference
