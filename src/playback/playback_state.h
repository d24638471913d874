// Playback state shared by track start, selection, the status panel and the dialogs. The
// playing row and the played count live with the track table, the track's own volume with the
// volume table.
#pragma once

#include <cstdint>

#include "base/ports.h"
#include "catalogue/track_table.h"
#include "volume/file_volume.h"

namespace hm {

constexpr int kHistorySlots = 100;

extern bool trackOpen;            // the alias "music" is open
extern bool paused;
extern int32_t trackLengthMs;
extern bool selectionChecks;      // a random pick: played check and extension filter apply
extern bool skipHistoryAppend;
extern int nextRequestCount;
extern int playHistory[kHistorySlots];  // oldest first, -1 = empty
extern BitmapHandle trackPicture;
// Counts the tracks opened, so that a watcher of the position sees a new track even when it
// is the same row again.
extern uint32_t trackStarts;
// Counts the ends of playback (tear-down), so that a start that waited on MCI or the shell
// while the player was torn down knows to leave the system alone.
extern uint32_t playbackStops;

}  // namespace hm
