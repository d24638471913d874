// Tear-down on real Win32 objects: it releases only what set-up created and restores the volume.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/audio_warmup_win32.h"
#include "app/setup_win32.h"
#include "app/tray_win32.h"
#include "base/shell_win32.h"
#include "playback/playback_ports.h"
#include "volume/master_volume.h"
#include "win/mixer_check.h"

namespace {

TEST(TearDown, RestoresTheDefaultVolumeAndReleasesOnlyWhatExists) {
  uint16_t volume = 0;
  ASSERT_TRUE(hm::getMasterVolume(volume));
  const uint16_t before = volume;
  // A per-file volume or a preset changed the master volume during the run.
  hm::defaultVolume = 40000;
  hm::defaultVolumeRead = true;
  ASSERT_TRUE(hm::setMasterVolume(1234));
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Nothing else was set up: no menus, no tray icon, no timer.
  hm::playerTeardown(window);
  EXPECT_TRUE(wintest::mixerVolumeIs(40000));
  EXPECT_EQ(hm::mainMenu, nullptr);
  EXPECT_FALSE(hm::setupDone);
  // Twice is harmless too.
  hm::playerTeardown(window);
  DestroyWindow(window);
  hm::setMasterVolume(before);
}

TEST(TearDown, LeavesTheVolumeAloneWhenNoDefaultWasRead) {
  uint16_t volume = 0;
  ASSERT_TRUE(hm::getMasterVolume(volume));
  const uint16_t before = volume;
  // The mixer could not be read at set-up: defaultVolume is still its initial 0.
  hm::defaultVolume = 0;
  hm::defaultVolumeRead = false;
  ASSERT_TRUE(hm::setMasterVolume(23456));
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  hm::playerTeardown(window);
  EXPECT_TRUE(wintest::mixerVolumeIs(23456));
  DestroyWindow(window);
  hm::setMasterVolume(before);
}

// The audio worker's figures are properties of the main window: the tear-down removes them
// before the window is destroyed, as every property a program adds must be.
TEST(TearDown, TakesTheAudioWorkersPropertiesOffTheWindow) {
  hm::MixerPort* const mixer = hm::volumePorts().mixer;
  hm::MciPort* const mci = hm::playbackPorts().mci;
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND const savedMain = hm::mainWindow;
  hm::mainWindow = window;
  {
    const hm::AudioWarmup warmup;
    hm::audioKindsKnown();
    uint16_t volume = 0;
    ASSERT_TRUE(hm::getMasterVolume(volume));  // waits for the worker, which publishes
    ASSERT_NE(GetPropW(window, L"Harmonaut.AudioWarmupUs"), nullptr);
    ASSERT_NE(GetPropW(window, L"Harmonaut.AudioWaitUs"), nullptr);
    hm::defaultVolumeRead = false;
    hm::playerTeardown(window);
    EXPECT_EQ(GetPropW(window, L"Harmonaut.AudioWarmupUs"), nullptr);
    EXPECT_EQ(GetPropW(window, L"Harmonaut.AudioWaitUs"), nullptr);
  }
  hm::mainWindow = savedMain;
  DestroyWindow(window);
  hm::volumePorts().mixer = mixer;
  hm::playbackPorts().mci = mci;
}

}  // namespace
