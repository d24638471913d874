// The preferences dialog in the running program: opened by its command, keys of the dialog
// manager, changes that apply at once to the window and the panel, the restart question.
#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

constexpr char kPreferences[] = "環境設定";
constexpr LONG kExStyleMask = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_CLIENTEDGE;

void setCheck(HWND dialog, int id, bool on) {
  SendMessageA(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}
bool checked(HWND dialog, int id) {
  return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
void setText(HWND dialog, int id, const char* text) {
  SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, LPARAM(hm::wide(text).c_str()));
}
// A key as the user presses it while the focus is on the first check box.
void key(HWND dialog, WPARAM vk) {
  HWND focus = GetDlgItem(dialog, IDC_PREF_SHOW_AT_START);
  PostMessageA(focus, WM_KEYDOWN, vk, 1);
  PostMessageA(focus, WM_KEYUP, vk, 0xC0000001);
}

// A pixel of the screen inside the window's client area, as 0x00BBGGRR.
COLORREF clientPixel(HWND window, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(window, &p);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

class PreferencesDialog : public testing::Test {
 protected:
  void SetUp() override {
    music = makeTempFolder("harmonaut-e2e-prefs-music");
    writeFile(music + "\\Long Silence.wav", winfiles::silentWav(60));
    folder.prepareWithMusic(music);
  }
  void TearDown() override { removeTree(music); }
  void start(const hm::Settings& s) { folder.write("preference.dat", hm::encodeSettings(s)); }
  // Opens the dialog with its menu command; the main window is its owner.
  HWND open(Player& player, HWND window) {
    PostMessageA(window, WM_COMMAND, CMD_PREFERENCES, 0);
    HWND dialog = player.waitForWindow("#32770", kPreferences);
    if (dialog) {
      EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
    }
    return dialog;
  }
  void closeAndExpectZero(Player& player, HWND window) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(player.waitForExit(), 0u);
  }

  std::string music;
  ProgramFolder folder;
};

TEST_F(PreferencesDialog, EscDoesNothingAndEnterAppliesTheChangesAtOnce) {
  start(hm::Settings{});
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & kExStyleMask, WS_EX_TOOLWINDOW);
  HWND dialog = open(player, window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindowEnabled(window)) << "modal, owned by the main window";
  EXPECT_TRUE(checked(dialog, IDC_PREF_SMALL_WINDOW));

  key(dialog, VK_ESCAPE);
  EXPECT_FALSE(waitUntil([&] { return !IsWindowVisible(dialog); }, 700));
  // The shared guard keeps a second copy from opening.
  PostMessageA(window, WM_COMMAND, CMD_PREFERENCES, 0);
  EXPECT_FALSE(waitUntil([&] { return player.visibleWindows("#32770").size() > 1; }, 500));

  setCheck(dialog, IDC_PREF_SMALL_WINDOW, false);
  setCheck(dialog, IDC_PREF_ALWAYS_ON_TOP, true);
  setCheck(dialog, IDC_PREF_LOCK_POSITION, true);
  setCheck(dialog, IDC_PREF_POP_UP, false);
  key(dialog, VK_RETURN);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));

  hm::Settings expected;
  expected.smallWindow = 0;
  expected.alwaysOnTop = 1;
  expected.lockWindowPosition = 1;
  expected.popUpWindow = 0;
  EXPECT_EQ(folder.read("preference.dat"), hm::encodeSettings(expected));
  // The framed style at once, no restart question; on top once the dialog has gone.
  LONG ex = 0;
  EXPECT_TRUE(waitUntil([&] {
    ex = GetWindowLongA(window, GWL_EXSTYLE) & kExStyleMask;
    return ex == (WS_EX_CLIENTEDGE | WS_EX_TOPMOST);
  })) << std::hex << ex;
  EXPECT_TRUE(player.visibleWindows("#32770").empty());
  // The lock holds at once: the caption no longer moves the window.
  RECT r;
  GetWindowRect(window, &r);
  const LPARAM caption = MAKELPARAM(r.left + (r.right - r.left) / 2, r.top + 5);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, caption), HTNOWHERE);
  closeAndExpectZero(player, window);
}

TEST_F(PreferencesDialog, NewColoursShowOnThePanel) {
  start(hm::Settings{});
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(player.waitForTitle("Lumeharp 6:Long Silence.wav", 10000));
  HWND dialog = open(player, window);
  ASSERT_NE(dialog, nullptr);
  const char* colours[] = {"0", "120", "0", "0", "0", "0", "0", "0", "160"};
  for (int i = 0; i < 9; ++i) setText(dialog, IDC_PREF_BACKGROUND_RED + i, colours[i]);
  press(dialog, IDC_PREF_OK);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));

  RECT client;
  GetClientRect(window, &client);
  COLORREF background = 0, bar = 0;
  EXPECT_TRUE(waitUntil([&] {
    background = clientPixel(window, client.right - 10, 5);
    bar = clientPixel(window, 3, 5);
    return background == RGB(0, 120, 0) && bar == RGB(0, 0, 160);
  })) << std::hex << background << " " << bar;
  EXPECT_EQ(folder.read("preference.dat").substr(28, 4), std::string("\0\0\0\0", 4));
  closeAndExpectZero(player, window);
}

TEST_F(PreferencesDialog, RestartQuestionAfterSmallWindowOnAndSkinChanged) {
  hm::Settings s;
  s.smallWindow = 0;
  start(s);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));

  // Small window on: the tool-window style at once, then the question; No keeps the player.
  HWND dialog = open(player, window);
  ASSERT_NE(dialog, nullptr);
  setCheck(dialog, IDC_PREF_SMALL_WINDOW, true);
  press(dialog, IDC_PREF_OK);
  HWND box = player.waitForMessageBox(hm::texts::kCaptionRestart);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), hm::texts::kRestartQuestion);
  EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
  press(box, IDNO);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(player.running());

  // The skin switched on: Yes ends the program through its close path.
  dialog = open(player, window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(checked(dialog, IDC_PREF_SMALL_WINDOW));
  setCheck(dialog, IDC_PREF_USE_SKIN, true);
  press(dialog, IDC_PREF_OK);
  ASSERT_TRUE(answer(player, hm::texts::kCaptionRestart, hm::texts::kRestartQuestion, IDYES));
  EXPECT_EQ(player.waitForExit(), 0u);
  EXPECT_EQ(folder.read("preference.dat").substr(76, 4), std::string("\1\0\0\0", 4));
}

}  // namespace
}  // namespace e2e
