/*
 * Runs the tray's click decision and its tip shortening as plain function calls, without a tray
 * icon. trayClickAction may rewrite the settings it is given, so the click tests check the
 * returned action and both stored actions after the call. The tip test passes its own lead-byte
 * check to cutTrayTip, which fixes the character rules to code page 932.
 */
#include <gtest/gtest.h>

#include "app/tray.h"

namespace {

using hm::Settings;

// The rule is applied before None is turned into "do nothing": with None on both buttons a right
// click gives ShowMenu, not -1. An action number without a name here, such as 9, is returned as it
// is as long as the other button shows the menu.
TEST(TrayClick, ActionsAndTheRuleThatKeepsTheMenuReachable) {
  struct Case {
    int32_t left, right;
    unsigned mouse;
    // Expected return value; -1 means that the click starts nothing.
    int action;
    // Differs from left and right only in the cases where the rule replaced the clicked button's
    // action.
    int32_t leftAfter, rightAfter;
  } cases[] = {
      {hm::kTrayActivateWindow, hm::kTrayShowMenu, hm::kMouseLeftDown, hm::kTrayActivateWindow,
       hm::kTrayActivateWindow, hm::kTrayShowMenu},
      {hm::kTrayActivateWindow, hm::kTrayShowMenu, hm::kMouseRightUp, hm::kTrayShowMenu,
       hm::kTrayActivateWindow, hm::kTrayShowMenu},
      // Neither shows the menu: the clicked button's action becomes ShowMenu.
      {hm::kTrayPause, hm::kTrayPause, hm::kMouseLeftDown, hm::kTrayShowMenu, hm::kTrayShowMenu,
       hm::kTrayPause},
      {hm::kTrayPause, hm::kTrayPause, hm::kMouseRightUp, hm::kTrayShowMenu, hm::kTrayPause,
       hm::kTrayShowMenu},
      {hm::kTrayNone, hm::kTrayNone, hm::kMouseRightUp, hm::kTrayShowMenu, hm::kTrayNone,
       hm::kTrayShowMenu},
      // None does nothing at all.
      {hm::kTrayShowMenu, hm::kTrayNone, hm::kMouseRightUp, -1, hm::kTrayShowMenu, hm::kTrayNone},
      {hm::kTrayShowMenu, hm::kTrayExit, hm::kMouseRightUp, hm::kTrayExit, hm::kTrayShowMenu,
       hm::kTrayExit},
      {hm::kTrayShowMenu, 9, hm::kMouseRightUp, 9, hm::kTrayShowMenu, 9},
      // Other mouse messages are ignored and change nothing.
      {hm::kTrayPause, hm::kTrayPause, 0x0200 /* move */, -1, hm::kTrayPause, hm::kTrayPause},
      {hm::kTrayPause, hm::kTrayPause, 0x0202 /* left up */, -1, hm::kTrayPause, hm::kTrayPause},
      {hm::kTrayPause, hm::kTrayPause, 0x0203 /* double */, -1, hm::kTrayPause, hm::kTrayPause},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, because the call may write to them.
    Settings s;
    s.trayLeftClickAction = c.left;
    s.trayRightClickAction = c.right;
    EXPECT_EQ(hm::trayClickAction(s, c.mouse), c.action) << c.left << "," << c.right << "," << c.mouse;
    EXPECT_EQ(s.trayLeftClickAction, c.leftAfter);
    EXPECT_EQ(s.trayRightClickAction, c.rightAfter);
  }
}

// Both buttons work on one Settings here. The left press stores ShowMenu, which satisfies the
// rule, so the right button keeps Pause.
TEST(TrayClick, RuleChangesTheSettingOnlyOnce) {
  Settings s;
  s.trayLeftClickAction = hm::kTrayPause;
  s.trayRightClickAction = hm::kTrayPause;
  EXPECT_EQ(hm::trayClickAction(s, hm::kMouseLeftDown), hm::kTrayShowMenu);
  // Right clicks keep pausing and resuming.
  EXPECT_EQ(hm::trayClickAction(s, hm::kMouseRightUp), hm::kTrayPause);
  // Repeated to show that the first right click did not rewrite its own setting.
  EXPECT_EQ(hm::trayClickAction(s, hm::kMouseRightUp), hm::kTrayPause);
  EXPECT_EQ(s.trayLeftClickAction, hm::kTrayShowMenu);
}

// The gap between the ranges matters: bytes 0xA1 to 0xDF are single-byte katakana in code page
// 932.
bool cp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

TEST(TrayTip, CutToSixtyThreeBytesOnACharacterBoundary) {
  EXPECT_EQ(hm::cutTrayTip("Lumeharp 6:Song.mp3", cp932Lead), "Lumeharp 6:Song.mp3");
  // 11 + 80 = 91 bytes, of which the prefix and 52 of the x remain.
  const std::string longName = "Lumeharp 6:" + std::string(80, 'x');
  EXPECT_EQ(hm::cutTrayTip(longName, cp932Lead), longName.substr(0, 63));
  // 62 single bytes and then a double-byte character: the pair does not fit, nothing is split.
  const std::string dbcs = std::string(62, 'a') + "\x82\xa0" + "b";
  EXPECT_EQ(hm::cutTrayTip(dbcs, cp932Lead), std::string(62, 'a'));
  // 61 single bytes and the pair make exactly 63, so the pair stays and only the b goes.
  const std::string even = std::string(61, 'a') + "\x82\xa0" + "b";
  EXPECT_EQ(hm::cutTrayTip(even, cp932Lead), even.substr(0, 63));
}

}  // namespace
