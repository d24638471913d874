// Track start: the one place where a track is opened and played under the alias "music".
#pragma once

#include <functional>
#include <string>

#include "base/ports.h"

namespace hm {

// Starts trackTable[currentTrack]. True when the track plays (or is open and paused), and when
// the row was skipped with a next-track request; false when the open failed or the user quit.
bool startTrack(WindowHandle window);

// A start waits on MCI and on the shell (the tray's notice, a message box), and meanwhile the
// window is handed messages sent from other threads, or posted ones that a message box's loop
// dispatches. A request among them for another track must wait until the start is done: a
// start inside a start opens the alias twice, or goes on with the row the inner one chose.
// Called before the request changes anything: true when a start is running and the request
// was kept to run after it (at most 8 wait; more are dropped), false when it may go on now.
bool deferWhileStarting(std::function<void()> request);
// Tear-down: requests that wait for the running start are forgotten.
void dropDeferredStarts();

// `name` with the part from its last dot replaced by ".bmp" (".bmp" appended without a dot).
std::string pictureFileName(const std::string& name);
// A .bmp file from disk, or nullptr.
BitmapHandle loadBitmapFile(const std::string& path);

// The MCI alias commands, with the error code (0 = done).
uint32_t sendMci(const std::string& command, WindowHandle notify = nullptr,
                 std::string* answer = nullptr);
// The same for a command that names a file by its wide path.
uint32_t sendMciWide(const std::u16string& command, WindowHandle notify = nullptr);
// Ends what the alias holds: "stop music" and "close music", a playing track paused first.
void stopAndClose();
// The open track's position in milliseconds: the place kept below while there is one, else as
// the device tells it; -1 when it cannot tell.
long devicePosition();

// A place sought while the track is paused that the device refused to seek to (Wine's device
// for mp3 and wma takes no "seek", but plays "from" a place). For the player the paused track
// stands there: its position reads as that place, and the resume plays from it. The place
// belongs to the track start it was sought on.
void keepPausedPlace(long ms);
void dropPausedPlace();
long pausedPlace();  // -1 when none is kept for the open, paused track

}  // namespace hm
