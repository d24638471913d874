// The about box (115); its procedure is declared with the other dialogs in dialogs_win32.h.
#include "dialogs/about_dialog_win32.h"

#include "base/ports.h"
#include "base/program_dir.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "build_settings.h"
#include "dialogs/about_box.h"
#include "dialogs/dialogs_win32.h"
#include "resources/ids.h"

namespace hm {

int (*openAboutPage)(const char* address) = openWithShell;

const char* aboutPageAddress() { return aboutPictureTarget(HARMONAUT_WEB_PAGE); }

namespace {

void onLButtonUp(HWND dialog, LPARAM lParam) {
  HWND picture = GetDlgItem(dialog, IDC_ABOUT_PICTURE);
  RECT r;
  if (!picture || !GetWindowRect(picture, &r)) return;
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  if (!aboutPictureHit({r.left, r.top, r.right, r.bottom}, uint32_t(lParam))) return;
  // The local manual is opened by a relative name, like the help command.
  makeProgramDirCurrent();
  const char* target = aboutPageAddress();
  // Without a word the click would seem lost; the box stays open either way.
  if (openAboutPage(target) != 0)
    ports().ui->messageBox(dialog, aboutPictureFailure(target), texts::kCaptionError,
                           kMbOk | kMbIconError);
}

}  // namespace

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      // Esc arrives as IDCANCEL and, like every id but OK, does nothing.
      if (LOWORD(wParam) == IDOK) EndDialog(dialog, 0);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_LBUTTONUP:
      onLButtonUp(dialog, lParam);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace hm
