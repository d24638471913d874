#include "playback/playback_state.h"

namespace hm {

bool trackOpen = false;
bool paused = false;
int32_t trackLengthMs = 0;
bool selectionChecks = true;
bool skipHistoryAppend = false;
int nextRequestCount = 0;
int playHistory[kHistorySlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
BitmapHandle trackPicture = nullptr;
uint32_t trackStarts = 0;
uint32_t playbackStops = 0;

}  // namespace hm
