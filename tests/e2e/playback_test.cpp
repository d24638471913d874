// The player's track changes, busy reset and volume commands, driven from outside.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/texts.h"
#include "e2e/harness.h"
#include "playback/texts.h"
#include "resources/ids.h"

namespace e2e {
namespace {

std::string title(const std::string& name) { return std::string("Lumeharp 6:") + name; }

class Playback : public testing::Test {
 protected:
  void SetUp() override { music = makeTempFolder("harmonaut-music"); }
  void TearDown() override { removeTree(music); }
  void addTracks(const std::vector<std::string>& names) {
    for (const std::string& n : names) writeFile(music + "\\" + n, winfiles::silentWav(60));
    folder.prepareWithMusic(music);
  }
  // Waits for a track title other than `not`; returns it, or "" on a time-out.
  std::string nextTrackTitle(HWND window, const std::set<std::string>& titles,
                             const std::string& not_ = "") {
    std::string seen;
    if (!waitUntil([&] {
          seen = windowText(window);
          return titles.count(seen) && seen != not_;
        }))
      return "";
    return seen;
  }
  ProgramFolder folder;
  std::string music;
};

void closeAndExpectZero(Player& player, HWND window) {
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(Playback, TitleNamesTheTrackAndEachCommandMovesOnOrBack) {
  addTracks({"Long 1.wav", "Long 2.wav", "Long 3.wav"});
  const std::set<std::string> titles = {title("Long 1.wav"), title("Long 2.wav"),
                                        title("Long 3.wav")};
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  const std::string first = nextTrackTitle(window, titles);
  ASSERT_FALSE(first.empty());
  PostMessageA(window, WM_COMMAND, CMD_NEXT_TRACK, 0);
  const std::string second = nextTrackTitle(window, titles, first);
  ASSERT_FALSE(second.empty());
  PostMessageA(window, WM_COMMAND, CMD_NEXT_TRACK, 0);
  const std::string third = nextTrackTitle(window, titles, second);
  ASSERT_FALSE(third.empty());
  // One cycle plays every track once.
  EXPECT_EQ((std::set<std::string>{first, second, third}), titles);

  PostMessageA(window, WM_COMMAND, CMD_PREVIOUS_TRACK, 0);
  EXPECT_TRUE(player.waitForTitle(second));
  PostMessageA(window, WM_COMMAND, CMD_PREVIOUS_TRACK, 0);
  EXPECT_TRUE(player.waitForTitle(first));
  closeAndExpectZero(player, window);
}

// The colour of the status panel just inside its bottom-right corner, where neither the bar
// nor the text reaches for long.
COLORREF panelCorner(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  POINT p = {r.right - 3, r.bottom - 3};
  ClientToScreen(window, &p);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

TEST_F(Playback, PauseAndResumeKeepTheTrack) {
  addTracks({"Long 1.wav", "Long 2.wav", "Long 3.wav"});
  const std::set<std::string> titles = {title("Long 1.wav"), title("Long 2.wav"),
                                        title("Long 3.wav")};
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  const std::string playing = nextTrackTitle(window, titles);
  ASSERT_FALSE(playing.empty());
  const COLORREF pausedBackground = RGB(250, 250, 100);
  for (int round = 0; round < 3; ++round) {
    PostMessageA(window, WM_COMMAND, CMD_PAUSE, 0);
    ASSERT_TRUE(waitUntil([&] { return panelCorner(window) == pausedBackground; }, 5000));
    PostMessageA(window, WM_COMMAND, CMD_PAUSE, 0);
    ASSERT_TRUE(waitUntil([&] { return panelCorner(window) != pausedBackground; }, 5000));
    // Under Wine the resume was followed by a stale end notice about half a second later.
    EXPECT_FALSE(waitUntil([&] { return windowText(window) != playing; }, 1500)) << round;
  }
  closeAndExpectZero(player, window);
}

// Requests sent from another program wait in that program while the player handles them, and
// the player handles them while a start of its own waits on the tray or on MCI: a burst of them
// used to start a track inside another one, whose open then found the alias taken (an MCI error
// box).
TEST_F(Playback, ABurstOfChangesSentFromAnotherProgramStartsEveryTrackCleanly) {
  addTracks({"Long 1.wav", "Long 2.wav", "Long 3.wav", "Long 4.wav"});
  const std::set<std::string> titles = {title("Long 1.wav"), title("Long 2.wav"),
                                        title("Long 3.wav"), title("Long 4.wav")};
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(nextTrackTitle(window, titles).empty());
  for (int i = 0; i < 20; ++i) {
    DWORD_PTR result = 0;
    ASSERT_NE(SendMessageTimeoutA(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0, SMTO_NORMAL,
                                  10000, &result),
              0)
        << "change " << i << " was not taken; message boxes: "
        << player.visibleWindows("#32770").size();
  }
  // Every change that waited has run once the title has stood still for a second.
  std::string standing = windowText(window);
  DWORD since = GetTickCount();
  EXPECT_TRUE(waitUntil([&] {
    const std::string now = windowText(window);
    if (now != standing) {
      standing = now;
      since = GetTickCount();
    }
    return GetTickCount() - since > 1000;
  }, 30000));
  EXPECT_EQ(titles.count(windowText(window)), 1u) << windowText(window);
  for (HWND box : player.visibleWindows("#32770")) ADD_FAILURE() << messageBoxText(box);
  closeAndExpectZero(player, window);
}

TEST_F(Playback, ATrackWhosePositionNeverMovesIsLeftByItself) {
  // Wine opens a .mid with a length but has no MIDI output: its position stays 0.
  writeFile(music + "\\Tune.mid", readFile(musicFixtureDir() + "\\Tune D.mid"));
  addTracks({"Long.wav"});
  const std::set<std::string> titles = {title("Tune.mid"), title("Long.wav")};
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(nextTrackTitle(window, titles).empty());
  if (windowText(window) != title("Tune.mid")) {
    PostMessageA(window, WM_COMMAND, CMD_NEXT_TRACK, 0);
    ASSERT_TRUE(player.waitForTitle(title("Tune.mid")));
  }
  // No command from here on. A pick after the .mid may land on it again (every track has had
  // its turn), and each such turn lasts five seconds; a minute leaves room for many.
  EXPECT_TRUE(player.waitForTitle(title("Long.wav"), 60000));
  closeAndExpectZero(player, window);
}

TEST_F(Playback, EveryKindSwitchedOffEndsAfterTheBusyMessage) {
  addTracks({"Long 1.wav"});
  writeFile(music + "\\Other.mp3", winfiles::silentWav(1));
  folder.write("types.dat", std::string(4, '\0'));
  Player player(folder);
  HWND box = player.waitForMessageBox(hm::texts::kCaptionBusy);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), hm::texts::play::kBusyReset);
  EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONWARNING));
  press(box, IDOK);
  EXPECT_EQ(player.waitForExit(), 0u);
  EXPECT_FALSE(folder.has("types.dat"));
}

}  // namespace
}  // namespace e2e
