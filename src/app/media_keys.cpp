/*
 * Maps hotkey ids and application commands to one set of media actions by lookup alone, so both
 * routes end in the same action.
 */
#include "app/media_keys.h"

namespace hm {

MediaAction mediaActionForHotkey(int id) {
  for (const MediaKey& k : kMediaKeys)
    if (k.hotkeyId == id) return k.action;
  return MediaAction::None;
}

MediaAction mediaActionForAppCommand(unsigned command) {
  // None makes the caller pass the message on: 14 gives PlayPause, 15 gives None.
  switch (command) {
    case kAppCommandPlayPause: return MediaAction::PlayPause;
    case kAppCommandNext: return MediaAction::Next;
    case kAppCommandPrevious: return MediaAction::Previous;
    case kAppCommandStop: return MediaAction::Stop;
    default: return MediaAction::None;
  }
}

bool isMediaVirtualKey(unsigned virtualKey) {
  for (const MediaKey& k : kMediaKeys)
    if (k.virtualKey == virtualKey) return true;
  return false;
}

}  // namespace hm
