// Progress monitor state of the status panel.
#pragma once

namespace hm {

// Bar width at the last drawing; -1 asks the next pass to draw, -2 marks a pass from WM_PAINT.
extern int lastBarWidth;
// Consecutive passes on which the open track stood at its end.
extern int stallTicks;

}  // namespace hm
