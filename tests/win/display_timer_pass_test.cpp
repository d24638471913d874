// The timer's pass of the status panel fetches a device context only when it draws; a pass that
// cannot get one leaves the progress monitor as it was, like a pass without a device context.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "base/settings.h"
#include "catalogue/track_table.h"
#include "display/display_win32.h"
#include "playback/playback_state.h"

namespace {

const char* position = "50000";
void scriptedPosition(char* answer, std::size_t size) { std::strncpy(answer, position, size - 1); }

class TimerPass : public testing::Test {
 protected:
  void SetUp() override {
    hm::createDrawingObjects();
    hm::statusPositionQuery = scriptedPosition;
    window = CreateWindowExA(0, "STATIC", "panel", WS_POPUP, 0, 0, 200, 80, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    std::strcpy(hm::trackTable[0].fileName, "Song.wav");
    hm::currentTrack = 0;
    hm::trackOpen = true;
    hm::paused = false;
    hm::trackLengthMs = 100000;
    hm::lastBarWidth = -1;
    hm::stallTicks = 0;
  }
  void TearDown() override {
    DestroyWindow(window);
    hm::deleteDrawingObjects();
    hm::statusPositionQuery = hm::mciPositionQuery;
    hm::trackOpen = false;
    hm::currentTrack = -1;
    hm::trackLengthMs = 0;
    hm::lastBarWidth = -1;
    hm::stallTicks = 0;
  }
  HWND window = nullptr;
};

TEST_F(TimerPass, DrawsOnceAndThenSkipsLikeThePaintPass) {
  hm::paintStatusOnTimer(window);
  EXPECT_EQ(hm::lastBarWidth, 99);  // (200 − 2) × 50000 / 100000
  hm::paintStatusOnTimer(window);
  EXPECT_EQ(hm::lastBarWidth, 99);
  position = "100000";  // at the end: the stall count runs on passes that draw nothing too
  hm::paintStatusOnTimer(window);
  hm::paintStatusOnTimer(window);
  EXPECT_EQ(hm::stallTicks, 2);
  EXPECT_EQ(hm::lastBarWidth, 198);
  position = "50000";
}

TEST_F(TimerPass, NoDeviceContextLeavesTheMonitorAsItWas) {
  HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 80, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  DestroyWindow(gone);
  hm::trackLengthMs = 0;
  hm::stallTicks = 3;
  hm::paintStatusOnTimer(gone);
  EXPECT_EQ(hm::lastBarWidth, -1);
  EXPECT_EQ(hm::stallTicks, 3);
  EXPECT_EQ(hm::trackLengthMs, 0);
}

}  // namespace
