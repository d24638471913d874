// The about box (115); its procedure is declared with the other dialogs in dialogs_win32.h.
#include "dialogs/about_dialog_win32.h"

#include "base/display_scale.h"
#include "base/dpi_win32.h"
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

// The picture stretched to the dialog's scale, and the template's, which the control gets back
// before the dialog ends; null at 96 DPI, where the template's is shown as it is.
HBITMAP scaledPicture = nullptr;
HBITMAP templatePicture = nullptr;

// The dialog manager scales the box from its template, but a picture control keeps the
// bitmap's own pixels: at another scale it gets the picture stretched to it, and so grows, and
// its click area with it.
void scalePicture(HWND dialog) {
  const int dpi = windowDpi(dialog);
  HWND picture = GetDlgItem(dialog, IDC_ABOUT_PICTURE);
  if (dpi == kDesignDpi || !picture) return;
  const HBITMAP original =
      reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP info;
  if (!original || GetObjectW(original, sizeof info, &info) == 0) return;
  const int w = scaledToDpi(info.bmWidth, dpi);
  const int h = scaledToDpi(info.bmHeight, dpi);
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  HBITMAP stretched = CreateCompatibleBitmap(screen, w, h);
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  bool drawn = false;
  if (stretched && from && to) {
    HGDIOBJ oldFrom = SelectObject(from, original);
    HGDIOBJ oldTo = SelectObject(to, stretched);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    drawn = StretchBlt(to, 0, 0, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY) != 0;
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  if (from) DeleteDC(from);
  if (to) DeleteDC(to);
  ReleaseDC(nullptr, screen);
  if (!drawn) {
    if (stretched) DeleteObject(stretched);
    return;
  }
  scaledPicture = stretched;
  templatePicture = reinterpret_cast<HBITMAP>(
      SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(stretched)));
}

void releaseScaledPicture(HWND dialog) {
  if (!scaledPicture) return;
  if (HWND picture = GetDlgItem(dialog, IDC_ABOUT_PICTURE))
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(templatePicture));
  DeleteObject(scaledPicture);
  scaledPicture = nullptr;
  templatePicture = nullptr;
}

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
      scalePicture(dialog);
      return TRUE;
    case WM_DESTROY:
      releaseScaledPicture(dialog);
      return FALSE;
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
