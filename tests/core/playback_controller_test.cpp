// The music controller's slider: its arithmetic, the user's moves and the dialog's own, the
// seek hold, the held thumb and closing.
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

// The trackbar's scroll codes (commctrl.h).
constexpr int kLineDown = 1, kPageDown = 3, kThumbPosition = 4, kThumbTrack = 5, kTop = 6,
              kBottom = 7, kEndTrack = 8;

class ControllerTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    hm::scrollEchoCount = 0;
    hm::seekHoldTicks = 0;
    hm::placeSought = -1;
    // An open track of three hours, standing a little before its middle.
    hm::trackOpen = true;
    hm::trackLengthMs = kThreeHoursFive;
    mci.answers["status music position wait"] = "5550000";
  }
  // A tick: the slider place it shows, or -1 when it leaves the slider alone.
  int64_t tick(bool held = false) {
    int64_t place = -1;
    return hm::controllerTick(fakes::kMainWindow, place, held) ? place : -1;
  }
  std::string seekTo(int p) {
    return "seek music to " + std::to_string(hm::seekTarget(p, kThreeHoursFive));
  }
  const std::string seekTo255 = "seek music to " + std::to_string(kThreeHoursFive);
};

TEST_F(ControllerTest, EveryMoveOfTheUserSeeksRightAfterATimerUpdate) {
  // A key or a click on the channel gives its move and the end of the move; a drag one
  // notification per step and its end.
  struct Case {
    std::vector<std::pair<int, int>> notifications;  // code, slider place
    std::vector<int> seeks;
  } cases[] = {
      {{{kPageDown, 178}, {kEndTrack, 178}}, {178}},
      {{{kLineDown, 128}, {kEndTrack, 128}}, {128}},
      {{{kBottom, 255}, {kEndTrack, 255}}, {255}},
      {{{kTop, 0}, {kEndTrack, 0}}, {0}},
      {{{kThumbTrack, 130}, {kThumbTrack, 133}, {kThumbTrack, 140}, {kThumbPosition, 140},
        {kEndTrack, 140}},
       {130, 133, 140}},
  };
  for (const Case& c : cases) {
    mci.sent.clear();
    EXPECT_EQ(tick(), 127);
    EXPECT_EQ(hm::scrollEchoCount, 0);
    mci.sent.clear();
    for (const auto& n : c.notifications) hm::controllerScrolled(n.first, n.second);
    std::vector<std::string> expected;
    for (int p : c.seeks) {
      expected.push_back("pause music");
      expected.push_back(seekTo(p));
    }
    EXPECT_EQ(mci.commands(), expected) << c.seeks.front();
    EXPECT_EQ(hm::seekHoldTicks, 3);
    hm::seekHoldTicks = 0;
  }
}

TEST_F(ControllerTest, OnlyTheEchoesOfTheDialogsOwnMovesAreIgnored) {
  {
    hm::OwnSliderMove own;
    EXPECT_EQ(hm::scrollEchoCount, 1);
    for (int i = 0; i < 5; ++i) hm::controllerScrolled(kThumbPosition, 200);
  }
  EXPECT_EQ(hm::scrollEchoCount, 0);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_EQ(hm::seekHoldTicks, 0);
  hm::controllerScrolled(kThumbPosition, 255);
  hm::controllerScrolled(kThumbTrack, 0);
  EXPECT_EQ(mci.commands(), (std::vector<std::string>{"pause music", seekTo255, "pause music",
                                                      "seek music to 0"}));
  EXPECT_EQ(hm::seekHoldTicks, 3);
}

TEST_F(ControllerTest, ANotificationAtThePlaceJustSoughtIsNoMove) {
  hm::controllerScrolled(kTop, 0);
  hm::controllerScrolled(kTop, 0);  // Home pressed again at the start
  EXPECT_EQ(mci.count("seek music to 0"), 1);
  // Once the timer has shown the track's place again, the same place is a move again.
  hm::seekHoldTicks = 0;
  EXPECT_EQ(tick(), 127);
  hm::controllerScrolled(kTop, 0);
  EXPECT_EQ(mci.count("seek music to 0"), 2);
  // Closing forgets the place too.
  hm::controllerClosing(fakes::kMainWindow);
  hm::controllerScrolled(kTop, 0);
  EXPECT_EQ(mci.count("seek music to 0"), 3);
}

TEST_F(ControllerTest, AHeldThumbStaysWhereTheUserHasItWhileTheHoldCountsDown) {
  hm::controllerScrolled(kThumbTrack, 200);
  mci.sent.clear();
  EXPECT_EQ(tick(true), -1);
  EXPECT_EQ(tick(true), -1);
  EXPECT_EQ(tick(true), -1);
  // The hold ran out under the held mouse: playback resumes at the sought place.
  EXPECT_EQ(mci.commands(), (std::vector<std::string>{"play music notify"}));
  mci.sent.clear();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tick(true), -1);
  EXPECT_TRUE(mci.sent.empty()) << "a held thumb needs no position";
  // The release at the place of the last seek is no move; then the slider follows again.
  hm::controllerScrolled(kThumbPosition, 200);
  hm::controllerScrolled(kEndTrack, 200);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_EQ(tick(), 127);
}

TEST_F(ControllerTest, PlayingSeekResumesOnTheThirdTickAndFollowsOnTheFourth) {
  hm::controllerScrolled(kThumbTrack, 255);
  EXPECT_EQ(mci.commands(), (std::vector<std::string>{"pause music", seekTo255}));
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

TEST_F(ControllerTest, ASeekTheDeviceRefusesResumesFromTheSoughtPlace) {
  mci.errors[seekTo(128)] = 277;  // Wine's device for mp3 and wma
  hm::controllerScrolled(kPageDown, 128);
  mci.sent.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tick(), -1);
  ASSERT_EQ(mci.commands(), (std::vector<std::string>{"play music from 5571764 notify"}));
  EXPECT_EQ(mci.sent[0].notify, fakes::kMainWindow);
  // A later seek the device takes resumes as always.
  mci.errors.clear();
  hm::controllerScrolled(kPageDown, 178);
  mci.sent.clear();
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(mci.commands(), (std::vector<std::string>{"play music notify"}));
  // Closing during the hold of a refused seek resumes there too; paused, nothing plays.
  mci.errors[seekTo(100)] = 277;
  hm::controllerScrolled(kPageDown, 100);
  mci.sent.clear();
  hm::controllerClosing(fakes::kMainWindow);
  EXPECT_EQ(mci.commands(), (std::vector<std::string>{"play music from " +
                                                     std::to_string(hm::seekTarget(100, kThreeHoursFive)) +
                                                     " notify"}));
  hm::paused = true;
  hm::controllerScrolled(kPageDown, 90);
  mci.sent.clear();
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_TRUE(mci.sent.empty());
}

TEST_F(ControllerTest, PausedSeekStaysPaused) {
  hm::paused = true;
  hm::controllerScrolled(kPageDown, 128);
  EXPECT_EQ(mci.commands(),
            (std::vector<std::string>{"pause music", "seek music to 5571764"}));
  mci.sent.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tick(), -1);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_TRUE(hm::paused);
}

TEST_F(ControllerTest, APausedSeekTheDeviceRefusesKeepsTheThumbThereAndResumesFromIt) {
  // Paused before the seek, and paused during the hold of a seek made while playing.
  for (bool pausedBefore : {true, false}) {
    mci.sent.clear();
    hm::paused = pausedBefore;
    mci.errors[seekTo(51)] = 277;  // 2 220 000 ms
    hm::controllerScrolled(kPageDown, 51);
    if (!pausedBefore) hm::togglePause(fakes::kMainWindow);
    ASSERT_TRUE(hm::paused);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tick(), -1);
    // The device still stands at 5 550 000 ms (slider place 127); the track stays at 51.
    EXPECT_EQ(tick(), 51) << pausedBefore;
    EXPECT_EQ(tick(), 51) << pausedBefore;
    EXPECT_EQ(mci.count("play music from 2220000 notify"), 0);
    hm::togglePause(fakes::kMainWindow);
    EXPECT_EQ(mci.commands().back(), "play music from 2220000 notify") << pausedBefore;
    EXPECT_FALSE(hm::paused);
    EXPECT_EQ(tick(), 127);  // playing: the device tells the place again
  }
}

TEST_F(ControllerTest, AHoldEndsWithoutAResumeWhenItsTrackChanges) {
  // The track changes within the hold: 次の曲 (a random pick), 前の曲, a search play; then the
  // timer steps on or the controller closes.
  enum Change { kNext, kPrevious, kChosen };
  for (Change change : {kNext, kPrevious, kChosen}) {
    for (bool closing : {false, true}) {
      reset();
      hm::trackOpen = false;
      hm::scrollEchoCount = 0;
      hm::seekHoldTicks = 0;
      hm::placeSought = -1;
      mci.length = std::to_string(kThreeHoursFive);
      mci.answers["status music position wait"] = "5550000";
      const std::string music = folder("Music");
      addTrack(music, "a.mp3");
      addTrack(music, "b.mp3");
      start(0);
      if (change == kPrevious) start(1);
      mci.errors[seekTo(200)] = 277;
      hm::controllerScrolled(kThumbTrack, 200);
      EXPECT_EQ(tick(), -1);
      mci.answers["status music position wait"] = "1000";  // the new track, just begun
      if (change == kNext) pickRow(1);
      if (change == kPrevious) hm::playPrevious(fakes::kMainWindow);
      if (change == kChosen) {
        hm::currentTrack = 1;
        hm::selectionChecks = false;
        hm::startTrack(fakes::kMainWindow);
      }
      ASSERT_TRUE(hm::trackOpen) << change;
      mci.sent.clear();
      if (closing) {
        hm::controllerClosing(fakes::kMainWindow);
      } else {
        // The slider follows the new track at once.
        EXPECT_EQ(tick(), 0) << change;
        for (int i = 0; i < 3; ++i) tick();
      }
      for (const std::string& c : mci.commands())
        EXPECT_EQ(c.rfind("play music", 0), std::string::npos) << change << closing << ": " << c;
      EXPECT_EQ(hm::seekHoldTicks, 0);
    }
  }
}

TEST_F(ControllerTest, AHoldEndsWithoutAResumeWhenItsTrackIsClosed) {
  hm::controllerScrolled(kPageDown, 128);
  hm::stopPlayback();
  mci.sent.clear();
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(mci.count("play music notify"), 0);
  EXPECT_EQ(hm::seekHoldTicks, 0);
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
