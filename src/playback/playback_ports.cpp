#include "playback/playback_ports.h"

namespace hm {

PlaybackPorts& playbackPorts() {
  static PlaybackPorts instance = [] {
    PlaybackPorts p;
    installPlatformPlaybackPorts(p);
    return p;
  }();
  return instance;
}

}  // namespace hm
