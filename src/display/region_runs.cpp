/*
 * Turns a picture into the rectangles that cover its non-key pixels. bandedRuns walks the rows
 * from the top, lets appendRowRuns add each row's runs to the end of the list, and folds them into
 * the band above when they match. scaledRuns and boundsOf then work on such a finished list.
 */
#include "display/region_runs.h"

#include <algorithm>

#include "base/display_scale.h"

namespace hm {

namespace {
constexpr uint32_t kColourMask = 0x00FFFFFFu;
}  // namespace

void appendRowRuns(const uint32_t* row, int width, uint32_t key, int y,
                   std::vector<RunRect>& out) {
  key &= kColourMask;
  int x = 0;
  while (x < width) {
    if ((row[x] & kColourMask) == key) {
      ++x;
      continue;
    }
    int x2 = x + 1;
    while (x2 < width && (row[x2] & kColourMask) != key) ++x2;
    // With key K, the row K A B K C gives the runs [1, 3) and [4, 5).
    out.push_back(RunRect{x, y, x2, y + 1});
    // The pixel at x2 is the key (or beyond the row).
    x = x2 + 1;
  }
}

std::size_t bandedRuns(const uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                       uint32_t key, std::vector<RunRect>& out) {
  out.clear();
  if (!pixels || width <= 0 || height <= 0) return 0;
  std::size_t runs = 0;
  std::size_t bandStart = 0;   // first rectangle of the last band
  bool haveBand = false;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + std::ptrdiff_t(height - 1 - y) * stride;
    const std::size_t rowStart = out.size();
    appendRowRuns(row, width, key, y, out);
    const std::size_t rowRuns = out.size() - rowStart;
    runs += rowRuns;
    // An empty row leaves the band's bottom behind, so equal runs below the gap start a new band.
    if (rowRuns == 0) continue;
    // A row with the same runs as the band just above it extends that band.
    if (haveBand && out[bandStart].bottom == y && rowStart - bandStart == rowRuns) {
      bool same = true;
      for (std::size_t i = 0; i < rowRuns && same; ++i)
        same = out[bandStart + i].left == out[rowStart + i].left &&
               out[bandStart + i].right == out[rowStart + i].right;
      if (same) {
        // The whole band grows by one row and the new copies are dropped: three equal rows of two
        // runs leave two rectangles but return 6.
        for (std::size_t i = bandStart; i < rowStart; ++i) out[i].bottom = y + 1;
        out.resize(rowStart);
        continue;
      }
    }
    bandStart = rowStart;
    haveBand = true;
  }
  return runs;
}

std::vector<RunRect> scaledRuns(const std::vector<RunRect>& rects, int dpi) {
  std::vector<RunRect> out;
  out.reserve(rects.size());
  for (const RunRect& r : rects) {
    const RunRect s{scaledToDpi(r.left, dpi), scaledToDpi(r.top, dpi), scaledToDpi(r.right, dpi),
                    scaledToDpi(r.bottom, dpi)};
    if (s.left < s.right && s.top < s.bottom) out.push_back(s);
  }
  return out;
}

RunRect boundsOf(const std::vector<RunRect>& rects) {
  if (rects.empty()) return RunRect{0, 0, 0, 0};
  // Starting from zeros instead would pull left and top to 0 for a shape that begins further in.
  RunRect b = rects.front();
  for (const RunRect& r : rects) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

}  // namespace hm
