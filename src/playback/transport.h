// Track selection and transport: next-track requests, pause, seek, previous, playlist.
#pragma once

#include <cstdint>
#include <string>

#include "base/ports.h"

namespace hm {

constexpr unsigned kMmMciNotify = 953;
constexpr uintptr_t kMciNotifySuccessful = 1;
constexpr int kBusyRequestLimit = 500;

// Set-up: empty history, random selection armed, no current track.
void resetPlaybackState();
// Tear-down: stop and close the music, clear the track state.
void stopPlayback();

// Posts the end-of-track notification to the main window: a wish for the next track.
void requestNextTrack();
// MM_MCINOTIFY of the main window: wParam the notification, lParam the device id of a notice
// from MCI (0 for the player's own requests).
void handleNextTrackRequest(uintptr_t wParam, intptr_t lParam = 0);
void togglePause(WindowHandle window);
void seekAndPlay(WindowHandle window, long ms);
void playPrevious(WindowHandle window);
void savePlaylist(WindowHandle window);

// The save dialog; `path` proposes the name and receives the chosen one, ".txt" ensured.
// `completed` (when given) tells whether ".txt" was added to the name the dialog returned.
bool choosePlaylistFile(std::string& path, bool* completed = nullptr);
// `name` with ".txt" appended unless it already ends so (letter case ignored).
std::string withTxtEnding(const std::string& name);

}  // namespace hm
