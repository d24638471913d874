// The status panel and the skin, as the main window calls them.
#pragma once

#include <windows.h>

#include "display/panel_state.h"

namespace hm {

extern HBITMAP skinBitmap;

// Pens and brushes of the status panel, created at set-up from the settings.
void createDrawingObjects();
void deleteDrawingObjects();
// Reads skin.cfg, writing its default content when it is missing; false when it cannot be created.
bool readSkinDescription();
// Tear-down: the skin picture and the progress monitor's state.
void releaseDisplay();

void paintStatus(HWND window, HDC dc);
bool applySkin(HWND window);

}  // namespace hm
