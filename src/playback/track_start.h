// Track start: the one place where a track is opened and played under the alias "music".
#pragma once

#include <string>

#include "base/ports.h"

namespace hm {

// Starts trackTable[currentTrack]. True when the track plays (or is open and paused), and when
// the row was skipped with a next-track request; false when the open failed or the user quit.
bool startTrack(WindowHandle window);

// `name` with the part from its last dot replaced by ".bmp" (".bmp" appended without a dot).
std::string pictureFileName(const std::string& name);
// A .bmp file from disk, or nullptr.
BitmapHandle loadBitmapFile(const std::string& path);

// The MCI alias commands, with the error code (0 = done).
uint32_t sendMci(const std::string& command, WindowHandle notify = nullptr,
                 std::string* answer = nullptr);
// The same for a command that names a file by its wide path.
uint32_t sendMciWide(const std::u16string& command, WindowHandle notify = nullptr);
// The open track's position in milliseconds, as the device tells it; -1 when it cannot tell.
long devicePosition();

}  // namespace hm
