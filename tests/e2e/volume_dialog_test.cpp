// The volume dialog in the running player: how it opens, its guard, and how it closes. Its
// effect on the master volume is checked in the win tier (the mixer's volume belongs to a
// process under Wine).
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

constexpr char kVolumeCaption[] = "音量調節";
constexpr char kIntroCaption[] = "イントロ再生";

class VolumeDialog : public testing::Test {
 protected:
  void SetUp() override { folder.prepareWithMusic(musicFixtureDir()); }
  ProgramFolder folder;
};

int countVisible(Player& player, const std::string& caption) {
  int n = 0;
  for (HWND w : player.visibleWindows("#32770"))
    if (windowText(w) == caption) ++n;
  return n;
}

bool gone(HWND w) {
  return waitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); });
}

TEST_F(VolumeDialog, OpensByCommandKeyAndHotkeyWithoutOwnerAndCloses) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  struct Way {
    const char* name;
    UINT message;
    WPARAM wParam;
    void (*close)(HWND dialog);
  } ways[] = {
      {"command 605", WM_COMMAND, CMD_VOLUME_DIALOG,
       [](HWND d) { PostMessageA(d, WM_KEYDOWN, VK_RETURN, 0); }},  // Enter: 閉じる(&X)
      {"key V", WM_KEYDOWN, 'V', [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"hotkey Win+Shift+V", WM_HOTKEY, HOTKEY_VOLUME,
       [](HWND d) { press(d, IDC_VOLUME_CLOSE); }},
  };
  for (const Way& way : ways) {
    PostMessageA(window, way.message, way.wParam, 0);
    HWND dialog = player.waitForWindow("#32770", kVolumeCaption);
    ASSERT_NE(dialog, nullptr) << way.name;
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr) << way.name;
    EXPECT_TRUE(IsWindowEnabled(window)) << "the player stays usable beside it";
    way.close(dialog);
    EXPECT_TRUE(gone(dialog)) << way.name;
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(VolumeDialog, OpensOnceWhileADialogOfTheOtherGuardStillOpens) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, CMD_VOLUME_DIALOG, 0);
  HWND dialog = player.waitForWindow("#32770", kVolumeCaption);
  ASSERT_NE(dialog, nullptr);
  // The second request and the key are handled before the intro dialog opens: messages are
  // taken in order.
  PostMessageA(window, WM_COMMAND, CMD_VOLUME_DIALOG, 0);
  PostMessageA(window, WM_KEYDOWN, 'V', 0);
  PostMessageA(window, WM_COMMAND, CMD_INTRO_PLAY, 0);
  HWND intro = player.waitForWindow("#32770", kIntroCaption);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(countVisible(player, kVolumeCaption), 1);
  EXPECT_TRUE(IsWindowVisible(dialog));

  press(intro, IDC_INTRO_CANCEL);
  ASSERT_TRUE(gone(intro));
  EXPECT_TRUE(IsWindowVisible(dialog));

  // Esc is ignored: the dialog is still there for the preset posted after it.
  HWND percent = GetDlgItem(dialog, IDC_VOLUME_PERCENT);
  press(dialog, IDC_VOLUME_100);
  ASSERT_TRUE(waitUntil([&] { return windowText(percent) == "100"; }));
  PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
  press(dialog, IDC_VOLUME_25);
  EXPECT_TRUE(waitUntil([&] { return windowText(percent) == "25"; }));
  EXPECT_TRUE(IsWindowVisible(dialog));

  // Closed, it can be opened again.
  press(dialog, IDC_VOLUME_CLOSE);
  ASSERT_TRUE(gone(dialog));
  PostMessageA(window, WM_COMMAND, CMD_VOLUME_DIALOG, 0);
  dialog = player.waitForWindow("#32770", kVolumeCaption);
  ASSERT_NE(dialog, nullptr);
  // Quitting the player while it is open ends both normally.
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
