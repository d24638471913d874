// The shape of a skin: the runs of non-key pixels of a picture, as the rectangles of a region.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hm {

struct RunRect {
  int32_t left, top, right, bottom;  // right and bottom excluded
  bool operator==(const RunRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Appends the runs of one pixel row: each run starts at a pixel that differs from `key` and
// ends before the next pixel equal to `key` (or at the end of the row). Pixels are compared in
// their low 24 bits; the fourth byte carries no colour.
void appendRowRuns(const uint32_t* row, int width, uint32_t key, int y,
                   std::vector<RunRect>& out);

// The runs of a whole 32-bit picture of width × height whose rows lie bottom-up in memory (row r
// of `pixels` is picture row height − 1 − r), `stride` pixels apart. The result is in the form
// of a region's rectangle list: sorted by top, then left; consecutive rows with the same runs
// form one band. Returns the number of runs found (before the bands were merged).
std::size_t bandedRuns(const uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                       uint32_t key, std::vector<RunRect>& out);

// The runs of a picture drawn stretched to a display of `dpi`: every edge scaled as
// scaledToDpi does, so that neighbouring runs and bands stay joined; a run that shrinks to
// nothing (below 96 DPI) is left out. The list keeps the region's order.
std::vector<RunRect> scaledRuns(const std::vector<RunRect>& rects, int dpi);

// The union bounds of `rects` (all zero when empty).
RunRect boundsOf(const std::vector<RunRect>& rects);

}  // namespace hm
