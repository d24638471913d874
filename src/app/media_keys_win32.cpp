#include "app/media_keys_win32.h"

#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"

namespace hm {

void registerMediaKeys(HWND window) {
  // A held key repeats; without MOD_NOREPEAT a held Play/Pause would toggle on and off.
  for (const MediaKey& k : kMediaKeys) RegisterHotKey(window, k.hotkeyId, MOD_NOREPEAT, k.virtualKey);
}

void unregisterMediaKeys(HWND window) {
  for (const MediaKey& k : kMediaKeys) UnregisterHotKey(window, k.hotkeyId);
}

void runMediaAction(HWND window, MediaAction action) {
  switch (action) {
    case MediaAction::PlayPause: PostMessageW(window, WM_COMMAND, CMD_PAUSE, 0); break;
    case MediaAction::Next: requestNextTrack(); break;
    case MediaAction::Previous: PostMessageW(window, WM_COMMAND, CMD_PREVIOUS_TRACK, 0); break;
    case MediaAction::Stop:
      // At once rather than posted: two quick presses must not pause and resume.
      if (trackOpen && !paused) togglePause(window);
      break;
    case MediaAction::None: break;
  }
}

bool onMediaHotKey(HWND window, WPARAM wParam) {
  const MediaAction action = mediaActionForHotkey(int(wParam));
  if (action == MediaAction::None) return false;
  runMediaAction(window, action);
  return true;
}

LRESULT onAppCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  const MediaAction action = mediaActionForAppCommand(GET_APPCOMMAND_LPARAM(lParam));
  if (action == MediaAction::None) return DefWindowProcW(window, WM_APPCOMMAND, wParam, lParam);
  runMediaAction(window, action);
  return TRUE;
}

}  // namespace hm
