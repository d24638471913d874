// catalogue/: the search-folder list and extension filter, the folder browser, the scan and the
// track table with the playing row and the played flags.
//
// The catalogue: the fixed track table and the search-folder state it is built from.
#pragma once

#include <cstdint>

namespace hm {

constexpr int kTrackTableRows = 2048;
constexpr int kMaxTracks = 2047;  // the last row always stays empty
constexpr int kNameBytes = 256;   // 255 characters and the terminating NUL

struct TrackEntry {
  char fileName[kNameBytes];
  char folder[kNameBytes];
  int32_t played;
};

// One allocation for the whole run.
extern TrackEntry trackTable[kTrackTableRows];
extern int trackCount;
extern bool limitWarned;

// The row that is playing (-1 for none) and how many rows carry the played flag; the played
// flags are cleared with the count whenever the table is rebuilt or every row has played.
extern int currentTrack;
extern int playedCount;

enum MusicKind { kMp3 = 0, kMid = 1, kWma = 2, kWav = 3, kMusicKinds = 4 };
extern const char* const kMusicExtensions[kMusicKinds];  // "mp3", "mid", "wma", "wav"
extern int extensionEnabled[kMusicKinds];

constexpr int kFolderRows = 128;
extern char folderList[kFolderRows][kNameBytes];
extern int folderCount;

}  // namespace hm
