// Window regions from skin pictures.
#pragma once

#include <windows.h>

#include <vector>

#include "display/region_runs.h"

namespace hm {

// A region of every pixel of `bitmap` whose colour differs from `key`; null when the bitmap
// cannot be read. With a `dpi` other than 96 the shape is that of the picture stretched to the
// display's scale. The caller owns the region.
HRGN regionFromBitmap(HBITMAP bitmap, COLORREF key, int dpi = 96);

// The region of a banded rectangle list (bandedRuns), built in time linear in its length.
HRGN regionFromRects(const std::vector<RunRect>& rects);

// A copy of a bitmap in a 32-bit device-independent section with bottom-up rows.
class PictureSection {
 public:
  explicit PictureSection(HBITMAP bitmap);
  ~PictureSection();
  PictureSection(const PictureSection&) = delete;
  PictureSection& operator=(const PictureSection&) = delete;
  // False when the section could not be made or the copy failed.
  bool ok() const { return pixels_ != nullptr; }
  const uint32_t* pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HBITMAP section_ = nullptr;
  const uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace hm
