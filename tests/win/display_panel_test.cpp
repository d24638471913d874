// The status panel painted into a real memory device context, checked pixel by pixel.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../bench/region_reference.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/track_table.h"
#include "display/display_win32.h"
#include "playback/intro_play.h"
#include "playback/playback_state.h"

namespace {

// Each test runs hm::paintStatus against hm globals that the fixture has set to known values, with
// the playback position supplied by a scripted query instead of MCI. A test changes some of those
// globals, calls paint() and reads the result through at() and count(). Because the bitmap is
// first filled with a marker colour, untouched pixels show whether a pass drew everything or was
// skipped. The hm globals outlive a test, so TearDown puts them back for the next one.
constexpr int W = 200, H = 80;
constexpr uint32_t kFrame = 0xFFFFFF;           // pixels as 0x00RRGGBB
constexpr uint32_t kBackground = 0x0A141E;      // (10, 20, 30)
constexpr uint32_t kBar = 0xC80000;             // (200, 0, 0)
constexpr uint32_t kText = 0x0000FF;            // (0, 0, 255)
constexpr uint32_t kPausedBackground = 0xFAFA64;
constexpr uint32_t kPausedBar = 0xFF6464;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kMarker = 0x123456;

std::string positionAnswer;
// The fixture installs this as hm::statusPositionQuery. strncpy pads an answer shorter than size -
// 1 with zeros, so such a string arrives terminated.
void scriptedPosition(char* answer, std::size_t size) {
  std::strncpy(answer, positionAnswer.c_str(), size - 1);
}

class Panel : public testing::Test {
 protected:
  void SetUp() override {
    savedSettings = hm::settings;
    hm::settings.backgroundColour = {10, 20, 30};
    hm::settings.barColour = {200, 0, 0};
    hm::settings.textColour = {0, 0, 255};
    hm::settings.transparentPicture = 1;
    hm::settings.useSkin = 0;
    // Runs after the colour settings, so that anything built from them has the colours the tests
    // compare with.
    hm::createDrawingObjects();
    hm::statusPositionQuery = scriptedPosition;
    positionAnswer = "50000";

    window = CreateWindowExA(0, "STATIC", "panel", WS_POPUP, 0, 0, W, H, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = W;
    bi.bmiHeader.biHeight = -H;  // top-down: pixel (x, y) at y * W + x
    bi.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel a row is W * 4 = 800 bytes with no padding, which is why the bits can be
    // indexed as one array of uint32_t.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    void* b = nullptr;
    section = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &b, nullptr, 0);
    ASSERT_NE(section, nullptr);
    bits = static_cast<uint32_t*>(b);
    // The previous bitmap is kept because the section must be selected out again before it can be
    // deleted.
    old = SelectObject(dc, section);
    fill(kMarker);

    std::strcpy(hm::trackTable[5].fileName, "Song.Part.1.mp3");
    hm::currentTrack = 5;
    hm::trackOpen = true;
    hm::paused = false;
    hm::trackLengthMs = 100000;
    hm::trackPicture = nullptr;
    hm::introSeconds = 0;
    // No real bar width equals -1, so the first paint of a test is not skipped as unchanged.
    hm::lastBarWidth = -1;
    hm::stallTicks = 0;
    hm::creditsShown = false;
    hm::skinBitmap = nullptr;
  }
  void TearDown() override {
    // Order matters: GDI does not delete a bitmap that is still selected into a device context, so
    // the old object goes back first.
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
    DestroyWindow(window);
    hm::deleteDrawingObjects();
    hm::settings = savedSettings;
    hm::statusPositionQuery = hm::mciPositionQuery;
    hm::trackOpen = false;
    hm::paused = false;
    hm::currentTrack = -1;
    hm::trackLengthMs = 0;
    hm::introSeconds = 0;
    hm::creditsShown = false;
    hm::skinBitmap = nullptr;
    hm::trackPicture = nullptr;
    hm::lastBarWidth = -1;
    hm::stallTicks = 0;
    MSG m;
    // Removes any next-track request still in the thread's queue, which a later test could
    // otherwise take for its own.
    while (PeekMessageA(&m, nullptr, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {}
  }

  void paint() {
    hm::paintStatus(window, dc);
    // GDI may batch its drawing calls; without the flush, bits could be read before the drawing
    // has reached them.
    GdiFlush();
  }
  void fill(uint32_t colour) {
    // Drawing still pending must land before the direct writes, or it could appear on top of the
    // new fill.
    GdiFlush();
    for (int i = 0; i < W * H; ++i) bits[i] = colour;
  }
  // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked off before comparing.
  uint32_t at(int x, int y) const { return bits[y * W + x] & 0xFFFFFF; }
  // Counts exact matches in rows top to bottom - 1.
  int count(uint32_t colour, int top = 0, int bottom = H) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < W; ++x) n += at(x, y) == colour;
    return n;
  }

  hm::Settings savedSettings;
  HWND window = nullptr;
  HDC dc = nullptr;
  HBITMAP section = nullptr;
  HGDIOBJ old = nullptr;
  // Points into the memory of section and is valid only until that bitmap is deleted.
  uint32_t* bits = nullptr;
};

TEST_F(Panel, FrameBackgroundAndBarInTheConfiguredColours) {
  paint();
  EXPECT_EQ(at(0, 0), kFrame);
  EXPECT_EQ(at(W - 1, 5), kFrame);
  EXPECT_EQ(at(50, 0), kFrame);
  EXPECT_EQ(at(50, H - 1), kFrame);
  // (200 − 2) × 50000 / 100000 = 99: the bar covers x = 1..99.
  EXPECT_EQ(at(1, 5), kBar);
  EXPECT_EQ(at(99, 5), kBar);
  EXPECT_EQ(at(100, 5), kBackground);
  EXPECT_EQ(at(198, 5), kBackground);
  EXPECT_EQ(at(50, H - 2), kBar);
  EXPECT_EQ(count(kMarker), 0);  // every pixel painted
  // The text goes below y = 80 / 2 − 20 = 20, in the text colour.
  EXPECT_EQ(count(kText, 0, 20), 0);
  // A loose lower bound, since the exact number of text pixels depends on the font and its
  // rendering.
  EXPECT_GT(count(kText, 20, H), 20);
}

TEST_F(Panel, PausedColoursWithBlackText) {
  hm::paused = true;
  // Position 0 gives a bar of width 0, so the paused background is visible right across the panel.
  positionAnswer = "0";
  paint();
  EXPECT_EQ(at(0, 0), kFrame);
  EXPECT_EQ(at(100, 5), kPausedBackground);
  EXPECT_EQ(count(kBar), 0);
  EXPECT_EQ(count(kText), 0);
  EXPECT_GT(count(kBlack, 20, H), 20);
}

TEST_F(Panel, PausedBarUsesThePausedColour) {
  hm::paused = true;
  paint();
  // The default position again gives a bar of 99 pixels: x = 50 lies inside it and x = 150 beyond
  // it.
  EXPECT_EQ(at(50, 5), kPausedBar);
  EXPECT_EQ(at(150, 5), kPausedBackground);
}

TEST_F(Panel, ThreeHourTrackFillsTheBarWithoutOverflow) {
  // 198 × 11100000 = 2197800000, which is more than a signed 32-bit integer holds (2147483647).
  // The product needs a wider type; the right result is 198, a bar covering x = 1..198.
  hm::trackLengthMs = 11100000;
  positionAnswer = "11100000";
  paint();
  EXPECT_EQ(at(1, 5), kBar);
  EXPECT_EQ(at(198, 5), kBar);
  EXPECT_EQ(at(199, 5), kFrame);
}

TEST_F(Panel, CreditsShowTheHatch) {
  hm::creditsShown = true;
  paint();
  const int lines = count(0x64FF64), gaps = count(0xFFFF64);
  EXPECT_GT(lines, 500);
  EXPECT_GT(gaps, 500);
  EXPECT_GT(count(kBlack, 20, H), 20);
  // The position is still 50000, which would give a bar of 99 pixels, so this shows that the
  // credits replace the bar.
  EXPECT_EQ(count(kBar), 0);
}

TEST_F(Panel, LoadingTextWithoutATrack) {
  hm::trackOpen = false;
  paint();
  EXPECT_EQ(at(50, 5), kBackground);
  EXPECT_EQ(count(kBar), 0);
  EXPECT_GT(count(kText, 20, H), 20);
  // Without a track every pass draws.
  fill(kMarker);
  // Nothing has changed since the first pass; with a track open, such a repeat would be skipped.
  paint();
  EXPECT_EQ(count(kMarker), 0);
}

TEST_F(Panel, PictureWithSrcAndLeavesWhiteTransparent) {
  // Left half white, right half black, the height of the bar area only.
  std::vector<uint32_t> pixels(std::size_t(W) * 10, 0xFFFFFF);
  for (int y = 0; y < 10; ++y)
    for (int x = W / 2; x < W; ++x) pixels[std::size_t(y) * W + x] = 0;
  HBITMAP picture = reference::bitmapFromPixels(W, 10, pixels);
  hm::trackPicture = picture;
  paint();
  EXPECT_EQ(at(50, 5), kBar);       // white over the bar: the bar shows
  // SRCAND combines the bits of source and destination: white (all ones) keeps what is there,
  // black (all zeros) turns it black. Row 15 is below the ten rows of the picture and stays
  // background.
  EXPECT_EQ(at(150, 5), kBlack);    // dark parts darken
  EXPECT_EQ(at(150, 15), kBackground);

  hm::settings.transparentPicture = 0;
  // The position has not moved, so without this reset the second paint would find the same bar
  // width and draw nothing.
  hm::lastBarWidth = -1;
  paint();
  EXPECT_EQ(at(50, 5), 0xFFFFFFu);  // copied as it is
  hm::trackPicture = nullptr;
  DeleteObject(picture);
}

TEST_F(Panel, DrawsOnlyWhenTheBarWidthChanges) {
  paint();
  fill(kMarker);
  paint();  // same position, same bar
  EXPECT_EQ(count(kMarker), W * H);
  // 198 × 51000 / 100000 = 100.98, cut to 100, one pixel more than the 99 of position 50000.
  positionAnswer = "51000";  // bar 100
  paint();
  EXPECT_EQ(count(kMarker), 0);
  EXPECT_EQ(at(100, 5), kBar);
}

TEST_F(Panel, APaintPassDrawsAndLetsTheNextTickDrawOnceMore) {
  paint();
  // The passes that follow must go draw, draw, skip, although the position stays the same
  // throughout.
  hm::lastBarWidth = -2;  // as WM_PAINT sets it
  fill(kMarker);
  paint();
  EXPECT_EQ(count(kMarker), 0);
  fill(kMarker);
  paint();
  EXPECT_EQ(count(kMarker), 0);
  fill(kMarker);
  paint();
  EXPECT_EQ(count(kMarker), W * H);
}

TEST_F(Panel, IntroLimitRequestsTheNextTrackAndDrawsNothing) {
  hm::introSeconds = 10;
  // The limit of 10 seconds is 10000 ms, so this is the first millisecond past it.
  positionAnswer = "10001";
  paint();
  EXPECT_EQ(count(kMarker), W * H);
  MSG m;
  // The request comes as the message MCI itself posts when playback ends. A null window makes
  // PeekMessage look at all messages of this thread.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(m.wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
}

TEST_F(Panel, WithASkinThePictureAndTheSkinsTextRectangle) {
  std::vector<uint32_t> pixels(std::size_t(W) * H, 0x204060);
  HBITMAP skin = reference::bitmapFromPixels(W, H, pixels);
  hm::skinBitmap = skin;
  hm::settings.useSkin = 1;
  // TearDown does not touch statusRectAuto, so the test sets it back to true itself at the end.
  hm::statusRectAuto = false;
  hm::statusRect = {10, 5, 110, 35};
  paint();
  EXPECT_EQ(at(0, 0), 0x204060u);   // no frame
  EXPECT_EQ(at(50, 2), 0x204060u);  // no bar
  EXPECT_EQ(count(kBar), 0);
  // The text must keep to the skin's rectangle, rows 5 to 34, and not go to its usual place from
  // row 20 downwards.
  EXPECT_GT(count(kText, 5, 35), 20);
  EXPECT_EQ(count(kText, 35, H), 0);
  // Cleared before the bitmap is deleted, so that the global never holds a dead handle.
  hm::skinBitmap = nullptr;
  DeleteObject(skin);
  hm::statusRectAuto = true;
}

TEST(DrawBitmap, NeedsADeviceContextAndABitmap) {
  HBITMAP b = reference::bitmapFromPixels(3, 2, std::vector<uint32_t>(6, 0));
  int w = 0, h = 0;
  EXPECT_TRUE(hm::bitmapSize(b, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_FALSE(hm::bitmapSize(nullptr, w, h));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(hm::drawBitmap(nullptr, 0, 0, 0, 0, b, SRCCOPY));
  EXPECT_FALSE(hm::drawBitmap(dc, 0, 0, 0, 0, nullptr, SRCCOPY));
  // A width and height of 0 are accepted; only a null device context or a null bitmap makes the
  // call fail here.
  EXPECT_TRUE(hm::drawBitmap(dc, 0, 0, 0, 0, b, SRCCOPY));
  DeleteDC(dc);
  DeleteObject(b);
}

}  // namespace
