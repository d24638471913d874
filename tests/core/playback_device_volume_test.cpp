// The open track's own volume, for a mixer that misses the streams of some devices (under Wine
// those of the DirectShow device, which plays mp3 and wma): the device gets the level that the
// mixer reads, when the track opens and whenever the volume or the mute is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/playback_fixture.h"
#include "playback/device_volume.h"
#include "volume/master_volume.h"

namespace {

using Commands = std::vector<std::string>;

TEST(DeviceLevel, IsTheMixersVolumeInThousandthsAndZeroWhileMuted) {
  struct Case {
    uint16_t volume;
    uint32_t mute;
    int level;
  } cases[] = {{65535, 0, 1000}, {49151, 0, 750}, {32767, 0, 500}, {16383, 0, 250},
               {19660, 0, 300}, {655, 0, 10},     {0, 0, 0},       {65535, 1, 0},
               {16383, 7, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(hm::deviceLevel(c.volume, c.mute), c.level) << c.volume << "," << c.mute;
}

class DeviceVolumeTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    mixer.everyStream = false;
    mixer.volume = 65535;
    music = folder("Music");
  }
  // The level commands sent since the last clear, in order.
  Commands levels() const {
    Commands out;
    for (const std::string& c : mci.commands())
      if (c.rfind("setaudio ", 0) == 0) out.push_back(c);
    return out;
  }
  std::string music;
};

TEST_F(DeviceVolumeTest, ATrackOpensAtTheMixersLevelBeforeItPlays) {
  struct Case {
    const char* file;
    uint32_t volume, mute;
    const char* level;
  } cases[] = {{"a.mp3", 65535, 0, "setaudio music volume to 1000"},
               {"b.wma", 16383, 0, "setaudio music volume to 250"},
               {"c.mp3", 32767, 1, "setaudio music volume to 0"}};
  for (const Case& c : cases) {
    mixer.volume = c.volume;
    mixer.mute = c.mute;
    mci.sent.clear();
    addTrack(music, c.file);
    ASSERT_TRUE(start(hm::trackCount - 1));
    const Commands sent = mci.commands();
    std::size_t length = 0;
    while (length < sent.size() && sent[length] != "status music length wait") ++length;
    ASSERT_EQ(sent.size(), length + 3) << c.file;
    EXPECT_EQ(sent[length + 1], c.level);
    EXPECT_EQ(sent[length + 2], "play music notify");
  }
}

TEST_F(DeviceVolumeTest, ThePresetsTheMuteAndAStoredVolumeReachThePlayingTrack) {
  testsupport::writeAll("volume.dat", music + "\\x.mp3,30\n");
  addTrack(music, "x.mp3");
  addTrack(music, "y.wma");
  start(0);
  // The stored volume is applied after the play: the device follows it at once.
  EXPECT_EQ(levels(), (Commands{"setaudio music volume to 1000", "setaudio music volume to 300"}));
  mci.sent.clear();
  start(1);  // no stored volume: the new device opens where the last one stood
  hm::onVolumeCommand(fakes::kMainWindow, 603);
  hm::onVolumeCommand(fakes::kMainWindow, 606);
  hm::onVolumeCommand(fakes::kMainWindow, 606);
  hm::onVolumeCommand(fakes::kMainWindow, 600);
  EXPECT_EQ(levels(), (Commands{"setaudio music volume to 300", "setaudio music volume to 250",
                                "setaudio music volume to 0", "setaudio music volume to 250",
                                "setaudio music volume to 1000"}));
  // The volume dialog sets the same volume and mute every half second: nothing new is sent.
  mci.sent.clear();
  for (int i = 0; i < 3; ++i) {
    hm::setMasterVolume(65535);
    hm::setMute(0);
  }
  EXPECT_TRUE(mci.sent.empty());
}

TEST_F(DeviceVolumeTest, ADeviceThatTakesNoLevelIsNotAskedAgainUntilTheNextTrack) {
  // Wine's wave device answers "setaudio" with "unrecognised command"; its streams follow the
  // mixer already.
  mci.errors["setaudio music volume to 1000"] = 261;
  addTrack(music, "a.wav");
  addTrack(music, "b.mp3");
  start(0);
  hm::onVolumeCommand(fakes::kMainWindow, 603);
  hm::onVolumeCommand(fakes::kMainWindow, 606);
  EXPECT_EQ(levels(), (Commands{"setaudio music volume to 1000"}));
  mci.sent.clear();
  start(1);
  EXPECT_EQ(levels(), (Commands{"setaudio music volume to 0"}));
}

TEST_F(DeviceVolumeTest, NothingIsSentWhereTheMixerReachesEveryStreamOrNoTrackIsOpen) {
  struct Case {
    bool everyStream;
    bool open;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    reset();
    mixer.everyStream = c.everyStream;
    addTrack(folder("Music"), "a.mp3");
    if (c.open) start(0);
    hm::onVolumeCommand(fakes::kMainWindow, 602);
    hm::onVolumeCommand(fakes::kMainWindow, 606);
    hm::setMasterVolume(1234);
    EXPECT_TRUE(levels().empty()) << c.everyStream << c.open;
    EXPECT_EQ(mixer.volume, 1234u);
    EXPECT_EQ(mixer.mute, 1u);
  }
}

TEST_F(DeviceVolumeTest, AMixerThatCannotBeReadLeavesTheDeviceAsItIs) {
  mixer.hasVolume = false;
  addTrack(music, "a.mp3");
  start(0);
  hm::onVolumeCommand(fakes::kMainWindow, 606);
  EXPECT_TRUE(levels().empty());
  // Without a mute control the device follows the volume alone.
  reset();
  mixer.everyStream = false;
  mixer.hasMute = false;
  mixer.volume = 32767;
  addTrack(folder("Music"), "a.mp3");
  start(0);
  hm::onVolumeCommand(fakes::kMainWindow, 603);
  EXPECT_EQ(levels(), (Commands{"setaudio music volume to 500", "setaudio music volume to 250"}));
}

}  // namespace
