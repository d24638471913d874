// The status panel: drawing objects, the painting pass and the skin.
#include "display/display_win32.h"

#include <mmsystem.h>

#include <cstring>

#include "base/display_scale.h"
#include "base/dpi_win32.h"
#include "base/ports.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/text932.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "display/panel_layout.h"
#include "display/region_win32.h"
#include "display/texts.h"
#include "playback/intro_play.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"

namespace hm {

HBITMAP skinBitmap = nullptr;

HPEN framePen = nullptr;
HPEN barPen = nullptr;
HPEN pausedBarPen = nullptr;
HBRUSH backgroundBrush = nullptr;
HBRUSH barBrush = nullptr;
HBRUSH pausedBarBrush = nullptr;
HBRUSH pausedBackgroundBrush = nullptr;

PositionQuery statusPositionQuery = mciPositionQuery;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPausedBar = RGB(255, 100, 100);
constexpr COLORREF kPausedBackground = RGB(250, 250, 100);
constexpr COLORREF kCreditsLines = RGB(100, 255, 100);
constexpr COLORREF kCreditsBackground = RGB(255, 255, 100);

template <typename T>
void deleteObject(T& object) {
  if (object) DeleteObject(object);
  object = nullptr;
}

// Puts back the pen, brush, text colour and background of the device context when a pass ends,
// so that no panel object stays selected in it.
class DcState {
 public:
  explicit DcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~DcState() {
    if (saved_) RestoreDC(dc_, saved_);
  }
  DcState(const DcState&) = delete;
  DcState& operator=(const DcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

void drawText(HDC dc, const char* text, RECT& rect, COLORREF colour) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  DrawTextW(dc, wide(text).c_str(), -1, &rect, DT_CENTER);
}

void drawCredits(HDC dc, const RECT& client, RECT& textRect) {
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kCreditsBackground);
  if (HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kCreditsLines)) {
    FillRect(dc, &client, hatch);
    DeleteObject(hatch);
  }
  drawText(dc, texts::display::kCredits, textRect, kBlack);
}

}  // namespace

void createDrawingObjects() {
  framePen = CreatePen(PS_SOLID, 0, kWhite);
  pausedBarPen = CreatePen(PS_SOLID, 1, kPausedBar);
  pausedBarBrush = CreateSolidBrush(kPausedBar);
  pausedBackgroundBrush = CreateSolidBrush(kPausedBackground);
  recreateColourObjects();
}

void recreateColourObjects() {
  deleteObject(barPen);
  deleteObject(backgroundBrush);
  deleteObject(barBrush);
  barPen = CreatePen(PS_SOLID, 1, settings.barColour.value());
  backgroundBrush = CreateSolidBrush(settings.backgroundColour.value());
  barBrush = CreateSolidBrush(settings.barColour.value());
}

void deleteDrawingObjects() {
  deleteObject(framePen);
  deleteObject(barPen);
  deleteObject(pausedBarPen);
  deleteObject(backgroundBrush);
  deleteObject(barBrush);
  deleteObject(pausedBarBrush);
  deleteObject(pausedBackgroundBrush);
}

void releaseDisplay() {
  deleteObject(skinBitmap);
  stallTicks = 0;
  lastBarWidth = -1;
}

void mciPositionQuery(char* answer, std::size_t size) {
  if (!answer || size == 0) return;
  // The answer is a number: a buffer of the monitor's size holds it whole.
  wchar_t reply[kPositionAnswerBytes] = {};
  const std::size_t units = size < kPositionAnswerBytes ? size : kPositionAnswerBytes;
  mciSendStringW(L"status music position wait", reply, UINT(units), nullptr);
  copyNarrow(reply, answer, int(size));
}

bool drawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, DWORD rasterOp) {
  if (!dc || !bitmap) return false;
  int w = 0, h = 0;
  if (!bitmapSize(bitmap, w, h)) return false;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return false;
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Stretched to a display's scale, each pixel is repeated: the default mode would AND
  // neighbouring pixels together and blur a skin's edge into its key colour.
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  const BOOL ok = StretchBlt(dc, x, y, width ? width : w, height ? height : h, memory, 0, 0, w, h,
                             rasterOp);
  if (oldMode) SetStretchBltMode(dc, oldMode);
  SelectObject(memory, old);
  DeleteDC(memory);
  return ok != FALSE;
}

bool drawBitmapScaled(HDC dc, HBITMAP bitmap, DWORD rasterOp, int dpi) {
  int w = 0, h = 0;
  if (!bitmapSize(bitmap, w, h)) return false;
  return drawBitmap(dc, 0, 0, scaledToDpi(w, dpi), scaledToDpi(h, dpi), bitmap, rasterOp);
}

bool bitmapSize(HBITMAP bitmap, int& width, int& height) {
  if (!bitmap) return false;
  BITMAP info;
  if (GetObjectW(bitmap, sizeof info, &info) == 0) return false;
  width = info.bmWidth;
  height = info.bmHeight;
  return true;
}

namespace {

// A device context of the window fetched for one pass, released when the pass ends.
class FetchedDc {
 public:
  // No window, no device context.
  explicit FetchedDc(HWND window) : window_(window), dc_(window ? GetDC(window) : nullptr) {}
  ~FetchedDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  FetchedDc(const FetchedDc&) = delete;
  FetchedDc& operator=(const FetchedDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// One pass on `dc`, or, with no `dc`, on a device context of the window fetched only when the
// pass draws: most passes with a track open draw nothing, and fetching and releasing a device
// context would be most of what they cost.
void statusPass(HWND window, HDC dc) {
  const int32_t lengthBefore = trackLengthMs;
  const int barBefore = lastBarWidth;
  const int stallBefore = stallTicks;
  RECT client = {0, 0, 0, 0};
  GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  const int dpi = windowDpi(window);
  const PanelRect t = textRectangle(width, height, settings.useSkin != 0, statusRectAuto,
                                    statusRect, dpi);
  RECT textRect = {t.left, t.top, t.right, t.bottom};

  uint32_t pos = 0;
  int bar = 0;
  if (trackOpen) {
    MonitorStep step = runProgressMonitor(width, statusPositionQuery, pos);
    if (step.action == MonitorAction::RequestNext) {
      requestNextTrack();
      return;
    }
    if (step.action == MonitorAction::Skip) return;
    bar = step.bar;
  }

  FetchedDc fetched(dc ? nullptr : window);
  if (!dc) dc = fetched.get();
  if (!dc) {
    // As a pass without a device context: nothing drawn, the monitor's state as it was.
    trackLengthMs = lengthBefore;
    lastBarWidth = barBefore;
    stallTicks = stallBefore;
    return;
  }
  DcState keep(dc);
  const COLORREF textColour = paused ? kBlack : COLORREF(settings.textColour.value());

  if (skinBitmap) {
    drawBitmapScaled(dc, skinBitmap, SRCCOPY, dpi);
    if (!trackOpen) {
      drawText(dc, texts::display::kLoading, textRect, textColour);
      return;
    }
  } else {
    if (creditsShown) {
      drawCredits(dc, client, textRect);
      return;
    }
    SelectObject(dc, framePen);
    SelectObject(dc, paused ? pausedBackgroundBrush : backgroundBrush);
    Rectangle(dc, 0, 0, width, height);
    if (!trackOpen) {
      drawText(dc, texts::display::kLoading, textRect, textColour);
      return;
    }
    SelectObject(dc, paused ? pausedBarBrush : barBrush);
    SelectObject(dc, paused ? pausedBarPen : barPen);
    // The bar is clipped to the panel anyway; keep its right edge inside the range of GDI.
    const int right = bar < width ? bar + 1 : width;
    Rectangle(dc, 1, 1, right, height - 1);
    if (trackPicture)
      drawBitmapScaled(dc, static_cast<HBITMAP>(trackPicture),
                       settings.transparentPicture ? SRCAND : SRCCOPY, dpi);
  }

  if (const WideTrackName* wide = wideNameOf(currentTrack)) {
    const std::u16string text = composeStatusTextWide(
        wide->name(), stateWord(paused, introSeconds), pos, uint32_t(trackLengthMs));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), int(text.size()), &textRect,
              DT_CENTER);
    return;
  }
  const char* name = "";
  if (currentTrack >= 0 && currentTrack < kTrackTableRows) name = trackTable[currentTrack].fileName;
  char text[kStatusTextBytes];
  composeStatusText(name, stateWord(paused, introSeconds), pos, uint32_t(trackLengthMs), text,
                    sizeof text, isLeadByte932);
  drawText(dc, text, textRect, textColour);
}

}  // namespace

void paintStatus(HWND window, HDC dc) {
  if (dc) statusPass(window, dc);
}

void paintStatusOnTimer(HWND window) { statusPass(window, nullptr); }

bool applySkin(HWND window) {
  if (!settings.useSkin) return true;
  auto fail = [](const char* text) {
    // No owner: the window is still being created and is not shown.
    ports().ui->messageBox(nullptr, text, texts::kCaptionError, kMbOk | kMbIconError);
    return false;
  };
  // A name too long for the program's 255-byte field is refused like a missing picture.
  if (skinFileName.size() <= kSkinNameLimit)
    skinBitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, wide(skinFileName).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!skinBitmap) return fail(texts::display::kSkinNotLoaded);

  HRGN region = regionFromBitmap(skinBitmap, kWhite, windowDpi(window));
  if (!region) {
    deleteObject(skinBitmap);
    return fail(texts::display::kRegionNotCreated);
  }

  // A frameless pop-up; the visibility bit is the window's state, not part of the frame. The
  // client edge of the large window goes too, or the picture would be drawn 2 px inside its
  // own region and lose its right and bottom edge.
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  const UINT frameChanged =
      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | (style & WS_VISIBLE));
  SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~WS_EX_CLIENTEDGE);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, frameChanged);
  if (!SetWindowRgn(window, region, TRUE)) {
    DeleteObject(region);  // still ours: the system took it only on success
    deleteObject(skinBitmap);
    SetWindowLongPtrW(window, GWL_STYLE, style);
    SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, frameChanged);
    return fail(texts::display::kRegionNotSet);
  }

  int w = 0, h = 0;
  bitmapSize(skinBitmap, w, h);
  const int dpi = windowDpi(window);
  SetWindowPos(window, HWND_TOP, 0, 0, scaledToDpi(w, dpi), scaledToDpi(h, dpi), SWP_NOMOVE);
  return true;
}

bool rescaleSkin(HWND window, int dpi) {
  if (!skinBitmap) return false;
  HRGN region = regionFromBitmap(skinBitmap, kWhite, dpi);
  if (!region) return false;
  if (!SetWindowRgn(window, region, TRUE)) {
    DeleteObject(region);
    return false;
  }
  int w = 0, h = 0;
  bitmapSize(skinBitmap, w, h);
  SetWindowPos(window, nullptr, 0, 0, scaledToDpi(w, dpi), scaledToDpi(h, dpi),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

}  // namespace hm
