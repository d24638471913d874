// The about box (115) created from its resource: its picture (bitmap 116), the hit test of a
// click at the picture's edges, and what each command does.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/ports.h"
#include "base/program_dir.h"
#include "base/texts.h"
#include "dialogs/about_box.h"
#include "dialogs/texts.h"
#include "build_settings.h"
#include "dialogs/about_dialog_win32.h"
#include "dialogs/dialogs_win32.h"
#include "resources/ids.h"
#include "win/dialog_runner.h"
#include "win/support.h"

namespace {

using wintest::itemText;

// One call of the page opener: the address it was given and the directory that was current at that
// moment. The directory is kept because a relative address means a different file in another
// folder.
struct Opened {
  std::string address;
  std::string currentDir;
};
// The openers below are plain functions with no object to write to, so their calls collect here.
// SetUp empties it, and a test that clicks more than once clears it between clicks.
std::vector<Opened> opened;

// Stands in for hm::openWithShell, so a click starts no browser. The directory is read during the
// call, since it may differ before or after. Returning 0 reports success, where refuseOpen returns
// an error code.
int recordOpen(const char* address) {
  char dir[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof dir, dir);
  opened.push_back({address, dir});
  return 0;
}

// The temporary folder is a member, so it exists before SetUp names it as the program's folder and
// is removed only after TearDown has put the old name back.
class AboutBox : public testing::Test {
 protected:
  void SetUp() override {
    opened.clear();
    hm::openAboutPage = recordOpen;
    savedProgramDir = hm::programDir;
    hm::programDir = program.path();
  }
  void TearDown() override {
    // Set by name rather than from a saved value, which also undoes an opener that a test body put
    // in place of recordOpen.
    hm::openAboutPage = hm::openWithShell;
    hm::programDir = savedProgramDir;
  }
  wintest::TempCurrentDir program;
  std::string savedProgramDir;
};

INT_PTR runAbout(std::function<void(HWND)> script) {
  return wintest::runDialogScript(IDD_ABOUT, hm::aboutDialogProc, std::move(script));
}

TEST(AboutPicture, Bitmap116Is151By51PixelsOf16Colours) {
  // LR_CREATEDIBSECTION keeps the colour depth of the resource. Without it the bitmap would take
  // the screen's depth and GetObject would fill in no DIBSECTION.
  HBITMAP b = static_cast<HBITMAP>(LoadImageA(hm::appInstance, MAKEINTRESOURCEA(IDB_ABOUT),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(b, nullptr);
  DIBSECTION dib = {};
  // GetObject returns the count of bytes it stored: the full structure for a DIB section, only a
  // BITMAP for other bitmaps. The 4 bits per pixel checked below give 2^4 = 16 colours.
  ASSERT_EQ(GetObjectA(b, sizeof dib, &dib), int(sizeof dib));
  EXPECT_EQ(dib.dsBmih.biWidth, 151);
  EXPECT_EQ(dib.dsBmih.biHeight, 51);
  EXPECT_EQ(dib.dsBmih.biBitCount, 4);
  // The icon's blue disc on the left, a white ground behind the name.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  EXPECT_EQ(GetPixel(dc, 14, 20), RGB(70, 110, 230));
  EXPECT_EQ(GetPixel(dc, 100, 45), RGB(255, 255, 255));
  // A bitmap still selected into a device context cannot be deleted, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(b);
}

TEST_F(AboutBox, ShowsItsResourceCentred) {
  runAbout([](HWND d) {
    char caption[64] = {};
    GetWindowTextA(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Harmonaut バージョン情報");
    RECT client;
    GetClientRect(d, &client);
    const RECT size = wintest::dialogUnits(d, 0, 0, 99, 124);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    RECT w, screen;
    GetWindowRect(d, &w);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    // Left plus right is twice the centre, so a difference of 2 allows the centres to lie one
    // pixel apart. A box from 100 to 301 on a work area from 0 to 400 gives 401 - 400 = 1, half a
    // pixel off.
    EXPECT_LE(std::abs((w.left + w.right) - (screen.left + screen.right)), 2);
    EXPECT_LE(std::abs((w.top + w.bottom) - (screen.top + screen.bottom)), 2);

    HWND picture = GetDlgItem(d, IDC_ABOUT_PICTURE);
    ASSERT_NE(picture, nullptr);
    const LONG style = GetWindowLongA(picture, GWL_STYLE);
    EXPECT_EQ(style & SS_TYPEMASK, SS_BITMAP);
    EXPECT_EQ(style & SS_NOTIFY, 0);
    // Without the notify style the picture lets the mouse through to the dialog.
    RECT p;
    // WM_NCHITTEST takes screen coordinates, hence the window rectangle and not the client one.
    GetWindowRect(picture, &p);
    EXPECT_EQ(SendMessageA(picture, WM_NCHITTEST, 0, MAKELPARAM(p.left + 5, p.top + 5)),
              HTTRANSPARENT);
    HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP info = {};
    ASSERT_TRUE(shown && GetObjectA(shown, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 151);
    EXPECT_EQ(info.bmHeight, 51);
    const RECT at = wintest::dialogUnits(d, 7, 7, 86, 34);
    const RECT got = wintest::controlRect(d, IDC_ABOUT_PICTURE);
    // Only the corner is compared: a static control with SS_BITMAP takes its size from the bitmap,
    // not from the dialog template.
    EXPECT_EQ(got.left, at.left);
    EXPECT_EQ(got.top, at.top);

    // The texts are joined in the order of the child windows, each closed by a bar, so a missing,
    // extra or reordered text fails the one comparison.
    std::string statics;
    for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = {}, text[128] = {};
      GetClassNameA(c, cls, sizeof cls);
      GetWindowTextA(c, text, sizeof text);
      if (c != picture && lstrcmpiA(cls, "Static") == 0) statics += std::string(text) + "|";
    }
    EXPECT_EQ(statics, "バージョン 6.0|Copyright (C) 2026\nHarmonaut 開発チーム|");
    EXPECT_EQ(itemText(d, IDOK), "OK");
    // The low four bits hold the button's type; the mask leaves out its other styles.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDOK), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    const RECT ok = wintest::dialogUnits(d, 25, 103, 50, 14);
    const RECT okGot = wintest::controlRect(d, IDOK);
    EXPECT_TRUE(EqualRect(&ok, &okGot));
  });
}

TEST_F(AboutBox, AClickOpensThePageOnlyOnThePictureItsEdgesIncluded) {
  runAbout([](HWND d) {
    const RECT r = wintest::controlRect(d, IDC_ABOUT_PICTURE);
    const RECT version = wintest::dialogUnits(d, 27, 43, 42, 8);
    // The right and bottom edges count as inside, unlike in PtInRect. With a picture from 10 to
    // 161, a click at x = 161 opens the page and one at 162 does not. The last case lies lower in
    // the box, 43 dialog units down.
    struct Case {
      LONG x, y;
      bool opens;
    } cases[] = {
        {(r.left + r.right) / 2, (r.top + r.bottom) / 2, true},
        {r.left, r.top, true},        {r.right, r.bottom, true},
        {r.left, r.bottom, true},     {r.right, r.top, true},
        {r.left - 1, r.top, false},   {r.right + 1, r.top, false},
        {r.left, r.top - 1, false},   {r.left, r.bottom + 1, false},
        {(version.left + version.right) / 2, (version.top + version.bottom) / 2, false},
    };
    for (const Case& c : cases) {
      opened.clear();
      SetCurrentDirectoryA("C:\\");
      // SendMessage returns only after the dialog has handled the click, so the count can be
      // checked at once. The point is in the dialog's client coordinates.
      SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
      EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.x << "," << c.y;
      EXPECT_TRUE(IsWindowVisible(d));  // the box stays open
    }
  });
}

TEST_F(AboutBox, ThePictureOpensTheBuildsPageOrElseTheLocalManual) {
  runAbout([](HWND d) {
    const RECT r = wintest::controlRect(d, IDC_ABOUT_PICTURE);
    SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 3, r.top + 3));
  });
  ASSERT_EQ(opened.size(), 1u);
  const std::string webPage = HARMONAUT_WEB_PAGE;
  // The expected address follows the build setting, so the test holds for either kind of build.
  EXPECT_EQ(opened[0].address, webPage.empty() ? "ReadMe.htm" : webPage);
  EXPECT_EQ(std::string(hm::aboutPageAddress()), opened[0].address);
  // A relative name must find the manual beside the program.
  EXPECT_EQ(lstrcmpiA(opened[0].currentDir.c_str(), program.path().c_str()), 0);
}

// Keeps the arguments of each message box and answers OK at once, so that no real box waits for a
// user.
struct RecordingUi final : hm::UiPort {
  struct Box {
    hm::WindowHandle owner;
    std::string text, caption;
    unsigned style;
  };
  std::vector<Box> shown;
  int messageBox(hm::WindowHandle owner, const std::string& text, const std::string& caption,
                 unsigned style) override {
    shown.push_back({owner, text, caption, style});
    return hm::kIdOk;
  }
};

// Records the call before refusing it, so a test can tell one failed attempt from none at all.
int refuseOpen(const char* address) {
  recordOpen(address);
  return ERROR_FILE_NOT_FOUND;
}

// As the help command does for ReadMe.htm, a page that does not open is reported.
TEST_F(AboutBox, APageThatCannotBeOpenedIsReportedAndTheBoxStaysOpen) {
  hm::openAboutPage = refuseOpen;
  RecordingUi ui;
  hm::UiPort* previous = hm::ports().ui;
  hm::ports().ui = &ui;
  HWND dialog = nullptr;
  bool stayedOpen = false;
  runAbout([&](HWND d) {
    dialog = d;
    const RECT r = wintest::controlRect(d, IDC_ABOUT_PICTURE);
    SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 3, r.top + 3));
    stayedOpen = IsWindowVisible(d) != FALSE;
  });
  // Put back before the assertions: a failing ASSERT leaves the test at once, and the port would
  // then still point to the local ui.
  hm::ports().ui = previous;
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(ui.shown.size(), 1u);
  const std::string webPage = HARMONAUT_WEB_PAGE;
  EXPECT_EQ(ui.shown[0].text, webPage.empty() ? std::string(hm::texts::kHelpNotOpened)
                                              : std::string(hm::texts::about::kPageNotOpened));
  EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
  EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbOk | hm::kMbIconError));
  EXPECT_EQ(ui.shown[0].owner, dialog);
}

// A build has one address, so the box itself can show only one of the two texts; here both are
// checked directly.
TEST(AboutPicture, EachTargetHasItsOwnFailureText) {
  EXPECT_STREQ(hm::aboutPictureFailure("ReadMe.htm"), hm::texts::kHelpNotOpened);
  EXPECT_STREQ(hm::aboutPictureFailure("https://example.org/harmonaut"),
               hm::texts::about::kPageNotOpened);
}

TEST_F(AboutBox, OkAndTheCloseBoxEndItWhileEscAndOtherCommandsDoNothing) {
  // IDCANCEL is the command that the dialog manager sends for Esc.
  for (int other : {IDCANCEL, 1234}) {
    bool stayedOpen = false;
    runAbout([&](HWND d) {
      SendMessageA(d, WM_COMMAND, WPARAM(other), 0);
      stayedOpen = IsWindowVisible(d) != FALSE;
    });
    EXPECT_TRUE(stayedOpen) << other;
  }
  // 0 is no command here: it selects WM_CLOSE, the message of the close box.
  for (int ending : {IDOK, 0}) {
    bool ended = false;
    EXPECT_EQ(runAbout([&](HWND d) {
                if (ending) SendMessageA(d, WM_COMMAND, WPARAM(ending), 0);
                else SendMessageA(d, WM_CLOSE, 0, 0);
                // Read inside the script, directly after the message: the box must be hidden by
                // then.
                ended = !IsWindowVisible(d);
              }),
              0);
    EXPECT_TRUE(ended) << ending;
  }
  EXPECT_TRUE(opened.empty());
}

// Posted messages of one thread arrive in order: when this helper gets its message, every key
// posted before it has been handled by the dialog's loop.
HWND keyDialog = nullptr;
bool openAfterEsc = false;
void postKey(HWND to, UINT key) {
  // The 1 is a repeat count. The key-up adds bits 30 and 31, which say that the key was down and
  // is now released.
  PostMessageA(to, WM_KEYDOWN, key, 1);
  PostMessageA(to, WM_KEYUP, key, 0xC0000001);
}
LRESULT CALLBACK afterEsc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    openAfterEsc = IsWindow(keyDialog) && IsWindowVisible(keyDialog);
    // Enter is posted only if the box outlived Esc, so a later end of the box can be put down to
    // Enter.
    if (openAfterEsc) postKey(GetDlgItem(keyDialog, IDOK), VK_RETURN);
    return 0;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}

TEST_F(AboutBox, EscIsIgnoredAndEnterPressesOk) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = afterEsc;
  wc.hInstance = hm::appInstance;
  wc.lpszClassName = "AboutKeyProbe";
  RegisterClassA(&wc);
  // A message-only window is never shown, yet the dialog's loop dispatches what is posted to it,
  // as it belongs to the same thread.
  HWND probe = CreateWindowA("AboutKeyProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             hm::appInstance, nullptr);
  ASSERT_NE(probe, nullptr);
  openAfterEsc = false;
  // The script only queues messages, so the box must stay open after it for the loop to handle
  // them: Esc down and up, then WM_APP, whose handler queues Enter.
  wintest::runDialogScript(IDD_ABOUT, hm::aboutDialogProc, [&](HWND d) {
    keyDialog = d;
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
    // Posted, not sent: the dialog's loop turns Esc and Enter into commands, and a sent key would
    // go past it to the button.
    postKey(GetFocus(), VK_ESCAPE);
    PostMessageA(probe, WM_APP, 0, 0);
  }, wintest::kLeaveOpen);
  EXPECT_TRUE(openAfterEsc);
  EXPECT_FALSE(wintest::dialogLeftOpen());  // Enter ended it
  // The window goes first, as a class cannot be unregistered while a window of it exists.
  DestroyWindow(probe);
  UnregisterClassA("AboutKeyProbe", hm::appInstance);
}

}  // namespace
