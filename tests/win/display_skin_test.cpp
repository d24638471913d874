// Skin pictures: the window region built from real bitmaps, the shaping of a window, skin.cfg.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../bench/region_reference.h"
#include "base/ports.h"
#include "base/settings.h"
#include "display/display_win32.h"
#include "display/region_runs.h"
#include "display/region_win32.h"
#include "support/fakes.h"
#include "win/support.h"

namespace {

// Small pictures are built in memory, turned into GDI bitmaps or .bmp files, and passed to the
// skin code. The region tests compare hm::regionFromBitmap with a slower reference that adds one
// run at a time, or with a rectangle known beforehand; white is the colour cut away. The applySkin
// tests shape real windows from files in a temporary current directory, so a file must be written
// before the call that loads it by its relative name. A scripted UI port takes the place of the
// real one, so error messages are recorded and can be checked.
constexpr uint32_t kWhitePixel = 0x00FFFFFF;
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Picture {
  int w, h;
  std::vector<uint32_t> pixels;  // top-down 0x00RRGGBB
  // pixels is sized from w and h, which works because members are initialised in the order of
  // declaration; keep w and h ahead of it.
  Picture(int width, int height, uint32_t fill) : w(width), h(height), pixels(std::size_t(w) * h, fill) {}
  uint32_t& at(int x, int y) { return pixels[std::size_t(y) * w + x]; }
  // The caller owns the returned handle and must free it with DeleteObject.
  HBITMAP bitmap() const { return reference::bitmapFromPixels(w, h, pixels); }
};

Picture withWhiteBorder(int w, int h) {
  Picture p(w, h, 0x00804020);
  for (int x = 0; x < w; ++x) p.at(x, 0) = p.at(x, h - 1) = kWhitePixel;
  for (int y = 0; y < h; ++y) p.at(0, y) = p.at(w - 1, y) = kWhitePixel;
  return p;
}

// A 24-bit .bmp file of the picture, as a skin is stored on disk.
std::string bmpFile(const Picture& p) {
  // Rows of a .bmp file are padded to a multiple of four bytes. For a width of 45: 135 + 3 = 138,
  // rounded down to 136, so one padding byte.
  const int rowBytes = (p.w * 3 + 3) & ~3;
  const uint32_t imageBytes = uint32_t(rowBytes) * p.h;
  std::string out;
  // Writes the lowest byte first, as the format requires: put(54, 4) gives the bytes 54, 0, 0, 0.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
  };
  out += "BM";
  // The pixel data starts straight after the 14-byte file header and the 40-byte info header, at
  // offset 54.
  put(14 + 40 + imageBytes, 4); put(0, 4); put(14 + 40, 4);
  put(40, 4); put(uint32_t(p.w), 4); put(uint32_t(p.h), 4); put(1, 2); put(24, 2);
  put(0, 4); put(imageBytes, 4); put(2835, 4); put(2835, 4); put(0, 4); put(0, 4);
  // The positive height in the header means that the rows are stored from the bottom up, so the
  // last row is written first.
  for (int y = p.h - 1; y >= 0; --y) {
    for (int x = 0; x < p.w; ++x) {
      const uint32_t c = p.pixels[std::size_t(y) * p.w + x];
      // The channels of a 24-bit pixel are stored as blue, green, red.
      put(c & 0xFF, 1); put((c >> 8) & 0xFF, 1); put((c >> 16) & 0xFF, 1);
    }
    for (int i = p.w * 3; i < rowBytes; ++i) out.push_back(0);
  }
  return out;
}

// Owns its region and frees it when the scope ends, also when an ASSERT leaves the function early.
// A handle must belong to one Region only, or it would be deleted twice.
struct Region {
  HRGN h;
  explicit Region(HRGN region) : h(region) {}
  ~Region() { if (h) DeleteObject(h); }
};

// The bitmap is only borrowed. A failing ASSERT returns from this helper alone, so the calling
// test still goes on to delete its bitmap.
void expectSameAsRunByRun(HBITMAP bitmap, const char* what) {
  Region fast(hm::regionFromBitmap(bitmap, kWhite));
  Region slow(reference::runByRunRegion(bitmap, kWhite));
  ASSERT_NE(fast.h, nullptr) << what;
  ASSERT_NE(slow.h, nullptr) << what;
  EXPECT_TRUE(EqualRgn(fast.h, slow.h)) << what;
}

TEST(RegionFromBitmap, CutsAWhiteBorderOfOnePixel) {
  HBITMAP bitmap = withWhiteBorder(120, 40).bitmap();
  Region region(hm::regionFromBitmap(bitmap, kWhite));
  // The right and bottom edges are exclusive: this covers columns 1 to 118 and rows 1 to 38, which
  // is the 120 × 40 picture without its border.
  Region inner(CreateRectRgn(1, 1, 119, 39));
  ASSERT_NE(region.h, nullptr);
  EXPECT_TRUE(EqualRgn(region.h, inner.h));
  expectSameAsRunByRun(bitmap, "border");
  DeleteObject(bitmap);
}

TEST(RegionFromBitmap, AnAllWhitePictureGivesAnEmptyRegion) {
  HBITMAP bitmap = Picture(64, 32, kWhitePixel).bitmap();
  Region region(hm::regionFromBitmap(bitmap, kWhite));
  // An empty region is still a valid handle; a null result is what a missing bitmap gives.
  ASSERT_NE(region.h, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(region.h, &box), NULLREGION);
  DeleteObject(bitmap);
}

TEST(RegionFromBitmap, NoBitmapGivesNoRegion) {
  EXPECT_EQ(hm::regionFromBitmap(nullptr, kWhite), nullptr);
}

TEST(RegionFromBitmap, EqualsTheRunByRunUnionOnRealPictures) {
  // Noise, stripes, a checkerboard, near-white pixels, lone pixels at the edges.
  Picture noise(97, 61, kWhitePixel);
  // A fixed seed makes the same noise on every run, so a failure can be repeated. The
  // multiplication wraps, which is well defined for unsigned integers.
  uint32_t seed = 12345;
  for (uint32_t& p : noise.pixels) {
    seed = seed * 1103515245u + 12345u;
    p = (seed >> 16) % 3 == 0 ? kWhitePixel : (seed & 0x00FFFFFF);
  }
  Picture checker(80, 50, kWhitePixel);
  for (int y = 0; y < checker.h; ++y)
    for (int x = 0; x < checker.w; ++x)
      if ((x / 4 + y / 3) % 2) checker.at(x, y) = 0x00112233;
  // Differs from white by one step of blue, with exact white in every third pixel of row 7, so the
  // comparison has to tell the two apart.
  Picture nearWhite(40, 20, 0x00FFFFFE);
  for (int x = 0; x < nearWhite.w; x += 3) nearWhite.at(x, 7) = kWhitePixel;
  Picture edges(33, 17, kWhitePixel);
  // One pixel in each corner, to catch runs lost at the first or last column or row.
  edges.at(0, 0) = edges.at(32, 0) = edges.at(0, 16) = edges.at(32, 16) = 0;
  Picture stripes(50, 30, kWhitePixel);
  for (int y = 0; y < stripes.h; ++y)
    for (int x = (y / 5) % 2; x < stripes.w; x += 2) stripes.at(x, y) = 0x00FF0000;
  struct Case {
    const char* name;
    const Picture* picture;
  } cases[] = {{"noise", &noise}, {"checker", &checker}, {"near white", &nearWhite},
               {"edges", &edges}, {"stripes", &stripes}};
  for (const Case& c : cases) {
    HBITMAP bitmap = c.picture->bitmap();
    expectSameAsRunByRun(bitmap, c.name);
    DeleteObject(bitmap);
  }
}

TEST(RegionFromBitmap, ALoadedBmpFileGivesTheSameRegion) {
  // Must live until the bitmap is loaded, because LoadImageA gets only the relative name.
  wintest::TempCurrentDir dir;
  Picture p = withWhiteBorder(45, 23);
  for (int x = 5; x < 40; x += 4) p.at(x, 11) = kWhitePixel;
  wintest::writeAll(dir.file("skin.bmp"), bmpFile(p));
  HBITMAP loaded = static_cast<HBITMAP>(
      LoadImageA(nullptr, "skin.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(loaded, nullptr);
  expectSameAsRunByRun(loaded, "loaded");
  DeleteObject(loaded);
}

TEST(RegionFromBitmap, RegionDataIsTheBandedRunList) {
  Picture p(30, 12, kWhitePixel);
  for (int y = 2; y < 9; ++y)
    for (int x = 3; x < 27; ++x)
      if (x % 6 != 0) p.at(x, y) = 0x00445566;
  HBITMAP bitmap = p.bitmap();
  Region region(hm::regionFromBitmap(bitmap, kWhite));
  // bandedRuns gets the rows in the order of a bottom-up bitmap, so row 11 of the picture comes
  // first.
  std::vector<uint32_t> bottomUp;
  for (int y = p.h - 1; y >= 0; --y)
    bottomUp.insert(bottomUp.end(), p.pixels.begin() + y * p.w, p.pixels.begin() + (y + 1) * p.w);
  std::vector<hm::RunRect> rects;
  hm::bandedRuns(bottomUp.data(), p.w, p.h, p.w, kWhitePixel, rects);
  // With a null buffer GetRegionData returns the number of bytes needed; the second call fills a
  // buffer of that size.
  DWORD size = GetRegionData(region.h, 0, nullptr);
  std::vector<char> data(size);
  auto* rd = reinterpret_cast<RGNDATA*>(data.data());
  ASSERT_EQ(GetRegionData(region.h, size, rd), size);
  ASSERT_EQ(rd->rdh.nCount, rects.size());
  const RECT* r = reinterpret_cast<const RECT*>(rd->Buffer);
  // Compares the rectangles one by one, so their order counts as well as the area they cover.
  for (std::size_t i = 0; i < rects.size(); ++i)
    EXPECT_EQ((hm::RunRect{r[i].left, r[i].top, r[i].right, r[i].bottom}), rects[i]) << i;
  DeleteObject(bitmap);
}

// applySkin on a framed window of its own.
class ApplySkin : public testing::Test {
 protected:
  void SetUp() override {
    saved = hm::settings;
    savedUi = hm::ports().ui;
    hm::ports().ui = &ui;
    // WS_CAPTION is not passed, but Windows gives an overlapped window a caption anyway. The tests
    // look for it to see whether the style was left alone.
    window = CreateWindowExA(0, "STATIC", "skin", WS_OVERLAPPED | WS_SYSMENU | WS_THICKFRAME,
                             30, 40, 200, 80, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(window);
    hm::releaseDisplay();
    hm::settings = saved;
    hm::ports().ui = savedUi;
    // The file name is a global outside hm::settings, so it has to be reset separately.
    hm::skinFileName = "skin.bmp";
  }
  hm::Settings saved;
  hm::UiPort* savedUi = nullptr;
  // The port points at this member, so TearDown must put the old pointer back before the fixture
  // is destroyed.
  fakes::ScriptedUi ui;
  wintest::TempCurrentDir dir;
  HWND window = nullptr;
};

TEST_F(ApplySkin, OffLeavesTheWindowAlone) {
  hm::settings.useSkin = 0;
  hm::skinFileName = "missing.bmp";
  EXPECT_TRUE(hm::applySkin(window));
  EXPECT_EQ(hm::skinBitmap, nullptr);
  EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
  // The named file does not exist, so a silent success shows that the skin was not loaded at all.
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ApplySkin, MakesAFramelessPopUpOfThePicturesShapeAndSize) {
  wintest::writeAll(dir.file("skin.bmp"), bmpFile(withWhiteBorder(120, 40)));
  hm::settings.useSkin = 1;
  hm::skinFileName = "skin.bmp";
  ASSERT_TRUE(hm::applySkin(window));
  EXPECT_NE(hm::skinBitmap, nullptr);
  // The system keeps WS_CLIPSIBLINGS on every top-level window.
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & ~(WS_VISIBLE | WS_CLIPSIBLINGS), LONG(WS_POPUP));
  RECT r;
  GetWindowRect(window, &r);
  // The window keeps its place at (30, 40), and only its size changes, from 200 × 80 to that of
  // the picture.
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.bottom - r.top, 40);
  // GetWindowRgn copies into a region that already exists, hence the empty one. The copy is
  // relative to the window's corner, so the window's place on the screen does not enter into it.
  Region shape(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(window, shape.h), ERROR);
  Region inner(CreateRectRgn(1, 1, 119, 39));
  EXPECT_TRUE(EqualRgn(shape.h, inner.h));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ApplySkin, TheLargeWindowsClientEdgeGoesSoThePictureLiesOnItsRegion) {
  wintest::writeAll(dir.file("skin.bmp"), bmpFile(withWhiteBorder(120, 40)));
  hm::settings.useSkin = 1;
  hm::skinFileName = "skin.bmp";
  // The small window off: the frame of an ordinary window with its client edge.
  HWND large = CreateWindowExA(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, "STATIC", "skin",
                               WS_OVERLAPPED | WS_SYSMENU | WS_THICKFRAME, 30, 40, 200, 80,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(large, nullptr);
  ASSERT_TRUE(hm::applySkin(large));
  EXPECT_EQ(GetWindowLongA(large, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  // From here on this local hides the fixture's window, so the calls below name large.
  RECT window, client;
  GetWindowRect(large, &window);
  GetClientRect(large, &client);
  POINT origin = {0, 0};
  ClientToScreen(large, &origin);
  // A window region is measured from the window's corner, but painting from the client area's
  // corner. Any frame left between them would shift the picture against its outline.
  EXPECT_EQ(origin.x, window.left);
  EXPECT_EQ(origin.y, window.top);
  EXPECT_EQ(client.right, 120);
  EXPECT_EQ(client.bottom, 40);
  DestroyWindow(large);
}

TEST_F(ApplySkin, APictureThatCannotBeLoadedIsReported) {
  hm::settings.useSkin = 1;
  const std::string longName = std::string(252, 'x') + ".bmp";  // 256 bytes
  wintest::writeAll(dir.file("broken.bmp"), "not a bitmap");
  // Three ways to fail: a file that was never written, a file that is no bitmap, and a name that
  // is too long.
  for (const std::string& name : {std::string("skin.bmp"), std::string("broken.bmp"), longName}) {
    ui.shown.clear();
    hm::skinFileName = name;
    EXPECT_FALSE(hm::applySkin(window)) << name;
    EXPECT_EQ(hm::skinBitmap, nullptr);
    ASSERT_EQ(ui.shown.size(), 1u) << name;
    EXPECT_EQ(ui.shown[0].text, "スキンイメージを読み込めませんでした。");
    EXPECT_EQ(ui.shown[0].caption, "エラー");
    EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
    EXPECT_EQ(ui.shown[0].owner, nullptr);
    // A failed load must leave the frame untouched, which also lets the next name start from the
    // same window.
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
  }
}

TEST_F(ApplySkin, AnAllWhitePictureMakesAnInvisibleWindowAndSucceeds) {
  wintest::writeAll(dir.file("white.bmp"), bmpFile(Picture(50, 20, kWhitePixel)));
  hm::settings.useSkin = 1;
  hm::skinFileName = "white.bmp";
  ASSERT_TRUE(hm::applySkin(window));
  Region shape(CreateRectRgn(0, 0, 0, 0));
  // NULLREGION means that a region is set and is empty; a window without a region would give
  // ERROR.
  EXPECT_EQ(GetWindowRgn(window, shape.h), NULLREGION);
}

TEST(SkinDescriptionFile, AFolderInThePlaceOfSkinCfgCannotBeCreated) {
  wintest::TempCurrentDir dir;
  fakes::ScriptedUi ui;
  hm::UiPort* savedUi = hm::ports().ui;
  hm::ports().ui = &ui;
  // A folder of that name can be neither read nor created as a file, so both ways to a description
  // are closed.
  ASSERT_TRUE(CreateDirectoryA("skin.cfg", nullptr));
  EXPECT_FALSE(hm::readSkinDescription());
  // Put back before the ASSERT below, which could leave the function while the global still
  // pointed to the local ui.
  hm::ports().ui = savedUi;
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "skin.cfgが作成できません。");
}

}  // namespace
