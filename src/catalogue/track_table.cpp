/*
 * Holds the catalogue's shared global state, which a rebuild refills in place; rows below
 * trackCount are the filled ones.
 */
#include "catalogue/track_table.h"

namespace hm {

TrackEntry trackTable[kTrackTableRows];
int trackCount = 0;
bool limitWarned = false;
int currentTrack = -1;
int playedCount = 0;

const char* const kMusicExtensions[kMusicKinds] = {"mp3", "mid", "wma", "wav"};
int extensionEnabled[kMusicKinds] = {1, 1, 1, 1};

char folderList[kFolderRows][kNameBytes];
int folderCount = 0;

}  // namespace hm
