// The keyboard's media keys: what Play/Pause, Next Track, Previous Track and Stop do, whether
// they arrive as global hotkeys (the player runs in the background) or as WM_APPCOMMAND (its
// window has the focus).
#pragma once

#include "resources/ids.h"

namespace hm {

enum class MediaAction {
  None,
  PlayPause,  // pause or resume, like command 201
  Next,       // the next track, like command 200
  Previous,   // the previous track, like command 211
  Stop,       // pauses; never resumes, so a Stop key cannot start the music
};

// Virtual-key codes (VK_MEDIA_*) and application commands (APPCOMMAND_MEDIA_*) of the four keys.
constexpr unsigned kVkMediaNext = 0xB0;
constexpr unsigned kVkMediaPrevious = 0xB1;
constexpr unsigned kVkMediaStop = 0xB2;
constexpr unsigned kVkMediaPlayPause = 0xB3;
constexpr unsigned kAppCommandNext = 11;
constexpr unsigned kAppCommandPrevious = 12;
constexpr unsigned kAppCommandStop = 13;
constexpr unsigned kAppCommandPlayPause = 14;

struct MediaKey {
  int hotkeyId;
  unsigned virtualKey;
  MediaAction action;
};
// Registered in this order; tear-down unregisters in the same order.
inline constexpr MediaKey kMediaKeys[] = {
    {HOTKEY_MEDIA_PLAY_PAUSE, kVkMediaPlayPause, MediaAction::PlayPause},
    {HOTKEY_MEDIA_NEXT, kVkMediaNext, MediaAction::Next},
    {HOTKEY_MEDIA_PREVIOUS, kVkMediaPrevious, MediaAction::Previous},
    {HOTKEY_MEDIA_STOP, kVkMediaStop, MediaAction::Stop},
};

// None for ids that are not media keys (the ten Win+Shift hotkeys 1000..1009 among them).
MediaAction mediaActionForHotkey(int id);
// `command` is the application command of WM_APPCOMMAND (its lParam's high word without the
// device bits); None for every command the player does not take.
MediaAction mediaActionForAppCommand(unsigned command);
// True for the four media keys' virtual-key codes.
bool isMediaVirtualKey(unsigned virtualKey);

}  // namespace hm
