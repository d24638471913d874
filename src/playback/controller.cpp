#include "playback/controller.h"

#include <cstdlib>
#include <string>

#include "playback/playback_state.h"
#include "playback/track_start.h"

namespace hm {

int scrollEchoCount = 0;
int seekHoldTicks = 0;
int placeSought = -1;

int64_t sliderPosition(int64_t positionMs, int32_t lengthMs) {
  return positionMs * kSliderMax / (lengthMs != 0 ? lengthMs : 1);
}

int64_t seekTarget(int p, int32_t lengthMs) { return int64_t(p) * lengthMs / kSliderMax; }

bool controllerTick(WindowHandle mainWindow, int64_t& place, bool sliderHeld) {
  if (seekHoldTicks > 0) {
    if (seekHoldTicks == 1 && !paused) sendMci("play music notify", mainWindow);
    --seekHoldTicks;
    return false;
  }
  if (sliderHeld) return false;
  std::string answer;
  const int64_t position =
      sendMci("status music position wait", nullptr, &answer) == 0
          ? std::strtoll(answer.c_str(), nullptr, 10)
          : 0;
  place = sliderPosition(position, trackLengthMs);
  placeSought = -1;
  return true;
}

void controllerScrolled(int code, int p) {
  if (scrollEchoCount > 0 || code == kScrollEndTrack || p == placeSought) return;
  placeSought = p;
  seekHoldTicks = kSeekHoldTicks;
  sendMci("pause music");
  sendMci("seek music to " + std::to_string(seekTarget(p, trackLengthMs)));
}

void controllerClosing(WindowHandle mainWindow) {
  placeSought = -1;
  if (seekHoldTicks <= 0) return;
  if (!paused) sendMci("play music notify", mainWindow);
  seekHoldTicks = 0;
}

}  // namespace hm
