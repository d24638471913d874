#include "playback/playback_ports.h"

namespace hm {

// There is no MCI natively; tests install scripted ports.
void installPlatformPlaybackPorts(PlaybackPorts&) {}

}  // namespace hm
