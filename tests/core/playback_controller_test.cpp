// The music controller's slider: its arithmetic, the scroll echo, the seek hold and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/playback_fixture.h"
#include "playback/controller.h"

namespace {

constexpr int32_t kThreeHoursFive = (3 * 60 + 5) * 60 * 1000;  // 11 100 000 ms

TEST(ControllerArithmetic, LongTracksDoNotWrap) {
  EXPECT_EQ(hm::sliderPosition(kThreeHoursFive, kThreeHoursFive), 255);
  EXPECT_EQ(hm::sliderPosition(kThreeHoursFive / 2, kThreeHoursFive), 127);
  EXPECT_EQ(hm::sliderPosition(kThreeHoursFive - 1, kThreeHoursFive), 254);
  EXPECT_EQ(hm::seekTarget(255, kThreeHoursFive), kThreeHoursFive);
  EXPECT_EQ(hm::seekTarget(128, kThreeHoursFive), 5571764);
  EXPECT_EQ(hm::seekTarget(0, kThreeHoursFive), 0);
  // Before any track the length is 0, which counts as 1 for the slider.
  EXPECT_EQ(hm::sliderPosition(0, 0), 0);
  EXPECT_EQ(hm::seekTarget(200, 0), 0);
}

class ControllerTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    hm::scrollEchoCount = 0;
    hm::seekHoldTicks = 0;
    hm::trackLengthMs = kThreeHoursFive;
    mci.answers["status music position wait"] = "5550000";
  }
  // A tick: the slider place it shows, or -1 when it leaves the slider alone.
  int64_t tick() {
    int64_t place = -1;
    return hm::controllerTick(fakes::kMainWindow, place) ? place : -1;
  }
  const std::string seekTo255 = "seek music to " + std::to_string(kThreeHoursFive);
};

TEST_F(ControllerTest, TimerMovesTheSliderAndIgnoresItsThreeEchoes) {
  EXPECT_EQ(tick(), 127);
  EXPECT_EQ(hm::scrollEchoCount, 3);
  for (int i = 0; i < 3; ++i) hm::controllerScrolled(200);
  EXPECT_EQ(mci.commands(), (std::vector<std::string>{"status music position wait"}));
  // The fourth notification and every later one seek.
  mci.sent.clear();
  hm::controllerScrolled(255);
  hm::controllerScrolled(0);
  EXPECT_EQ(mci.commands(), (std::vector<std::string>{"pause music", seekTo255, "pause music",
                                                      "seek music to 0"}));
  EXPECT_EQ(hm::seekHoldTicks, 3);
}

TEST_F(ControllerTest, PlayingSeekResumesOnTheThirdTickAndFollowsOnTheFourth) {
  hm::controllerScrolled(255);
  mci.sent.clear();
  EXPECT_EQ(tick(), -1);
  EXPECT_EQ(tick(), -1);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_EQ(tick(), -1);
  ASSERT_EQ(mci.commands(), (std::vector<std::string>{"play music notify"}));
  EXPECT_EQ(mci.sent[0].notify, fakes::kMainWindow);
  EXPECT_EQ(tick(), 127);
  EXPECT_EQ(hm::seekHoldTicks, 0);
}

TEST_F(ControllerTest, PausedSeekStaysPaused) {
  hm::paused = true;
  hm::controllerScrolled(128);
  EXPECT_EQ(mci.commands(),
            (std::vector<std::string>{"pause music", "seek music to 5571764"}));
  mci.sent.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tick(), -1);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_TRUE(hm::paused);
}

TEST_F(ControllerTest, AFailedPositionQueryShowsZero) {
  mci.errors["status music position wait"] = 263;
  EXPECT_EQ(tick(), 0);
  hm::trackLengthMs = 0;
  mci.errors.clear();
  mci.answers["status music position wait"] = "40";
  EXPECT_EQ(tick(), 40 * 255);  // a zero length counts as 1; the slider clamps the place
}

TEST_F(ControllerTest, ClosingDuringTheHoldResumesUnlessPaused) {
  struct Case {
    bool paused;
    int hold;
    int plays;
  } cases[] = {{false, 2, 1}, {false, 1, 1}, {true, 3, 0}, {false, 0, 0}};
  for (const Case& c : cases) {
    mci.sent.clear();
    hm::paused = c.paused;
    hm::seekHoldTicks = c.hold;
    hm::controllerClosing(fakes::kMainWindow);
    EXPECT_EQ(mci.count("play music notify"), c.plays) << c.paused << "," << c.hold;
    EXPECT_EQ(mci.sent.size(), std::size_t(c.plays));
    EXPECT_EQ(hm::seekHoldTicks, 0);
  }
}

}  // namespace
