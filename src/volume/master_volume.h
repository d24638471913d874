// The system's master volume and mute, through the speakers line of the first mixer.
#pragma once

#include <cstdint>

#include "base/ports.h"

namespace hm {

// The speakers line's controls as the core sees them; the device is opened per call.
struct MixerPort {
  enum Control { kVolume, kMute };
  virtual ~MixerPort() = default;
  virtual bool setControl(Control control, uint32_t value) = 0;
  virtual bool getControl(Control control, uint32_t& value) = 0;
  // False where the volume and mute do not reach the streams of every device the process plays
  // through; the open track's device is then given the level itself (playback/device_volume.h).
  // Pure: a mixer standing in for another must pass its answer on.
  virtual bool reachesEveryStream() = 0;
};

struct VolumePorts {
  MixerPort* mixer = nullptr;
};
// The ports in use: the platform's own unless a test installed others.
VolumePorts& volumePorts();
void installPlatformVolumePorts(VolumePorts& ports);

// What the layers above hear of the master volume. The application plugs it in at start; left
// unset it does nothing.
struct VolumeListeners {
  void (*levelSet)() = nullptr;  // the volume or the mute has just been set
};
VolumeListeners& volumeListeners();

// The master volume that tear-down restores: the mixer's at set-up, or what the volume dialog
// made the default.
extern uint16_t defaultVolume;
// True once defaultVolume holds a value of the mixer or of the volume dialog's default button;
// tear-down restores only such a value.
extern bool defaultVolumeRead;

// Each returns false when any step fails and shows nothing.
bool setMasterVolume(uint32_t value);  // the low 16 bits
bool getMasterVolume(uint16_t& value); // untouched on failure
bool setMute(uint32_t on);
bool getMute(uint32_t& on);            // untouched on failure

constexpr int kVolumePresetFirst = 600;
constexpr int kVolumePresetLast = 604;
constexpr int kMuteCommand = 606;
// Commands 600..604 (presets) and 606 (mute on or off) of the main window.
void onVolumeCommand(WindowHandle window, int id);

// Percentages and mixer values, both truncating.
constexpr int32_t percentToVolume(int32_t percent) { return percent * 65535 / 100; }
constexpr int32_t volumeToPercent(int32_t value) { return value * 100 / 65535; }

}  // namespace hm
