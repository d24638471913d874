// Window placement commands: save (203) and restore (214).
#include <windows.h>

#include "app/on_screen_win32.h"
#include "app/window_win32.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "display/display_win32.h"

namespace hm {

// Edges are passed, not a size: a 300 by 200 window at 100, 50 gives 100, 50, 400, 250.
void savePlacement() {
  makeProgramDirCurrent();
  RECT r;
  GetWindowRect(mainWindow, &r);
  if (!writePlacement(r.left, r.top, r.right, r.bottom))
    messageBox(mainWindow, texts::kPlacementNotWritten, texts::kCaptionError,
               MB_OK | MB_ICONERROR);
}

void restorePlacement() {
  const Placement& p = savedPlacement;
  // With a skin loaded only the position is restored and the saved size is ignored.
  if (skinBitmap)
    SetWindowPos(mainWindow, nullptr, p.left, p.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  else
    SetWindowPos(mainWindow, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER);
  // Must follow the move, because it measures the window where it now stands.
  keepWindowFindable(mainWindow);
}

}  // namespace hm
