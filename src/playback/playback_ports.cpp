/*
 * Keeps one listener table and one port table, each built on its first request and shared by
 * reference.
 */
#include "playback/playback_ports.h"

namespace hm {

PlaybackListeners& playbackListeners() {
  static PlaybackListeners instance;
  return instance;
}

PlaybackPorts& playbackPorts() {
  static PlaybackPorts instance = [] {
    PlaybackPorts p;
    installPlatformPlaybackPorts(p);
    return p;
  }();
  return instance;
}

}  // namespace hm
