// The real winmm mixer under Wine: the speakers line's volume and mute round-trip.
#include <gtest/gtest.h>

#include "volume/master_volume.h"

namespace {

// Saves the real mixer's volume and mute before each test and puts both back afterwards, since the
// tests change them through the setters and the volume commands.
class RealMixer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hm::getMasterVolume(saved_));
    ASSERT_TRUE(hm::getMute(savedMute_));
  }
  void TearDown() override {
    hm::setMasterVolume(saved_);
    hm::setMute(savedMute_);
  }
  uint16_t saved_ = 0;
  uint32_t savedMute_ = 0;
};

TEST_F(RealMixer, VolumeReadsBackWhatWasSet) {
  for (uint32_t value : {49151u, 32767u, 0u, 65535u}) {
    ASSERT_TRUE(hm::setMasterVolume(value));
    // Starts at 1, which is none of the values set, so a getter that writes nothing fails even for
    // 0.
    uint16_t read = 1;
    ASSERT_TRUE(hm::getMasterVolume(read));
    EXPECT_EQ(read, value);
  }
}

TEST_F(RealMixer, PresetsAndMuteCommand) {
  hm::onVolumeCommand(nullptr, 602);
  uint16_t read = 0;
  ASSERT_TRUE(hm::getMasterVolume(read));
  EXPECT_EQ(read, 32767);

  uint32_t before = 0, after = 0;
  ASSERT_TRUE(hm::getMute(before));
  hm::onVolumeCommand(nullptr, 606);
  ASSERT_TRUE(hm::getMute(after));
  // Command 606 flips the state it finds, so the check compares zero against nonzero and holds
  // from either start.
  EXPECT_EQ(after != 0, before == 0);
  hm::onVolumeCommand(nullptr, 606);
  ASSERT_TRUE(hm::getMute(after));
  EXPECT_EQ(after != 0, before != 0);
}

// The volume dialog sets and reads the volume and the mute several times a tick, every half
// second, all day: the mixer keeps answering after thousands of calls.
TEST_F(RealMixer, KeepsAnsweringAfterThousandsOfCalls) {
  for (int i = 0; i < 1500; ++i) {
    ASSERT_TRUE(hm::setMasterVolume(i % 2 ? 49151u : 16383u)) << "call " << i;
    uint32_t on = 1;
    ASSERT_TRUE(hm::getMute(on)) << "call " << i;
  }
  ASSERT_TRUE(hm::setMasterVolume(32767));
  uint16_t read = 0;
  ASSERT_TRUE(hm::getMasterVolume(read));
  EXPECT_EQ(read, 32767);
}

}  // namespace
