// Playback state shared by track start, selection, the status panel and the dialogs.
#pragma once

#include <cstdint>

#include "app/ports.h"

namespace hm {

constexpr int kHistorySlots = 100;

extern int currentTrack;          // row of trackTable, -1 for none
extern bool trackOpen;            // the alias "music" is open
extern bool paused;
extern int32_t trackLengthMs;
extern int playedCount;
extern bool selectionChecks;      // a random pick: played check and extension filter apply
extern bool skipHistoryAppend;
extern int nextRequestCount;
extern int playHistory[kHistorySlots];  // oldest first, -1 = empty
extern int currentFileVolume;     // mixer value from volume.dat for this track, or -1
extern BitmapHandle trackPicture;

}  // namespace hm
