// display/: the status panel and its progress monitor, skins and the window region, the skin
// dialog.
//
// The status panel and the skin, as the main window calls them.
#pragma once

#include <windows.h>

#include "display/panel_state.h"
#include "display/progress_monitor.h"
#include "display/skin_description.h"

namespace hm {

// The loaded skin picture while a skin is in use; null without a skin.
extern HBITMAP skinBitmap;

// Pens and brushes of the status panel, created once at set-up from the settings.
extern HPEN framePen;
extern HPEN barPen;
extern HPEN pausedBarPen;
extern HBRUSH backgroundBrush;
extern HBRUSH barBrush;
extern HBRUSH pausedBarBrush;
extern HBRUSH pausedBackgroundBrush;

void createDrawingObjects();
void deleteDrawingObjects();
// The preferences dialog changed the colours: barPen, backgroundBrush and barBrush anew.
void recreateColourObjects();

// Reads skin.cfg, writing its default content when it is missing; false when it cannot be created.
bool readSkinDescription();
// Tear-down: the skin picture and the progress monitor's state.
void releaseDisplay();

// The position query of the progress monitor; "status music position wait" through MCI.
extern PositionQuery statusPositionQuery;
void mciPositionQuery(char* answer, std::size_t size);

// Draws the panel on `dc` and runs the progress monitor (every WM_PAINT and timer tick).
void paintStatus(HWND window, HDC dc);
// The same pass for a timer tick, on a device context of `window` that it fetches only when the
// pass draws.
void paintStatusOnTimer(HWND window);
// Gives the window the skin's picture, shape and size when the skin setting is on, stretched
// to the scale of the window's display.
bool applySkin(HWND window);
// The window is on a display of `dpi`: the skin's shape and size at that scale, its position
// kept. False without a skin or when the region could not be set.
bool rescaleSkin(HWND window, int dpi);

// Copies the whole of `bitmap` onto `dc` at (x, y), stretched to width × height (0 = the
// bitmap's own width or height). False without a device context or a bitmap.
bool drawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, DWORD rasterOp);
bool bitmapSize(HBITMAP bitmap, int& width, int& height);
// The whole of `bitmap` at (0, 0), stretched from 96-DPI units to a display of `dpi`.
bool drawBitmapScaled(HDC dc, HBITMAP bitmap, DWORD rasterOp, int dpi);

}  // namespace hm
