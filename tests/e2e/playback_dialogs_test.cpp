// The search-and-play dialog and the music controller in the running player: how they open,
// their guards, and the tracks they start.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/texts.h"
#include "base/wide_win32.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

constexpr char kSearchCaption[] = "検索して開く";
constexpr char kControllerCaption[] = "ミュージックコントローラ";
constexpr char kVolumeCaption[] = "音量調節";
// Four tracks: the first start and three next-track presses stay within one cycle, so each
// press brings a track not heard yet.
const std::vector<std::string> kNames = {"Long 1.wav", "Long 2.wav", "Long 3.wav", "Long 4.wav"};

std::string title(const std::string& name) { return std::string("Lumeharp 6:") + name; }

class PlaybackDialogs : public testing::Test {
 protected:
  void SetUp() override {
    music = makeTempFolder("harmonaut-music");
    for (const std::string& n : kNames) writeFile(music + "\\" + n, winfiles::silentWav(60));
    folder.prepareWithMusic(music);
  }
  void TearDown() override { removeTree(music); }

  // The name of the track that plays once the title names one.
  std::string playingName(HWND window) {
    std::string name;
    waitUntil([&] {
      const std::string shown = windowText(window);
      for (const std::string& n : kNames)
        if (shown == title(n)) name = n;
      return !name.empty();
    });
    return name;
  }
  size_t count(Player& player, const char* caption) {
    size_t n = 0;
    for (HWND w : player.visibleWindows("#32770")) n += windowText(w) == caption;
    return n;
  }
  void closeDialog(HWND dialog) {
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));
  }

  ProgramFolder folder;
  std::string music;
};

void post(HWND window, int command) { PostMessageA(window, WM_COMMAND, WPARAM(command), 0); }

TEST_F(PlaybackDialogs, SearchOpensOnceByHotkeyAndCommandAndPlaysTheChosenTrack) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  const std::string first = playingName(window);
  ASSERT_FALSE(first.empty());

  PostMessageA(window, WM_HOTKEY, HOTKEY_SEARCH, 0);
  HWND search = player.waitForWindow("#32770", kSearchCaption);
  ASSERT_NE(search, nullptr);
  // Its guard keeps a second search and the preferences closed; the controller has its own.
  post(window, CMD_SEARCH);
  post(window, CMD_PREFERENCES);
  post(window, CMD_CONTROLLER);
  HWND controller = player.waitForWindow("#32770", kControllerCaption);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(count(player, kSearchCaption), 1u);
  EXPECT_EQ(count(player, hm::texts::kCaptionError), 0u);
  closeDialog(controller);

  // Search for another track by a part of its name and play the first result.
  const std::string chosen = first == kNames[1] ? kNames[2] : kNames[1];
  const std::string part = chosen.substr(5, 1);  // its number
  SendMessageW(GetDlgItem(search, IDC_SEARCH_PATTERN), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(hm::wide(part).c_str()));
  press(search, IDC_SEARCH_RUN);
  HWND results = GetDlgItem(search, IDC_SEARCH_RESULTS);
  EXPECT_TRUE(waitUntil([&] { return windowText(results) == chosen; }));
  press(search, IDC_SEARCH_PLAY);
  EXPECT_TRUE(player.waitForTitle(title(chosen)));
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(search); }));

  post(window, CMD_SEARCH);
  search = player.waitForWindow("#32770", kSearchCaption);
  ASSERT_NE(search, nullptr);
  press(search, IDC_SEARCH_CLOSE);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(search); }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(PlaybackDialogs, ControllerOpensOnceByCommandKeyAndHotkeyAndItsNextButtonChangesTheTrack) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(playingName(window).empty());

  struct Way {
    UINT message;
    WPARAM wParam;
  } ways[] = {{WM_COMMAND, CMD_CONTROLLER}, {WM_KEYDOWN, 'M'}, {WM_HOTKEY, HOTKEY_CONTROLLER}};
  for (const Way& way : ways) {
    PostMessageA(window, way.message, way.wParam, 0);
    HWND controller = player.waitForWindow("#32770", kControllerCaption);
    ASSERT_NE(controller, nullptr) << way.message;
    // Its guard keeps a second one closed; the search dialog still opens.
    PostMessageA(window, way.message, way.wParam, 0);
    post(window, CMD_SEARCH);
    HWND search = player.waitForWindow("#32770", kSearchCaption);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(count(player, kControllerCaption), 1u);
    closeDialog(search);

    const std::string before = playingName(window);
    press(controller, IDC_CONTROLLER_NEXT);
    EXPECT_TRUE(waitUntil([&] {
      const std::string now = playingName(window);
      return !now.empty() && now != before;
    })) << way.message;
    press(controller, IDC_CONTROLLER_CLOSE);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(controller); }));
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(PlaybackDialogs, EnterReachesTheControllerUnderTheVolumeDialogItOpened) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  post(window, CMD_CONTROLLER);
  HWND controller = player.waitForWindow("#32770", kControllerCaption);
  ASSERT_NE(controller, nullptr);
  press(controller, IDC_CONTROLLER_VOLUME);
  HWND volume = player.waitForWindow("#32770", kVolumeCaption);
  ASSERT_NE(volume, nullptr);
  // The volume dialog's loop runs now; Enter typed in the controller still presses its 閉じる.
  PostMessageA(controller, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(controller); }));
  EXPECT_TRUE(IsWindowVisible(volume));
  PostMessageA(volume, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(volume) && !IsWindow(controller); }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
