// Tray clicks, hotkeys and the window's own menu of the running player.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "base/texts.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

// Exercises the tray icon, the window hotkeys and the right-click menu of a running player by
// posting the messages that Windows would deliver, so no real icon or key is touched. Each test
// stores its two click actions before it starts the Player, then watches for an open menu, the
// window's visibility or the exit. An expected absence is checked by a wait that must time out, so
// those steps take their full 700 ms.
class Tray : public testing::Test {
 protected:
  void SetUp() override { folder.prepareWithMusic(musicFixtureDir()); }
  void withTrayActions(int32_t left, int32_t right) {
    hm::Settings s;
    s.trayLeftClickAction = left;
    s.trayRightClickAction = right;
    s.popUpWindow = 0;
    folder.write("preference.dat", hm::encodeSettings(s));
  }
  static void click(HWND window, UINT mouse) {
    PostMessageA(window, WM_TRAYICON, TRAY_ICON_ID, LPARAM(mouse));
  }
  static bool menuOpen(Player& player) { return !player.visibleWindows("#32768").empty(); }
  static void closeMenu(Player& player) {
    for (HWND menu : player.visibleWindows("#32768")) PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    waitUntil([&] { return !menuOpen(player); }, 3000);
  }
  ProgramFolder folder;
};

TEST_F(Tray, ClickRuleOpensTheMenuWhenNoActionWould) {
  withTrayActions(hm::kTrayPause, hm::kTrayPause);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  click(window, WM_LBUTTONDOWN);
  EXPECT_TRUE(waitUntil([&] { return menuOpen(player); }, 5000));
  closeMenu(player);
  // The right button keeps its own action; no menu.
  click(window, WM_RBUTTONUP);
  EXPECT_FALSE(waitUntil([&] { return menuOpen(player); }, 700));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Tray, OtherIconsAndMouseMessagesAreIgnored) {
  withTrayActions(hm::kTrayShowMenu, hm::kTrayExit);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // The actions are chosen so that a mistake shows: a wrongly accepted right-button message would
  // end the program, a wrongly accepted left-button one would open the menu.
  PostMessageA(window, WM_TRAYICON, TRAY_ICON_ID + 1, WM_RBUTTONUP);
  click(window, WM_RBUTTONDOWN);
  click(window, WM_LBUTTONDBLCLK);
  click(window, WM_MOUSEMOVE);
  // 0x7FFFFFFF is what waitForExit gives when the player is still running after the 700 ms.
  EXPECT_EQ(player.waitForExit(700), 0x7FFFFFFFu);
  EXPECT_FALSE(menuOpen(player));
  // Exit as tray action ends the program at once.
  click(window, WM_RBUTTONUP);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Tray, NoneDoesNothingAtAll) {
  withTrayActions(hm::kTrayShowMenu, hm::kTrayNone);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  click(window, WM_RBUTTONUP);
  EXPECT_FALSE(waitUntil([&] { return menuOpen(player); }, 700));
  // The left click proves that the tray still responds, so the silence before it was due to the
  // action "none".
  click(window, WM_LBUTTONDOWN);
  EXPECT_TRUE(waitUntil([&] { return menuOpen(player); }, 5000));
  closeMenu(player);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Tray, HotkeysShowHideAndRaiseTheWindow) {
  withTrayActions(hm::kTrayActivateWindow, hm::kTrayShowMenu);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  // The hotkey's id travels in wParam, so posting it takes the same path as the key press.
  PostMessageA(window, WM_HOTKEY, HOTKEY_TOGGLE_WINDOW, 0);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) == FALSE; }));
  // Activating from the tray brings the window forward but keeps it hidden.
  click(window, WM_LBUTTONDOWN);
  EXPECT_FALSE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }, 700));
  PostMessageA(window, WM_HOTKEY, HOTKEY_SHOW, 0);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  PostMessageA(window, WM_HOTKEY, HOTKEY_TOGGLE_WINDOW, 0);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) == FALSE; }));
  PostMessageA(window, WM_HOTKEY, HOTKEY_TOGGLE_WINDOW, 0);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Tray, WindowMenuOpensOnRightClickButNotDuringTheCredits) {
  withTrayActions(hm::kTrayActivateWindow, hm::kTrayShowMenu);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  // A right click while dragging starts the credits: no menu while they show.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // Sent in order, so that the left button already counts as held when the right one arrives; that
  // combination starts the credits.
  SendMessageA(window, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(5, 5));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(waitUntil([&] { return menuOpen(player); }, 700));
  // The credits end after 30 ticks; then the menu opens.
  const DWORD start = GetTickCount();
  ASSERT_TRUE(waitUntil(
      [&] {
        // A right click during the credits is lost, so it is posted again in every round until a
        // menu opens; the inner wait gives each click 300 ms.
        PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        return waitUntil([&] { return menuOpen(player); }, 300);
      },
      10000));
  // The clock starts after the 700 ms wait above, so the credits must have lasted about 2200 ms in
  // all, or some 73 ms for each of the 30 ticks.
  EXPECT_GE(GetTickCount() - start, 1500u);
  closeMenu(player);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
