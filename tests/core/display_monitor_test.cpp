// The progress monitor's decisions: intro limit, end check, bar width and redraw test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/panel_state.h"
#include "display/progress_monitor.h"
#include "playback/intro_play.h"
#include "playback/playback_state.h"
#include "playback/track_start.h"

namespace {

using hm::MonitorAction;
using hm::MonitorInput;
using hm::monitorProgress;

MonitorInput input(uint32_t pos, int32_t length, int intro = 0, int last = -1, int stall = 0,
                   int width = 200) {
  MonitorInput in;
  in.pos = pos;
  in.lengthMs = length;
  in.introSeconds = intro;
  in.lastBarWidth = last;
  in.stallTicks = stall;
  in.width = width;
  return in;
}

TEST(Monitor, IntroLimitLeavesTheTrackOnlyPastItsSeconds) {
  struct Case {
    uint32_t pos;
    int intro;
    MonitorAction action;
  } cases[] = {
      {10000, 10, MonitorAction::Draw},
      {10001, 10, MonitorAction::RequestNext},
      {179000, 0, MonitorAction::Draw},
      {10001, 4294968, MonitorAction::Draw},  // 4294968000 ms must not wrap to 704 ms
  };
  for (const Case& c : cases)
    EXPECT_EQ(monitorProgress(input(c.pos, 180000, c.intro)).action, c.action)
        << c.pos << " " << c.intro;
}

TEST(Monitor, IntroLimitRequestsOnEveryPassUntilTheTrackChanges) {
  MonitorInput in = input(15000, 180000, 10, 40, 3);
  for (int pass = 0; pass < 3; ++pass) {
    hm::MonitorStep s = monitorProgress(in);
    EXPECT_EQ(s.action, MonitorAction::RequestNext);
    EXPECT_EQ(s.lastBarWidth, 40);  // nothing drawn, nothing recorded
    EXPECT_EQ(s.stallTicks, 3);
  }
}

TEST(Monitor, EndCheckAsksOnThe50thPassAtTheEndAndOnEveryPassAfter) {
  MonitorInput in = input(180000, 180000, 0, -1, 0);
  for (int pass = 1; pass <= 53; ++pass) {
    hm::MonitorStep s = monitorProgress(in);
    EXPECT_EQ(s.stallTicks, pass);
    EXPECT_EQ(s.action == MonitorAction::RequestNext, pass >= 50) << pass;
    in.stallTicks = s.stallTicks;
    in.lastBarWidth = s.lastBarWidth;
  }
  // The first pass of the next track, away from its end, clears the counter.
  in.pos = 300;
  EXPECT_EQ(monitorProgress(in).stallTicks, 0);
}

TEST(Monitor, APlayingTrackStuckBelowItsEndIsLeftOnceOnThe50thPass) {
  struct Case {
    const char* what;
    uint32_t pos;
    bool paused;
    bool leaves;
  } cases[] = {
      {"stuck at 0 (a .mid under Wine)", 0, false, true},
      {"stuck in the middle", 1500, false, true},
      {"paused, or opened and left unplayed", 0, true, false},
      {"at its end: the end check's case", 3000, false, false},
  };
  for (const Case& c : cases) {
    MonitorInput in = input(c.pos, 3000);
    in.paused = c.paused;
    int requests = 0, firstRequest = 0;
    for (int pass = 1; pass <= 120; ++pass) {
      hm::MonitorStep s = monitorProgress(in);
      // Requests of the end check (its own counter running) are not this watch's.
      if (s.action == MonitorAction::RequestNext && s.stallTicks == 0) {
        ++requests;
        if (!firstRequest) firstRequest = pass;
      }
      in.frozenPasses = s.frozenPasses;
      in.lastPos = c.pos;
      in.lastBarWidth = s.lastBarWidth;
      in.stallTicks = s.stallTicks;
    }
    EXPECT_EQ(requests, c.leaves ? 1 : 0) << c.what;
    if (c.leaves) EXPECT_EQ(firstRequest, 50) << c.what;
  }
}

TEST(Monitor, AMovingPositionRestartsTheWatch) {
  MonitorInput in = input(1000, 3000);
  in.frozenPasses = 49;
  in.lastPos = 900;  // it moved since the last pass
  hm::MonitorStep s = monitorProgress(in);
  EXPECT_EQ(s.action, MonitorAction::Draw);
  EXPECT_EQ(s.frozenPasses, 1);
  in.lastPos = 1000;
  in.frozenPasses = 49;
  EXPECT_EQ(monitorProgress(in).action, MonitorAction::RequestNext);
  // A pause clears it, so a resumed track is watched from its resume on.
  in.paused = true;
  EXPECT_EQ(monitorProgress(in).frozenPasses, 0);
}

TEST(Monitor, ZeroLengthBecomesOneAndNeverStallsOnceThePositionMoves) {
  hm::MonitorStep s = monitorProgress(input(0, 0, 0, -1, 0, 200));
  EXPECT_EQ(s.lengthMs, 1);
  EXPECT_EQ(s.bar, 0);
  EXPECT_EQ(s.stallTicks, 0);
  s = monitorProgress(input(1, 0));
  EXPECT_EQ(s.stallTicks, 1);
  s = monitorProgress(input(350, 0, 0, -1, s.stallTicks));
  EXPECT_EQ(s.lengthMs, 1);
  EXPECT_EQ(s.stallTicks, 0);
  EXPECT_EQ(s.bar, 198 * 350);  // far past the panel's edge: the bar fills it
}

TEST(Monitor, BarOfAThreeHourTrackDoesNotOverflow) {
  const int32_t length = (3 * 60 + 5) * 60 * 1000;  // 11,100,000 ms; 198 × that > 2^31
  EXPECT_EQ(monitorProgress(input(length / 2, length)).bar, 99);
  EXPECT_EQ(monitorProgress(input(length - 1, length)).bar, 197);
  EXPECT_EQ(monitorProgress(input(length, length)).bar, 198);
}

TEST(Monitor, BarWidthTruncatesAndSaturates) {
  EXPECT_EQ(hm::barWidth(200, 1000, 3000), 66);
  EXPECT_EQ(hm::barWidth(2, 1000, 3000), 0);
  EXPECT_EQ(hm::barWidth(1, 3000, 3000), -1);
  EXPECT_EQ(hm::barWidth(4000, 4294967295u, 1), 2147483647);
}

TEST(Monitor, RedrawTestDrawsOnlyWhenTheBarChanges) {
  struct Case {
    int last;
    MonitorAction action;
    int lastAfter;
  } cases[] = {
      {66, MonitorAction::Skip, 66},
      {65, MonitorAction::Draw, 66},
      {-1, MonitorAction::Draw, 66},
      {-2, MonitorAction::Draw, -1},  // WM_PAINT: the next timer pass draws once more
  };
  for (const Case& c : cases) {
    hm::MonitorStep s = monitorProgress(input(1000, 3000, 0, c.last));
    EXPECT_EQ(s.action, c.action) << c.last;
    EXPECT_EQ(s.lastBarWidth, c.lastAfter) << c.last;
    EXPECT_EQ(s.bar, 66);
  }
}

// The pass on the shared state, with a scripted position query.
std::string answer;
bool answerFails = false;
void scriptedQuery(char* out, std::size_t size) {
  if (answerFails) return;  // a failed query leaves the buffer as it was
  std::strncpy(out, answer.c_str(), size);
}

class MonitorPass : public testing::Test {
 protected:
  void SetUp() override {
    answerFails = false;
    hm::trackLengthMs = 3000;
    hm::introSeconds = 0;
    hm::lastBarWidth = -1;
    hm::stallTicks = 0;
    hm::paused = false;
    ++hm::trackStarts;  // a new track: its position is watched afresh
  }
  // How many of `passes` passes ask for the next track.
  int requestsOver(int passes) {
    int n = 0;
    uint32_t pos = 0;
    for (int i = 0; i < passes; ++i)
      n += hm::runProgressMonitor(200, scriptedQuery, pos).action == MonitorAction::RequestNext;
    return n;
  }
  void TearDown() override {
    hm::paused = false;
    hm::introSeconds = 0;
    hm::lastBarWidth = -1;
    hm::stallTicks = 0;
    hm::trackLengthMs = 0;
  }
};

TEST_F(MonitorPass, ReadsTheAnswerAsADecimalNumber) {
  struct Case {
    const char* text;
    uint32_t pos;
  } cases[] = {{"1500", 1500}, {"  42", 42}, {"12ab", 12}, {"", 0},
               {"abc", 0},     {"-5", 0},    {"99999999999999", 4294967295u}};
  for (const Case& c : cases) {
    answer = c.text;
    uint32_t pos = 7;
    hm::runProgressMonitor(200, scriptedQuery, pos);
    EXPECT_EQ(pos, c.pos) << c.text;
  }
}

TEST_F(MonitorPass, APausedTrackStandsAtThePlaceKeptForIt) {
  // A paused seek that the device refused (Wine's device for mp3 and wma) is kept for the track.
  answer = "500";
  hm::trackOpen = true;
  hm::paused = true;
  hm::keepPausedPlace(2000);
  uint32_t pos = 7;
  EXPECT_EQ(hm::runProgressMonitor(200, scriptedQuery, pos).bar, 198 * 2000 / 3000);
  EXPECT_EQ(pos, 2000u);
  hm::paused = false;  // playing again, the device tells the place
  hm::runProgressMonitor(200, scriptedQuery, pos);
  EXPECT_EQ(pos, 500u);
  hm::dropPausedPlace();
  hm::trackOpen = false;
}

TEST_F(MonitorPass, AFailedQueryYieldsZero) {
  answerFails = true;
  uint32_t pos = 7;
  hm::MonitorStep s = hm::runProgressMonitor(200, scriptedQuery, pos);
  EXPECT_EQ(pos, 0u);
  EXPECT_EQ(s.bar, 0);
  EXPECT_EQ(s.action, MonitorAction::Draw);
}

TEST_F(MonitorPass, StoresTheNewStateForTheNextPass) {
  answer = "1000";
  hm::trackLengthMs = 0;
  hm::lastBarWidth = -2;
  uint32_t pos = 0;
  EXPECT_EQ(hm::runProgressMonitor(200, scriptedQuery, pos).action, MonitorAction::Draw);
  EXPECT_EQ(hm::trackLengthMs, 1);
  EXPECT_EQ(hm::lastBarWidth, -1);
  EXPECT_EQ(hm::runProgressMonitor(200, scriptedQuery, pos).action, MonitorAction::Draw);
  EXPECT_EQ(hm::lastBarWidth, 198000);
  EXPECT_EQ(hm::runProgressMonitor(200, scriptedQuery, pos).action, MonitorAction::Skip);
}

TEST_F(MonitorPass, TakesTheIntroSecondsOfTheDialog) {
  answer = "10001";
  hm::trackLengthMs = 180000;
  uint32_t pos = 0;
  EXPECT_EQ(hm::runProgressMonitor(200, scriptedQuery, pos).action, MonitorAction::Draw);
  hm::introSeconds = 10;
  EXPECT_EQ(hm::runProgressMonitor(200, scriptedQuery, pos).action, MonitorAction::RequestNext);
}

TEST_F(MonitorPass, AStuckTrackIsLeftOnceAndEachNewTrackIsWatchedAfresh) {
  answer = "0";  // the device never moves
  EXPECT_EQ(requestsOver(49), 0);
  EXPECT_EQ(requestsOver(1), 1);
  EXPECT_EQ(requestsOver(100), 0);  // once, not on every pass
  // The same row started again is another track: 50 more passes, one more request.
  ++hm::trackStarts;
  EXPECT_EQ(requestsOver(49), 0);
  EXPECT_EQ(requestsOver(1), 1);
  // Paused over a track change: the new track stands at 0 unplayed and stays.
  ++hm::trackStarts;
  hm::paused = true;
  EXPECT_EQ(requestsOver(200), 0);
  // Resumed, it is watched from then on.
  hm::paused = false;
  EXPECT_EQ(requestsOver(50), 1);
}

// A device that plays but fails the position query now and then (or always) is not stuck: a
// failed query is no position, so it neither adds to the passes at one place nor ends them.
TEST_F(MonitorPass, AFailedQueryIsNoPositionForTheStuckRule) {
  answerFails = true;
  EXPECT_EQ(requestsOver(200), 0);
  // Standing at 1000 with failed queries between: the passes at 1000 alone count.
  answerFails = false;
  answer = "1000";
  EXPECT_EQ(requestsOver(30), 0);
  answerFails = true;
  EXPECT_EQ(requestsOver(30), 0);
  answerFails = false;
  EXPECT_EQ(requestsOver(19), 0);
  EXPECT_EQ(requestsOver(1), 1);
}

TEST_F(MonitorPass, IntroLimitStillRequestsOnEveryPass) {
  answer = "20000";
  hm::trackLengthMs = 180000;
  hm::introSeconds = 10;
  uint32_t pos = 0;
  for (int pass = 0; pass < 60; ++pass)
    EXPECT_EQ(hm::runProgressMonitor(200, scriptedQuery, pos).action, MonitorAction::RequestNext);
}

}  // namespace
