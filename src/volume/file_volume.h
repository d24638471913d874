// volume.dat: stored master volumes for single files, applied when such a file starts.
#pragma once

#include <cstdio>
#include <string>

#include "base/ports.h"

namespace hm {

// The mixer value volume.dat gave the current track at its start, or -1.
extern int currentFileVolume;

// The longest line that can name a file; longer ones are kept but never match.
constexpr std::size_t kVolumeLineLimit = 511;

// The next LF-ended line of a raw-byte file, without its LF (a CR stays). False at the end;
// a last line without LF is not returned.
bool readTextLine(std::FILE* file, std::string& line);
// Field `n` (from 0) of `text` split at `separator`. A field followed by a separator is
// returned even when empty, the last one only when not empty. `field` is untouched on false.
bool nthField(const std::string& text, char separator, int n, std::string& field);
// The percentage of a line's second field, clamped to 0..100 (missing or empty: 0).
int storedPercent(const std::string& line);

// Sets the master volume from volume.dat's lines for the full path `path` (the last match
// wins) and records it in currentFileVolume, -1 without a match. programDir must be current.
void applyFileVolume(const std::string& path);
// Stores `percent` for the current track, replacing its old line.
void setFileVolume(WindowHandle owner, int percent);
// Removes the stored volume of the current track.
void removeFileVolume(WindowHandle owner);

// A message box whose text is UTF-16, for one that names a track by a wide path: the platform's
// (MessageBoxW; natively the ui port, the text narrowed) unless a test installed another.
using WideMessageBox = int (*)(WindowHandle owner, const std::u16string& text,
                               const std::string& caption, unsigned style);
int platformWideMessageBox(WindowHandle owner, const std::u16string& text,
                           const std::string& caption, unsigned style);
WideMessageBox& wideMessageBox();

}  // namespace hm
