// The region of a skin picture.
#include "display/region_win32.h"

#include <algorithm>
#include <cstring>

#include "base/display_scale.h"

namespace hm {

PictureSection::PictureSection(HBITMAP bitmap) {
  BITMAP info;
  if (!bitmap || GetObjectW(bitmap, sizeof info, &info) == 0) return;
  const int w = info.bmWidth;
  const int h = info.bmHeight;
  if (w <= 0 || h <= 0) return;

  HDC sectionDc = CreateCompatibleDC(nullptr);
  if (!sectionDc) return;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // positive: bottom-up rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  section_ = CreateDIBSection(sectionDc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section_ || !bits) {
    DeleteDC(sectionDc);
    return;
  }
  HGDIOBJ oldSection = SelectObject(sectionDc, section_);
  bool copied = false;
  if (HDC sourceDc = CreateCompatibleDC(sectionDc)) {
    HGDIOBJ oldSource = SelectObject(sourceDc, bitmap);
    copied = oldSource && BitBlt(sectionDc, 0, 0, w, h, sourceDc, 0, 0, SRCCOPY);
    if (oldSource) SelectObject(sourceDc, oldSource);
    DeleteDC(sourceDc);
  }
  SelectObject(sectionDc, oldSection);
  DeleteDC(sectionDc);
  if (!copied) return;
  GdiFlush();
  pixels_ = static_cast<const uint32_t*>(bits);
  width_ = w;
  height_ = h;
}

PictureSection::~PictureSection() {
  if (section_) DeleteObject(section_);
}

namespace {

// Rectangles per ExtCreateRegion call. The system adds a region's rectangles one at a time,
// each at a cost that grows with the rectangles already in it, so a call costs the square of
// its count: small pieces merged pairwise are far cheaper than one big call.
constexpr std::size_t kPieceRects = 16;

void deleteAll(std::vector<HRGN>& regions) {
  for (HRGN r : regions)
    if (r) DeleteObject(r);
  regions.clear();
}

}  // namespace

HRGN regionFromRects(const std::vector<RunRect>& rects) {
  if (rects.empty()) return CreateRectRgn(0, 0, 0, 0);

  // One RGNDATA buffer, reused for every piece.
  std::vector<unsigned char> buffer(sizeof(RGNDATAHEADER) + kPieceRects * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  RECT* out = reinterpret_cast<RECT*>(data->Buffer);

  std::vector<HRGN> pieces;
  pieces.reserve(rects.size() / kPieceRects + 1);
  for (std::size_t start = 0; start < rects.size(); start += kPieceRects) {
    const std::size_t n = std::min(kPieceRects, rects.size() - start);
    RECT bound = {rects[start].left, rects[start].top, rects[start].right, rects[start].bottom};
    for (std::size_t i = 0; i < n; ++i) {
      const RunRect& r = rects[start + i];
      out[i] = RECT{r.left, r.top, r.right, r.bottom};
      bound.left = std::min(bound.left, LONG(r.left));
      bound.right = std::max(bound.right, LONG(r.right));
      bound.bottom = std::max(bound.bottom, LONG(r.bottom));
    }
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = DWORD(n);
    data->rdh.nRgnSize = DWORD(n * sizeof(RECT));
    data->rdh.rcBound = bound;
    HRGN piece = ExtCreateRegion(nullptr, DWORD(sizeof(RGNDATAHEADER) + n * sizeof(RECT)), data);
    if (!piece) {
      deleteAll(pieces);
      return nullptr;
    }
    pieces.push_back(piece);
  }

  // Neighbours in band order merged pairwise, level by level: each rectangle is copied once
  // per level, and the system joins equal bands at every seam.
  while (pieces.size() > 1) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
      if (i + 1 < pieces.size()) {
        if (CombineRgn(pieces[i], pieces[i], pieces[i + 1], RGN_OR) == ERROR) {
          deleteAll(pieces);
          return nullptr;
        }
        DeleteObject(pieces[i + 1]);
        pieces[i + 1] = nullptr;
      }
      pieces[kept++] = pieces[i];
    }
    pieces.resize(kept);
  }
  return pieces.front();
}

HRGN regionFromBitmap(HBITMAP bitmap, COLORREF key, int dpi) {
  PictureSection section(bitmap);
  if (!section.ok()) return nullptr;
  // A DIB pixel holds blue in its low byte, a COLORREF red.
  const uint32_t keyPixel = (uint32_t(GetRValue(key)) << 16) | (uint32_t(GetGValue(key)) << 8) |
                            uint32_t(GetBValue(key));
  std::vector<RunRect> rects;
  bandedRuns(section.pixels(), section.width(), section.height(), section.width(), keyPixel,
             rects);
  if (dpi != kDesignDpi) rects = scaledRuns(rects, dpi);
  return regionFromRects(rects);
}

}  // namespace hm
