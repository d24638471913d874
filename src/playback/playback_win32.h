// Track selection and transport, as the main window calls them.
#pragma once

#include <windows.h>

namespace hm {

// Set-up step: empty history, random selection armed, no current track.
void resetPlaybackState();
// Tear-down step: stop and close the music, clear the track state.
void stopPlayback();

void requestNextTrack();
void handleNextTrackRequest(WPARAM wParam);
void togglePause(HWND window);
void seekAndPlay(HWND window, long ms);
void playPrevious(HWND window);
void savePlaylist(HWND window);

INT_PTR CALLBACK searchDialogProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK controllerDialogProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK introDialogProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace hm
