// The progress monitor of the status panel: on every pass it looks at the playing position,
// leaves the track at the intro limit or when it stands at its end, and decides whether the
// panel needs drawing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hm {

struct MonitorInput {
  uint32_t pos = 0;          // playing position in ms
  int32_t lengthMs = 0;      // trackLengthMs
  int introSeconds = 0;      // 0 = off
  int lastBarWidth = -1;
  int stallTicks = 0;
  int width = 0;             // client width W
  bool paused = false;
  uint32_t lastPos = 0;      // position of the previous pass of this track
  int frozenPasses = 0;      // consecutive passes at lastPos; 0 = no previous pass
  bool posKnown = true;      // false: the query failed, and pos is no place of the track
};

enum class MonitorAction {
  RequestNext,  // ask for the next track and draw nothing
  Skip,         // the bar did not change: draw nothing
  Draw,
};

struct MonitorStep {
  MonitorAction action = MonitorAction::Draw;
  int bar = 0;               // progress bar width in pixels
  int32_t lengthMs = 0;      // trackLengthMs after the pass (0 becomes 1)
  int lastBarWidth = -1;
  int stallTicks = 0;
  int frozenPasses = 0;
};

// One pass's decision; pure, the caller stores the new state.
MonitorStep monitorProgress(const MonitorInput& in);

// (width − 2) × pos / length without overflow, saturated to the range of int.
int barWidth(int width, uint32_t pos, int32_t lengthMs);

// Asks the playing device for its position and writes the answer text into `answer`
// (at most `size` bytes). The Windows shell sends "status music position wait".
using PositionQuery = void (*)(char* answer, std::size_t size);

// Bytes of the device's answer.
constexpr std::size_t kPositionAnswerBytes = 16;

// The position from the device: the answer buffer is cleared first, so a failed query (or an
// answer without a number) yields 0.
uint32_t queryPosition(PositionQuery query);

// One pass on the shared state (trackLengthMs, introSeconds, lastBarWidth, stallTicks, paused
// and the position watch, which starts afresh with every track start):
// queries the position, stores the new state and tells what to do. `pos` receives the position.
MonitorStep runProgressMonitor(int width, PositionQuery query, uint32_t& pos);

}  // namespace hm
