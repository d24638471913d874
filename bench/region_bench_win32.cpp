// Building a skin's window region from a 1920 × 1080 picture with about 200,000 runs, against
// the plain run-by-run union of its first 20,000 runs measured in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "display/region_runs.h"
#include "display/region_win32.h"
#include "region_reference.h"

namespace {

// The benchmark paints a two-colour checkerboard, times the steps of the region builder one by one
// and then as a whole, and checks the last region built against the rectangles from the separate
// runs step. After that it times the slow reference on the same bitmap. The bitmap and the regions
// belong to measure, which frees them, so that main can call it once per pattern.
double nowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

// The minimum is kept because interruptions can only add time to a round.
double bestOf(int reps, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < reps; ++i) {
    const double t0 = nowMs();
    work();
    best = std::min(best, nowMs() - t0);
  }
  return best;
}

HBITMAP makePicture(int w, int h, int cellW, int cellH) {
  std::vector<uint32_t> pixels(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[std::size_t(y) * w + x] = ((x / cellW + y / cellH) % 2) ? 0x00FFFFFF : 0x00336699;
  return reference::bitmapFromPixels(w, h, pixels);
}

// The region's own rectangles equal the banded list: the region is in the system's form.
bool regionMatches(HRGN region, const std::vector<hm::RunRect>& rects) {
  DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> data(size);
  auto* rd = reinterpret_cast<RGNDATA*>(data.data());
  if (GetRegionData(region, size, rd) != size) return false;
  if (rd->rdh.nCount != rects.size()) return false;
  const RECT* r = reinterpret_cast<const RECT*>(rd->Buffer);
  // Order counts as well as content: the same rectangles in another sequence are a mismatch.
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (r[i].left != rects[i].left || r[i].top != rects[i].top || r[i].right != rects[i].right ||
        r[i].bottom != rects[i].bottom)
      return false;
  return true;
}

void measure(const char* label, int cellW, int cellH) {
  const int w = 1920, h = 1080;
  HBITMAP picture = makePicture(w, h, cellW, cellH);

  std::vector<hm::RunRect> rects;
  std::size_t runs = 0;
  double tSection = bestOf(5, [&] { hm::PictureSection s(picture); });
  double tRuns = 0;
  {
    // The section is opened outside the timed work, so tRuns holds the run search alone.
    hm::PictureSection s(picture);
    tRuns = bestOf(5, [&] { runs = hm::bandedRuns(s.pixels(), w, h, w, 0x00FFFFFF, rects); });
  }
  double tHandOver = bestOf(5, [&] { DeleteObject(hm::regionFromRects(rects)); });

  HRGN region = nullptr;
  double tWhole = bestOf(5, [&] {
    // Frees the region of the round before; the fifth one stays for the comparison below.
    if (region) DeleteObject(region);
    region = hm::regionFromBitmap(picture, RGB(255, 255, 255));
  });
  const bool same = regionMatches(region, rects);

  std::size_t added = 0;
  // One round only, as this is the slow side. With 5-pixel cells a row has 192 coloured runs, so
  // 20,000 runs end in the 105th row of 1080.
  double tReference = bestOf(1, [&] {
    DeleteObject(reference::runByRunRegion(picture, RGB(255, 255, 255), 20000, &added));
  });

  std::printf("%s: %zu runs, %zu rectangles after banding\n", label, runs, rects.size());
  std::printf("  regionFromBitmap, whole picture:   %8.2f ms  (section copy %.2f, runs %.2f,"
              " hand-over %.2f)\n", tWhole, tSection, tRuns, tHandOver);
  std::printf("  CombineRgn run by run, first %zu: %8.2f ms\n", added, tReference);
  // The ratio sets the whole picture against a part of it: 20,000 of 1080 × 192 = 207,360 runs.
  std::printf("  ratio whole / reference:          %8.3f  (region in the system's form: %s)\n",
              tWhole / tReference, same ? "yes" : "NO");
  DeleteObject(region);
  DeleteObject(picture);
}

}  // namespace

int main() {
  measure("checkerboard 5x5", 5, 5);
  measure("checkerboard 5x1 (no two rows alike)", 5, 1);
  return 0;
}
