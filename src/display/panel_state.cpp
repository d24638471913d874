#include "display/panel_state.h"

namespace hm {

int lastBarWidth = -1;
int stallTicks = 0;

}  // namespace hm
