// The about box and the skin settings dialog in the running program, opened by their commands
// and driven with the keys a user presses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/texts.h"
#include "build_settings.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

// The preferences dialog's button "スキン設定..." and its Cancel.
constexpr int kPreferencesSkinButton = 1073;
constexpr int kPreferencesCancel = 1040;

HWND focusOf(HWND dialog) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus &&
      (info.hwndFocus == dialog || IsChild(dialog, info.hwndFocus)))
    return info.hwndFocus;
  return dialog;
}

// A key as the keyboard gives it to the dialog's focused control; the dialog manager of the
// dialog's own message loop turns Esc and Enter into commands.
void pressKey(HWND dialog, UINT key) {
  HWND focus = focusOf(dialog);
  PostMessageA(focus, WM_KEYDOWN, key, 1);
  PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
}

// Every message posted to the player's thread before this call has been handled when it returns:
// the window menu's show-window command, posted after them, hides and then shows the window.
bool drainPostedMessages(HWND window) {
  PostMessageA(window, WM_COMMAND, CMD_SHOW_WINDOW, 0);
  if (!waitUntil([&] { return !IsWindowVisible(window); })) return false;
  PostMessageA(window, WM_COMMAND, CMD_SHOW_WINDOW, 0);
  return waitUntil([&] { return IsWindowVisible(window) != FALSE; });
}

class Dialogs : public testing::Test {
 protected:
  void SetUp() override {
    folder.prepareWithMusic(musicFixtureDir());
    player = std::make_unique<Player>(folder);
    window = player->waitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  }
  void TearDown() override {
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    if (player) {
      EXPECT_EQ(player->waitForExit(), 0u);
    }
  }
  ProgramFolder folder;
  std::unique_ptr<Player> player;
  HWND window = nullptr;
};

TEST_F(Dialogs, AboutBoxOpensOnceByItsCommandIgnoresEscAndClosesWithEnter) {
  const std::string caption = "Harmonaut バージョン情報";
  PostMessageA(window, WM_COMMAND, CMD_ABOUT, 0);
  HWND box = player->waitForWindow("#32770", caption);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), window);
  EXPECT_FALSE(IsWindowEnabled(window));
  // Centred on the screen.
  RECT r, screen;
  GetWindowRect(box, &r);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  EXPECT_LE(std::abs((r.left + r.right) - (screen.left + screen.right)), 2);

  // A second about command, and Esc, leave the one box open.
  PostMessageA(window, WM_COMMAND, CMD_ABOUT, 0);
  pressKey(box, VK_ESCAPE);
  ASSERT_TRUE(drainPostedMessages(window));
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_EQ(player->visibleWindows("#32770").size(), 1u);

  pressKey(box, VK_RETURN);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
  EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(window) != FALSE; }));

  // The guard is free again; the close box ends the box too.
  PostMessageA(window, WM_COMMAND, CMD_ABOUT, 0);
  box = player->waitForWindow("#32770", caption);
  ASSERT_NE(box, nullptr);
  PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); }));
}

// Built without a web page, the picture opens ReadMe.htm, which this program folder lacks: the
// click says so, in the help command's words, and the about box stays open.
TEST_F(Dialogs, AClickOnTheAboutPictureThatOpensNothingIsReported) {
  if (HARMONAUT_WEB_PAGE[0] != '\0') GTEST_SKIP() << "built with a web page";
  PostMessageA(window, WM_COMMAND, CMD_ABOUT, 0);
  HWND about = player->waitForWindow("#32770", "Harmonaut バージョン情報");
  ASSERT_NE(about, nullptr);
  RECT picture;
  ASSERT_TRUE(GetWindowRect(GetDlgItem(about, IDC_ABOUT_PICTURE), &picture));
  MapWindowPoints(nullptr, about, reinterpret_cast<POINT*>(&picture), 2);
  const LPARAM middle =
      MAKELPARAM((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
  PostMessageA(about, WM_LBUTTONUP, 0, middle);
  HWND box = player->waitForMessageBox(hm::texts::kCaptionError);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), hm::texts::kHelpNotOpened);
  EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONERROR));
  EXPECT_EQ(GetWindow(box, GW_OWNER), about);
  press(box, IDOK);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
  EXPECT_TRUE(IsWindowVisible(about));
  PostMessageA(about, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(about); }));
}

TEST_F(Dialogs, SkinDialogFromThePreferencesCancelsWithEscAndSavesWithEnter) {
  PostMessageA(window, WM_COMMAND, CMD_PREFERENCES, 0);
  HWND preferences = player->waitForWindow("#32770", "環境設定");
  ASSERT_NE(preferences, nullptr);
  const std::string original = folder.read("skin.cfg");
  ASSERT_EQ(original, std::string(1, char(60)) + "skin.bmp\n1\n0,0,100,50,");

  PostMessageA(preferences, WM_COMMAND, kPreferencesSkinButton, 0);
  HWND skin = player->waitForWindow("#32770", "スキンの設定");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(GetWindow(skin, GW_OWNER), preferences);
  EXPECT_EQ(windowText(GetDlgItem(skin, IDC_SKIN_FILE)), "skin.bmp");
  EXPECT_EQ(windowText(GetDlgItem(skin, IDC_SKIN_RIGHT)), "100");
  EXPECT_EQ(SendDlgItemMessageA(skin, IDC_SKIN_AUTO, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Its Cancel is the dialog manager's IDCANCEL: Esc closes it without saving.
  SetDlgItemTextA(skin, IDC_SKIN_LEFT, "7");
  pressKey(skin, VK_ESCAPE);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(skin); }));
  EXPECT_EQ(folder.read("skin.cfg"), original);

  PostMessageA(preferences, WM_COMMAND, kPreferencesSkinButton, 0);
  skin = player->waitForWindow("#32770", "スキンの設定");
  ASSERT_NE(skin, nullptr);
  SetDlgItemTextA(skin, IDC_SKIN_LEFT, " 12");
  SetDlgItemTextA(skin, IDC_SKIN_TOP, "1,2");
  SendDlgItemMessageA(skin, IDC_SKIN_AUTO, BM_SETCHECK, BST_UNCHECKED, 0);
  pressKey(skin, VK_RETURN);  // OK, the default button
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(skin); }));
  EXPECT_EQ(folder.read("skin.cfg"), std::string(1, char(60)) + "skin.bmp\n0\n 12,1,100,50,");

  PostMessageA(preferences, WM_COMMAND, kPreferencesCancel, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(preferences); }));
}

}  // namespace
}  // namespace e2e
