// Comparing the mixer's master volume with the value the player should have set.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "volume/master_volume.h"

namespace wintest {

// Passes when the master volume reads `expected`, give or take the one step that a mixer may lose
// (Wine's 32-bit one keeps the volume as a float and reads 40000 back as 39999). Wine's mixer
// can give the value before the last set for a moment after many tracks have come and gone, so
// the reading is repeated for up to a second before it counts.
inline ::testing::AssertionResult mixerVolumeIs(uint16_t expected) {
  uint16_t now = 0;
  const DWORD start = GetTickCount();
  for (;;) {
    if (!hm::getMasterVolume(now)) return ::testing::AssertionFailure() << "the mixer cannot be read";
    if (int(now) - int(expected) <= 1 && int(expected) - int(now) <= 1)
      return ::testing::AssertionSuccess();
    if (GetTickCount() - start >= 1000) break;
    Sleep(10);
  }
  return ::testing::AssertionFailure() << "the mixer reads " << now << ", not " << expected;
}

}  // namespace wintest
