// Comparing the mixer's master volume with the value the player should have set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "volume/master_volume.h"

namespace wintest {

// Passes when the master volume reads now as the mixer reads `expected` after being set to it.
// A mixer need not give back exactly what was set: Wine's 32-bit one keeps the volume as a float
// and reads 40000 back as 39999. The volume is read first; setting `expected` afterwards leaves
// the mixer where the player should have left it.
inline ::testing::AssertionResult mixerVolumeIs(uint16_t expected) {
  uint16_t now = 0, back = 0;
  if (!hm::getMasterVolume(now)) return ::testing::AssertionFailure() << "the mixer cannot be read";
  if (!hm::setMasterVolume(expected) || !hm::getMasterVolume(back))
    return ::testing::AssertionFailure() << "the mixer cannot be set to " << expected;
  if (now == back) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the mixer reads " << now << ", and " << back
                                       << " once set to " << expected;
}

}  // namespace wintest
