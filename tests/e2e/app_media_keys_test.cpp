// The media keys of the running player: Next and Previous change the track, Play/Pause pauses and
// resumes, Stop only pauses, as global hotkeys and as application commands alike.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/settings.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

// Drives the player through its media keys and observes it from outside: the window title tells
// the track, and a pixel of the panel tells whether it is paused. The fixture writes three silent
// tracks and sets a known background colour, which kBackground must equal. Since each step starts
// from the track and pause state left by the one before, their order matters.
constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kPausedBackground = RGB(250, 250, 100);

// A pixel of the panel's background, above the text and right of the bar.
COLORREF panelBackground(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  POINT p = {r.right - 10, 5};
  ClientToScreen(window, &p);
  // Reads the screen itself, so the window must be visible and uncovered at that point.
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

// The command sits in the high word, the key state in the low word: play/pause, 14, becomes
// 0xE0000.
LPARAM appCommand(UINT command) { return MAKELPARAM(0, FAPPCOMMAND_KEY | command); }

class MediaKeys : public testing::Test {
 protected:
  void SetUp() override {
    music = makeTempFolder("harmonaut-e2e-media");
    for (const char* name : {"Long 1.wav", "Long 2.wav", "Long 3.wav"}) {
      writeFile(music + "\\" + name, winfiles::silentWav(60));
      titles.insert(std::string("Lumeharp 6:") + name);
    }
    folder.prepareWithMusic(music);
    hm::Settings s;
    s.backgroundColour = {10, 20, 30};
    s.popUpWindow = 0;
    folder.write("preference.dat", hm::encodeSettings(s));
  }
  void TearDown() override { removeTree(music); }
  // Waits for a known title that differs from not_ and returns it, or an empty string on timeout.
  // Passing "" accepts whichever track comes first.
  std::string trackOtherThan(HWND window, const std::string& not_) {
    std::string seen;
    waitUntil([&] {
      seen = windowText(window);
      return titles.count(seen) && seen != not_;
    });
    return titles.count(seen) && seen != not_ ? seen : "";
  }
  bool panelShows(HWND window, COLORREF colour, DWORD timeoutMs = kDefaultTimeoutMs) {
    return waitUntil([&] { return panelBackground(window) == colour; }, timeoutMs);
  }
  std::string music;
  std::set<std::string> titles;
  ProgramFolder folder;
};

TEST_F(MediaKeys, NextPreviousPlayPauseAndStop) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  const std::string first = trackOtherThan(window, "");
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(panelShows(window, kBackground));

  PostMessageA(window, WM_HOTKEY, HOTKEY_MEDIA_NEXT, 0);
  const std::string second = trackOtherThan(window, first);
  ASSERT_FALSE(second.empty());
  // Previous must return to the very track played before, not just to another one.
  PostMessageA(window, WM_HOTKEY, HOTKEY_MEDIA_PREVIOUS, 0);
  EXPECT_TRUE(player.waitForTitle(first));

  PostMessageA(window, WM_HOTKEY, HOTKEY_MEDIA_PLAY_PAUSE, 0);
  EXPECT_TRUE(panelShows(window, kPausedBackground));
  PostMessageA(window, WM_APPCOMMAND, WPARAM(window), appCommand(APPCOMMAND_MEDIA_PLAY_PAUSE));
  EXPECT_TRUE(panelShows(window, kBackground));

  // Stop pauses, and a second Stop leaves the music paused.
  PostMessageA(window, WM_APPCOMMAND, WPARAM(window), appCommand(APPCOMMAND_MEDIA_STOP));
  EXPECT_TRUE(panelShows(window, kPausedBackground));
  PostMessageA(window, WM_HOTKEY, HOTKEY_MEDIA_STOP, 0);
  // Had the second Stop toggled like Play/Pause, the normal colour would return within these 700
  // ms.
  EXPECT_FALSE(panelShows(window, kBackground, 700));

  // Sent while paused: the track must change from first all the same.
  PostMessageA(window, WM_APPCOMMAND, WPARAM(window), appCommand(APPCOMMAND_MEDIA_NEXTTRACK));
  EXPECT_FALSE(trackOtherThan(window, first).empty());

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
