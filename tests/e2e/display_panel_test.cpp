// The status window on screen: screenshots of the running program under Xvfb, without and with
// a skin, checked at a few pixels and kept in build/artifacts for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

// Pixels as 0x00RRGGBB.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBackground = 0x0A141E;  // (10, 20, 30)
constexpr uint32_t kBar = 0xC80000;         // (200, 0, 0)
constexpr uint32_t kText = 0x0000FF;        // (0, 0, 255)
constexpr uint32_t kSkin = 0x2080C0;        // the skin picture's fill

struct Shot {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;  // top-down
  uint32_t at(int x, int y) const { return pixels[std::size_t(y) * w + x] & 0xFFFFFF; }
  int count(uint32_t colour, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += at(x, y) == colour;
    return n;
  }
};

// The screen's pixels of a rectangle in screen coordinates.
Shot capture(const RECT& r) {
  Shot s;
  s.w = r.right - r.left;
  s.h = r.bottom - r.top;
  if (s.w <= 0 || s.h <= 0) return s;
  s.pixels.resize(std::size_t(s.w) * s.h);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = s.w;
  bi.bmiHeader.biHeight = -s.h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, section);
  BitBlt(memory, 0, 0, s.w, s.h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  std::memcpy(s.pixels.data(), bits, s.pixels.size() * 4);
  SelectObject(memory, old);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return s;
}

Shot captureClient(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&r, origin.x, origin.y);
  return capture(r);
}

Shot captureWindow(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return capture(r);
}

// build/artifacts beside the build's win64 folder that holds Harmonaut.exe.
std::string artifactsDir() {
  const char* exe = std::getenv("HARMONAUT_EXE");
  std::string dir = exe ? exe : "";
  for (int i = 0; i < 2; ++i) {
    const std::size_t slash = dir.find_last_of("\\/");
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
  }
  dir += "\\artifacts";
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

void saveBmp(const Shot& s, const std::string& name) {
  std::string out;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
  };
  const uint32_t image = uint32_t(s.w) * s.h * 4;
  out += "BM";
  put(54 + image, 4); put(0, 4); put(54, 4);
  put(40, 4); put(uint32_t(s.w), 4); put(uint32_t(-s.h), 4); put(1, 2); put(32, 2);
  put(0, 4); put(image, 4); put(2835, 4); put(2835, 4); put(0, 4); put(0, 4);
  for (uint32_t p : s.pixels) put(p & 0xFFFFFF, 4);
  writeFile(artifactsDir() + "\\" + name, out);
}


// A 24-bit .bmp of w × h in `fill` with a white border one pixel wide.
std::string skinBmp(int w, int h, uint32_t fill) {
  const int rowBytes = (w * 3 + 3) & ~3;
  std::string out;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
  };
  out += "BM";
  put(54 + rowBytes * h, 4); put(0, 4); put(54, 4);
  put(40, 4); put(uint32_t(w), 4); put(uint32_t(h), 4); put(1, 2); put(24, 2);
  put(0, 4); put(uint32_t(rowBytes * h), 4); put(2835, 4); put(2835, 4); put(0, 4); put(0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const uint32_t c = border ? kWhite : fill;
      put(c & 0xFF, 1); put((c >> 8) & 0xFF, 1); put((c >> 16) & 0xFF, 1);
    }
    for (int i = w * 3; i < rowBytes; ++i) out.push_back(0);
  }
  return out;
}

class Display : public testing::Test {
 protected:
  void SetUp() override {
    music = makeTempFolder("harmonaut-e2e-display-music");
    writeFile(music + "\\Long Silence.wav", winfiles::silentWav(60));
    folder.prepareWithMusic(music);
    settings.backgroundColour = {10, 20, 30};
    settings.barColour = {200, 0, 0};
    settings.textColour = {0, 0, 255};
  }
  void TearDown() override { removeTree(music); }
  void start() { folder.write("preference.dat", hm::encodeSettings(settings)); }

  std::string music;
  ProgramFolder folder;
  hm::Settings settings;
};

TEST_F(Display, PanelInTheConfiguredColours) {
  start();
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  const bool playing = player.waitForTitle("Lumeharp 6:Long Silence.wav", 10000);

  Shot shot;
  // Frame, background and some text, and with a track playing a bar that has begun to grow.
  const bool drawn = waitUntil([&] {
    shot = captureClient(window);
    if (shot.w < 100 || shot.h < 40) return false;
    const int textPixels = shot.count(kText, 0, shot.h / 2 - 20, shot.w, shot.h);
    return shot.at(0, 0) == kWhite && shot.at(shot.w - 10, 5) == kBackground &&
           textPixels > 20 && (!playing || shot.at(3, 5) == kBar);
  });
  saveBmp(captureWindow(window), "panel.bmp");
  ASSERT_TRUE(drawn) << "panel.bmp in build/artifacts shows what the window showed";
  EXPECT_EQ(shot.at(shot.w - 1, 5), kWhite);
  EXPECT_EQ(shot.at(shot.w / 2, shot.h - 1), kWhite);
  // Nothing above the text rectangle is drawn in the text colour.
  EXPECT_EQ(shot.count(kText, 0, 0, shot.w, shot.h / 2 - 20), 0);
  if (!playing) {
    EXPECT_EQ(shot.at(3, 5), kBackground) << "no bar while loading";
  }

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Display, SkinShapesTheWindowAndCarriesTheText) {
  constexpr int kW = 160, kH = 60;
  folder.write("skin.bmp", skinBmp(kW, kH, kSkin));
  folder.write("skin.cfg", std::string(1, char(60)) + "skin.bmp\n0\n10,5,150,55,");
  settings.useSkin = 1;
  start();
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));

  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, kW);
  EXPECT_EQ(r.bottom - r.top, kH);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0);
  EXPECT_NE(style & WS_POPUP, 0);

  Shot shot;
  const bool drawn = waitUntil([&] {
    shot = captureWindow(window);
    return shot.w == kW && shot.h == kH && shot.at(5, 3) == kSkin &&
           shot.count(kText, 10, 5, 150, 55) > 20;
  });
  saveBmp(shot, "skin.bmp");
  ASSERT_TRUE(drawn) << "skin.bmp in build/artifacts shows what the window showed";
  // The white border is cut away: the screen behind shows through, never the white of the picture.
  for (POINT p : {POINT{0, 0}, POINT{kW - 1, 0}, POINT{0, kH - 1}, POINT{kW / 2, kH - 1}})
    EXPECT_NE(shot.at(p.x, p.y), kWhite) << p.x << "," << p.y;
  EXPECT_EQ(shot.at(1, 1), kSkin);
  EXPECT_EQ(shot.at(kW - 2, kH - 2), kSkin);
  // No bar and no panel frame with a skin; text only inside the skin's rectangle.
  EXPECT_EQ(shot.count(kBar, 0, 0, kW, kH), 0);
  EXPECT_EQ(shot.count(kText, 0, 0, kW, 5), 0);
  EXPECT_EQ(shot.count(kText, 0, 55, kW, kH), 0);

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

// The skin picture that ships beside the program (build/win64/program/skin.bmp), with the
// skin.cfg that set-up writes: rounded corners cut away, and both lines of the status text inside
// the picture's light display, (10, 28)-(246, 68).
TEST_F(Display, TheShippedSkinShapesTheWindowAndItsDisplayHoldsTheText) {
  constexpr int kW = 256, kH = 96;
  const RECT display = {10, 28, 246, 68};
  const char* exe = std::getenv("HARMONAUT_EXE");
  ASSERT_NE(exe, nullptr);
  std::string shipped = exe;
  shipped = shipped.substr(0, shipped.find_last_of("\\/") + 1) + "program\\skin.bmp";
  bool exists = false;
  const std::string picture = readFile(shipped, &exists);
  ASSERT_TRUE(exists) << shipped;
  folder.write("skin.bmp", picture);
  settings.useSkin = 1;
  start();
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  EXPECT_EQ(folder.read("skin.cfg"), std::string(1, char(60)) + "skin.bmp\n1\n0,0,100,50,");

  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, kW);
  EXPECT_EQ(r.bottom - r.top, kH);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window, region), COMPLEXREGION);
  RECT box = {};
  GetRgnBox(region, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, kW);
  EXPECT_EQ(box.bottom, kH);
  for (POINT p : {POINT{0, 0}, POINT{kW - 1, 0}, POINT{0, kH - 1}, POINT{kW - 1, kH - 1}})
    EXPECT_FALSE(PtInRegion(region, p.x, p.y)) << "corner " << p.x << "," << p.y;
  for (POINT p : {POINT{kW / 2, 0}, POINT{0, kH / 2}, POINT{kW / 2, kH / 2}, POINT{kW - 1, kH / 2}})
    EXPECT_TRUE(PtInRegion(region, p.x, p.y)) << p.x << "," << p.y;
  DeleteObject(region);

  // Both lines once the track plays: the name, then the state and the times. The loading text
  // has two lines too, but only the playing one changes as the time goes on.
  ASSERT_TRUE(player.waitForTitle("Lumeharp 6:Long Silence.wav", 10000));
  Shot shot, earlier;
  const auto inDisplay = [&] {
    return shot.count(kText, display.left, display.top, display.right, display.bottom);
  };
  const auto twoLines = [&] {
    return shot.w == kW && shot.h == kH &&
           shot.count(kText, display.left, display.top + 18, display.right, display.bottom) > 20 &&
           shot.count(kText, display.left, display.top, display.right, display.top + 16) > 20;
  };
  const bool drawn = waitUntil([&] {
    shot = captureWindow(window);
    if (!twoLines()) return false;
    if (earlier.pixels.empty()) earlier = shot;
    return shot.pixels != earlier.pixels;
  });
  saveBmp(shot, "shipped_skin.bmp");
  ASSERT_TRUE(drawn) << "shipped_skin.bmp in build/artifacts shows what the window showed";
  EXPECT_EQ(shot.count(kText, 0, 0, kW, kH), inDisplay()) << "text outside the display";
  for (POINT p : {POINT{0, 0}, POINT{kW - 1, kH - 1}})
    EXPECT_NE(shot.at(p.x, p.y), kWhite) << p.x << "," << p.y;

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

// The display's DPI for the players started while it lives (HKCU\Control Panel\Desktop
// LogPixels, which a new process reads at start); the value before it comes back at the end, so
// that the other tests of the prefix see 96.
class LogPixels {
 public:
  explicit LogPixels(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
      return;
    DWORD size = sizeof before_;
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                            reinterpret_cast<BYTE*>(&before_), &size) == ERROR_SUCCESS;
    set_ = RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                          sizeof dpi) == ERROR_SUCCESS;
  }
  ~LogPixels() {
    if (!key_) return;
    if (had_)
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_),
                     sizeof before_);
    else
      RegDeleteValueW(key_, L"LogPixels");
    RegCloseKey(key_);
  }
  LogPixels(const LogPixels&) = delete;
  LogPixels& operator=(const LogPixels&) = delete;
  bool set() const { return set_; }

 private:
  HKEY key_ = nullptr;
  DWORD before_ = 96;
  bool had_ = false;
  bool set_ = false;
};

constexpr int kScales[] = {96, 120, 144, 192};
int scaled(int v, int dpi) { return MulDiv(v, dpi, 96); }

// winloc.dat keeps 96-DPI units at every scale: the window is placed at the display's pixels,
// and a save where nothing moved writes the same bytes.
TEST_F(Display, PlacementIsKeptIn96DpiUnitsAtEveryScale) {
  start();
  for (int dpi : kScales) {
    SCOPED_TRACE(dpi);
    LogPixels scale{DWORD(dpi)};
    ASSERT_TRUE(scale.set());
    for (const char* saved : {"40,40,240,120,", ""}) {
      const bool fromFile = *saved != '\0';
      if (fromFile)
        folder.write("winloc.dat", saved);
      else
        DeleteFileA(folder.path("winloc.dat").c_str());
      Player player(folder);
      HWND window = player.waitForMainWindow();
      ASSERT_NE(window, nullptr);
      RECT r;
      GetWindowRect(window, &r);
      const RECT expected = fromFile ? RECT{scaled(40, dpi), scaled(40, dpi), scaled(240, dpi),
                                            scaled(120, dpi)}
                                     : RECT{0, 0, scaled(200, dpi), scaled(80, dpi)};
      EXPECT_EQ(r.left, expected.left);
      EXPECT_EQ(r.top, expected.top);
      EXPECT_EQ(r.right, expected.right);
      EXPECT_EQ(r.bottom, expected.bottom);
      DeleteFileA(folder.path("winloc.dat").c_str());
      PostMessageA(window, WM_COMMAND, CMD_SAVE_PLACEMENT, 0);
      const std::string want = fromFile ? saved : "0,0,200,80,";
      EXPECT_TRUE(waitUntil([&] { return folder.read("winloc.dat") == want; }))
          << folder.read("winloc.dat");
      PostMessageA(window, WM_CLOSE, 0, 0);
      EXPECT_EQ(player.waitForExit(), 0u);
    }
  }
}

// Both lines of the status text show whole at every scale: the window grows with the system's
// font, and nothing of the text reaches the panel's bottom edge.
TEST_F(Display, StatusTextIsNotClippedAtAnyScale) {
  start();
  for (int dpi : kScales) {
    SCOPED_TRACE(dpi);
    LogPixels scale{DWORD(dpi)};
    ASSERT_TRUE(scale.set());
    Player player(folder);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    ASSERT_TRUE(player.waitForTitle("Lumeharp 6:Long Silence.wav", 10000));
    Shot shot;
    // The second line ("Play 00:01 / 01:00") in the lower half of the panel.
    const bool drawn = waitUntil([&] {
      shot = captureClient(window);
      return shot.h > 40 && shot.at(3, 5) == kBar &&
             shot.count(kText, 0, shot.h / 2 + scaled(6, dpi), shot.w, shot.h) > 20;
    });
    saveBmp(captureWindow(window), "panel_" + std::to_string(dpi) + ".bmp");
    ASSERT_TRUE(drawn) << "panel_" << dpi << ".bmp in build/artifacts shows the window";
    EXPECT_EQ(shot.count(kText, 0, shot.h - 3, shot.w, shot.h), 0)
        << "the text runs into the bottom edge: cut";
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.waitForExit(), 0u);
  }
}

// A skin picture is stretched to the scale, its shape with it; the text stays inside it.
TEST_F(Display, SkinWindowAndRegionFollowTheScale) {
  constexpr int kW = 160, kH = 60;
  folder.write("skin.bmp", skinBmp(kW, kH, kSkin));
  folder.write("skin.cfg", std::string(1, char(60)) + "skin.bmp\n0\n10,5,150,55,");
  settings.useSkin = 1;
  start();
  for (int dpi : kScales) {
    SCOPED_TRACE(dpi);
    LogPixels scale{DWORD(dpi)};
    ASSERT_TRUE(scale.set());
    Player player(folder);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    const int w = scaled(kW, dpi), h = scaled(kH, dpi);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, w);
    EXPECT_EQ(r.bottom - r.top, h);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, region), SIMPLEREGION);
    RECT box = {};
    GetRgnBox(region, &box);
    // The one-pixel white border, scaled: the region is the inner rectangle at the scale.
    EXPECT_EQ(box.left, scaled(1, dpi));
    EXPECT_EQ(box.top, scaled(1, dpi));
    EXPECT_EQ(box.right, scaled(kW - 1, dpi));
    EXPECT_EQ(box.bottom, scaled(kH - 1, dpi));
    DeleteObject(region);

    const RECT text = {scaled(10, dpi), scaled(5, dpi), scaled(150, dpi), scaled(55, dpi)};
    Shot shot;
    const bool drawn = waitUntil([&] {
      shot = captureWindow(window);
      return shot.w == w && shot.h == h && shot.at(w - box.left - 1, h - box.top - 1) == kSkin &&
             shot.count(kText, text.left, text.top, text.right, text.bottom) > 20;
    });
    saveBmp(shot, "skin_" + std::to_string(dpi) + ".bmp");
    ASSERT_TRUE(drawn) << "skin_" << dpi << ".bmp in build/artifacts shows the window";
    EXPECT_EQ(shot.at(box.left, box.top), kSkin);
    EXPECT_EQ(shot.count(kText, 0, 0, w, text.top), 0);
    EXPECT_EQ(shot.count(kText, 0, text.bottom, w, h), 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.waitForExit(), 0u);
  }
}

// The about box's picture grows with the box, which the system scales from its template; the
// click area is the picture control's, so it grows with it.
TEST_F(Display, AboutPictureFollowsTheScale) {
  start();
  for (int dpi : kScales) {
    SCOPED_TRACE(dpi);
    LogPixels scale{DWORD(dpi)};
    ASSERT_TRUE(scale.set());
    Player player(folder);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_COMMAND, CMD_ABOUT, 0);
    HWND box = player.waitForWindow("#32770", "Harmonaut バージョン情報");
    ASSERT_NE(box, nullptr);
    RECT r = {};
    GetClientRect(GetDlgItem(box, IDC_ABOUT_PICTURE), &r);
    EXPECT_EQ(r.right, scaled(151, dpi));
    EXPECT_EQ(r.bottom, scaled(51, dpi));
    if (dpi == 144) saveBmp(captureWindow(box), "about_144.bmp");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.waitForExit(), 0u);
  }
}

// Moves the cursor and waits until the move has come through the X server.
void moveCursorTo(int x, int y) {
  SetCursorPos(x, y);
  waitUntil([&] {
    POINT now;
    return GetCursorPos(&now) && now.x == x && now.y == y;
  });
}

// At 144 DPI the hover pop-up and the drag work in the display's pixels: the hidden window
// appears under a cursor that is inside its scaled rectangle (but outside its 96-DPI figures)
// and follows a drag pixel for pixel.
TEST_F(Display, HoverAndDragWorkInTheDisplaysPixels) {
  settings.popUpWindow = 1;
  start();
  folder.write("winloc.dat", "200,200,400,280,");
  LogPixels scale{144};
  ASSERT_TRUE(scale.set());
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  moveCursorTo(10, 700);
  PostMessageA(window, WM_COMMAND, CMD_SHOW_WINDOW, 0);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) == FALSE; }));
  moveCursorTo(590, 410);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }, 3000));
  // Shown for good again, so that the drag below is not a hover.
  SendMessageA(window, WM_COMMAND, CMD_SHOW_WINDOW, 0);
  ASSERT_TRUE(IsWindowVisible(window));

  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.right, 600);
  const POINT grab = {30, 30};
  POINT screen = grab;
  ClientToScreen(window, &screen);
  moveCursorTo(screen.x, screen.y);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
  moveCursorTo(screen.x + 50, screen.y + 30);
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab.x + 50, grab.y + 30));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(grab.x + 50, grab.y + 30));
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, r.left + 50);
  EXPECT_EQ(after.top, r.top + 30);
  EXPECT_EQ(after.right - after.left, r.right - r.left);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
