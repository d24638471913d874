// The open track's own volume, where the mixer's volume and mute do not reach the streams of its
// device (under Wine those of the DirectShow device, which plays mp3 and wma): the device is
// given the level that the mixer reads, as its "setaudio" volume. Elsewhere this does nothing.
#pragma once

#include <cstdint>

namespace hm {

// A track has just been opened; its device starts at full volume.
void deviceOpened();
// The master volume or mute has just been set (VolumeListeners::levelSet).
void followMasterLevel();
// The device's volume, 0..1000, for a mixer volume and mute state.
int deviceLevel(uint16_t volume, uint32_t mute);

}  // namespace hm
