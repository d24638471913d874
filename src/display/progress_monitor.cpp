#include "display/progress_monitor.h"

#include <climits>
#include <cstring>

#include "base/number_text.h"
#include "display/panel_state.h"
#include "playback/intro_play.h"
#include "playback/playback_state.h"
#include "playback/track_start.h"

namespace hm {

namespace {

// Passes at the end of a track before the monitor gives up waiting for the device's notice.
constexpr int kStallPasses = 50;
// Passes at one position below the end before a playing track counts as stuck (a .mid under
// Wine opens with a length but never moves without a MIDI output).
constexpr int kFrozenPasses = 50;

// The position watch: the last position and how many passes stood on it, for the track of the
// start `watchedStart`.
uint32_t watchedPos = 0;
int watchedPasses = 0;
uint32_t watchedStart = 0;

}  // namespace

int barWidth(int width, uint32_t pos, int32_t lengthMs) {
  // The length is a count of milliseconds; it is read as unsigned like the position.
  const uint32_t length = uint32_t(lengthMs);
  if (length == 0) return 0;
  const long long bar = (long long)(width - 2) * (long long)pos / (long long)length;
  if (bar > INT_MAX) return INT_MAX;
  if (bar < INT_MIN) return INT_MIN;
  return int(bar);
}

MonitorStep monitorProgress(const MonitorInput& in) {
  MonitorStep out;
  out.lengthMs = in.lengthMs == 0 ? 1 : in.lengthMs;
  out.lastBarWidth = in.lastBarWidth;
  out.stallTicks = in.stallTicks;
  out.frozenPasses = in.frozenPasses;

  // 64-bit, so that a large number of seconds cannot wrap round to a short limit.
  if (in.introSeconds != 0 &&
      uint64_t(in.pos) > uint64_t(uint32_t(in.introSeconds)) * 1000u) {
    out.action = MonitorAction::RequestNext;
    return out;
  }

  out.bar = barWidth(in.width, in.pos, out.lengthMs);

  if (in.pos == uint32_t(out.lengthMs)) {
    if (out.stallTicks < INT_MAX) ++out.stallTicks;
    if (out.stallTicks >= kStallPasses) {
      out.action = MonitorAction::RequestNext;
      return out;
    }
  } else if (out.stallTicks != 0) {
    out.stallTicks = 0;
  }

  // A playing track whose position stands still below its end is asked to move on once; a
  // paused one (also a track opened but left unplayed) is not watched.
  // A failed query is no place: it neither counts as standing still nor as moving on.
  if (!in.posKnown) {
    out.frozenPasses = in.frozenPasses;
  } else if (in.paused || in.pos >= uint32_t(out.lengthMs)) {
    out.frozenPasses = 0;
  } else {
    out.frozenPasses = in.frozenPasses > 0 && in.pos == in.lastPos
                           ? (in.frozenPasses < INT_MAX ? in.frozenPasses + 1 : INT_MAX)
                           : 1;
    if (out.frozenPasses == kFrozenPasses) {
      out.action = MonitorAction::RequestNext;
      return out;
    }
  }

  if (out.lastBarWidth == out.bar) {
    out.action = MonitorAction::Skip;
    return out;
  }
  // A pass from WM_PAINT leaves -1 behind, so that the next timer pass draws once more.
  out.lastBarWidth = out.lastBarWidth == -2 ? -1 : out.bar;
  out.action = MonitorAction::Draw;
  return out;
}

namespace {

// The position the query answers; `known` false when the answer holds no number (the query
// failed), which then reads as 0.
uint32_t askPosition(PositionQuery query, bool& known) {
  char answer[kPositionAnswerBytes];
  std::memset(answer, 0, sizeof answer);
  if (query) query(answer, sizeof answer);
  answer[sizeof answer - 1] = '\0';
  const char* first = answer;
  while (*first == ' ') ++first;
  known = *first >= '0' && *first <= '9';
  return decimalUnsigned(answer, std::strlen(answer));
}

}  // namespace

uint32_t queryPosition(PositionQuery query) {
  bool known = false;
  return askPosition(query, known);
}

MonitorStep runProgressMonitor(int width, PositionQuery query, uint32_t& pos) {
  // A paused track stands where it was sought, also where its device refused the seek.
  const long kept = pausedPlace();
  bool known = true;
  pos = kept >= 0 ? uint32_t(kept) : askPosition(query, known);
  MonitorInput in;
  in.pos = pos;
  in.posKnown = known;
  in.lengthMs = trackLengthMs;
  in.introSeconds = introSeconds;
  in.lastBarWidth = lastBarWidth;
  in.stallTicks = stallTicks;
  in.width = width;
  in.paused = paused;
  if (watchedStart != trackStarts) {
    watchedStart = trackStarts;
    watchedPasses = 0;
  }
  in.lastPos = watchedPos;
  in.frozenPasses = watchedPasses;
  MonitorStep step = monitorProgress(in);
  trackLengthMs = step.lengthMs;
  lastBarWidth = step.lastBarWidth;
  stallTicks = step.stallTicks;
  if (known) watchedPos = pos;
  watchedPasses = step.frozenPasses;
  return step;
}

}  // namespace hm
