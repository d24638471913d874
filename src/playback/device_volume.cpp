#include "playback/device_volume.h"

#include <string>

#include "playback/playback_state.h"
#include "playback/track_start.h"
#include "volume/master_volume.h"

namespace hm {
namespace {

// What the open device was last given, so that the volume dialog's ticks, which set the same
// volume every half second, send nothing new.
int levelGiven = -1;
// The wave device takes no "setaudio"; its streams follow the mixer already.
bool takesNoLevel = false;

void giveLevel() {
  MixerPort* mixer = volumePorts().mixer;
  if (!mixer || mixer->reachesEveryStream() || takesNoLevel) return;
  uint16_t volume = 0;
  if (!getMasterVolume(volume)) return;
  uint32_t mute = 0;
  getMute(mute);  // a mixer without a mute control is never muted
  const int level = deviceLevel(volume, mute);
  if (level == levelGiven) return;
  if (sendMci("setaudio music volume to " + std::to_string(level)) != 0) {
    takesNoLevel = true;
    return;
  }
  levelGiven = level;
}

}  // namespace

int deviceLevel(uint16_t volume, uint32_t mute) {
  return mute != 0 ? 0 : (int(volume) * 1000 + 65535 / 2) / 65535;
}

void deviceOpened() {
  levelGiven = -1;
  takesNoLevel = false;
  giveLevel();
}

void followMasterLevel() {
  if (trackOpen) giveLevel();
}

}  // namespace hm
