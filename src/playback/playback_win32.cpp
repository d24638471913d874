#include "playback/playback_win32.h"

#include <mmsystem.h>

#include "app/shell_win32.h"

namespace hm {

void requestNextTrack() { PostMessageA(mainWindow, MM_MCINOTIFY, 1 /* MCI_NOTIFY_SUCCESSFUL */, 0); }

// Placeholders until playback lands.
void resetPlaybackState() {}
void stopPlayback() {}
void handleNextTrackRequest(WPARAM) {}
void togglePause(HWND) {}
void seekAndPlay(HWND, long) {}
void playPrevious(HWND) {}
void savePlaylist(HWND) {}

INT_PTR CALLBACK searchDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK controllerDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace hm
