// The music controller's seek slider: following the playing track, and seeking where the
// user moves it.
#pragma once

#include <cstdint>

#include "base/ports.h"

namespace hm {

constexpr int kSliderMax = 255;
constexpr int kSeekHoldTicks = 3;
// The trackbar's scroll code that ends a move of the user (TB_ENDTRACK): the move itself was
// notified before it.
constexpr int kScrollEndTrack = 8;

// Program-wide, kept while the controller is closed.
// Above 0 while the dialog moves the slider itself: every scroll notification that arrives
// then is an echo of that move, not a move of the user, and is ignored. Wine's trackbar sends
// none for TBM_SETPOS; a trackbar that did would have them ignored all the same.
extern int scrollEchoCount;
extern int seekHoldTicks;  // ticks left before playback resumes after a slider seek
// The slider place of the last seek until the timer shows the track's place again (or the
// controller closes); -1 then. A notification at this place is no move of the user: the
// release of a thumb held still, a second Home at the start.
extern int placeSought;

// The dialog's own move of the slider, for as long as the object lives.
class OwnSliderMove {
 public:
  OwnSliderMove() { ++scrollEchoCount; }
  ~OwnSliderMove() { --scrollEchoCount; }
  OwnSliderMove(const OwnSliderMove&) = delete;
  OwnSliderMove& operator=(const OwnSliderMove&) = delete;
};

// The slider place of `positionMs` in a track `lengthMs` long (a zero length counts as 1), and
// the milliseconds that slider place `p` stands for. 64-bit: tracks of hours would wrap in 32.
int64_t sliderPosition(int64_t positionMs, int32_t lengthMs);
int64_t seekTarget(int p, int32_t lengthMs);

// A timer step. True with the slider place to show in `place`; false while a seek holds the
// slider still, or while the user holds the slider (`sliderHeld`: the mouse has it), whose
// thumb then stays where the user has it. The countdown of a seek's hold runs in both cases.
bool controllerTick(WindowHandle mainWindow, int64_t& place, bool sliderHeld = false);
// A scroll notification of the slider with the trackbar's scroll code `code`, the slider now
// standing at `p`. Every move of the user seeks (the keys, a click on the channel, each step of
// a drag); the end of a move, and the echoes of the dialog's own moves, do not.
void controllerScrolled(int code, int p);
// The controller closes: a seek still on hold resumes now instead of waiting for a timer that
// will not come. A hold ends without a resume once its track has been closed or replaced, here
// and at the timer step.
void controllerClosing(WindowHandle mainWindow);

}  // namespace hm
