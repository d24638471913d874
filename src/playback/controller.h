// The music controller's seek slider: following the playing track, and seeking where the
// user drags it.
#pragma once

#include <cstdint>

#include "base/ports.h"

namespace hm {

constexpr int kSliderMax = 255;
constexpr int kScrollEchoes = 3;
constexpr int kSeekHoldTicks = 3;

// Program-wide, kept while the controller is closed.
extern int scrollEchoCount;  // slider notifications still to be ignored (the timer's own moves)
extern int seekHoldTicks;    // ticks left before playback resumes after a slider seek

// The slider place of `positionMs` in a track `lengthMs` long (a zero length counts as 1), and
// the milliseconds that slider place `p` stands for. 64-bit: tracks of hours would wrap in 32.
int64_t sliderPosition(int64_t positionMs, int32_t lengthMs);
int64_t seekTarget(int p, int32_t lengthMs);

// A timer step. True with the slider place to show in `place`; false while a seek holds the
// slider still.
bool controllerTick(WindowHandle mainWindow, int64_t& place);
// A scroll notification of the slider, now standing at `p`.
void controllerScrolled(int p);
// The controller closes: a seek still on hold resumes now instead of waiting for a timer that
// will not come.
void controllerClosing(WindowHandle mainWindow);

}  // namespace hm
