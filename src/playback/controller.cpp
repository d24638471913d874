#include "playback/controller.h"

#include <string>

#include "playback/playback_state.h"
#include "playback/track_start.h"

namespace hm {

int scrollEchoCount = 0;
int seekHoldTicks = 0;
int placeSought = -1;

namespace {

// Where the last slider seek asked to go when the device refused the seek itself, else -1.
// Wine's device for mp3 and wma refuses "seek" but plays "from" a place: the resume goes there.
int64_t refusedSeekMs = -1;
// The track start that the hold was made on. The hold belongs to that track: another track
// (next, previous, a hotkey, a search) must not be played from the old track's place.
uint32_t holdStart = 0;

void resumeAfterSeek(WindowHandle mainWindow) {
  if (refusedSeekMs >= 0)
    sendMci("play music from " + std::to_string(refusedSeekMs) + " notify", mainWindow);
  else
    sendMci("play music notify", mainWindow);
}

// The hold is over: a playing track resumes; a paused one keeps a refused place for its resume.
void endHold(WindowHandle mainWindow) {
  if (!paused)
    resumeAfterSeek(mainWindow);
  else if (refusedSeekMs >= 0)
    keepPausedPlace(long(refusedSeekMs));
}

// A hold whose track has been closed or replaced ends without resuming anything.
void dropOutlivedHold() {
  if (seekHoldTicks <= 0 || (holdStart == trackStarts && trackOpen)) return;
  seekHoldTicks = 0;
  refusedSeekMs = -1;
  placeSought = -1;
}

}  // namespace

int64_t sliderPosition(int64_t positionMs, int32_t lengthMs) {
  return positionMs * kSliderMax / (lengthMs != 0 ? lengthMs : 1);
}

int64_t seekTarget(int p, int32_t lengthMs) { return int64_t(p) * lengthMs / kSliderMax; }

bool controllerTick(WindowHandle mainWindow, int64_t& place, bool sliderHeld) {
  dropOutlivedHold();
  if (seekHoldTicks > 0) {
    if (seekHoldTicks == 1) endHold(mainWindow);
    if (--seekHoldTicks == 0) refusedSeekMs = -1;
    return false;
  }
  if (sliderHeld) return false;
  const long position = devicePosition();  // a failed query counts as 0
  place = sliderPosition(position < 0 ? 0 : position, trackLengthMs);
  placeSought = -1;
  return true;
}

void controllerScrolled(int code, int p) {
  if (scrollEchoCount > 0 || code == kScrollEndTrack || p == placeSought) return;
  placeSought = p;
  seekHoldTicks = kSeekHoldTicks;
  holdStart = trackStarts;
  sendMci("pause music");
  const int64_t target = seekTarget(p, trackLengthMs);
  refusedSeekMs = sendMci("seek music to " + std::to_string(target)) != 0 ? target : -1;
  // A paused track stands at the new place at once, for the slider and the status panel.
  if (paused && refusedSeekMs >= 0)
    keepPausedPlace(long(refusedSeekMs));
  else if (paused)
    dropPausedPlace();
}

void controllerClosing(WindowHandle mainWindow) {
  dropOutlivedHold();
  placeSought = -1;
  if (seekHoldTicks <= 0) return;
  endHold(mainWindow);
  seekHoldTicks = 0;
  refusedSeekMs = -1;
}

}  // namespace hm
