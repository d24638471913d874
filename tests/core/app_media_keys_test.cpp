#include <gtest/gtest.h>

#include "app/media_keys.h"

namespace {

using hm::MediaAction;

TEST(MediaKeys, HotkeyIdsAndAppCommandsMeetTheSameActions) {
  struct Case {
    int hotkey;
    unsigned appCommand;
    unsigned virtualKey;
    MediaAction action;
  } cases[] = {
      {1100, 14, 0xB3, MediaAction::PlayPause},
      {1101, 11, 0xB0, MediaAction::Next},
      {1102, 12, 0xB1, MediaAction::Previous},
      {1103, 13, 0xB2, MediaAction::Stop},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hm::mediaActionForHotkey(c.hotkey), c.action) << c.hotkey;
    EXPECT_EQ(hm::mediaActionForAppCommand(c.appCommand), c.action) << c.appCommand;
    EXPECT_TRUE(hm::isMediaVirtualKey(c.virtualKey)) << c.virtualKey;
  }
  // The table registers each key once, under the id that leads back to its action.
  for (const hm::MediaKey& k : hm::kMediaKeys) {
    EXPECT_EQ(hm::mediaActionForHotkey(k.hotkeyId), k.action);
    EXPECT_NE(k.action, MediaAction::None);
  }
}

TEST(MediaKeys, EverythingElseIsNoMediaKey) {
  // The ten Win+Shift hotkeys (1000..1009), neighbours of the media ids, and other application
  // commands (volume, browser, 0) stay with their owners.
  for (int id : {0, 1000, 1002, 1006, 1008, 1009, 1099, 1104, -1})
    EXPECT_EQ(hm::mediaActionForHotkey(id), MediaAction::None) << id;
  for (unsigned command : {0u, 1u, 8u, 9u, 10u, 15u, 46u, 47u})
    EXPECT_EQ(hm::mediaActionForAppCommand(command), MediaAction::None) << command;
  for (unsigned key : {0xAFu, 0xB4u, 0x13u /* Pause */, 0x74u /* F5 */, 0x27u /* Right */})
    EXPECT_FALSE(hm::isMediaVirtualKey(key)) << key;
}

}  // namespace
