/*
 * Passes volume and mute requests to the installed mixer and calls the listener after a successful
 * set. Both setters go through levelSet, so an absent or failing mixer gives false and no
 * notification; reads never notify. Ports and listeners are function-local statics, built on first
 * use, so callers need no set-up step.
 */
#include "volume/master_volume.h"

#include "base/texts.h"
#include "volume/texts.h"

namespace hm {

uint16_t defaultVolume = 0;
bool defaultVolumeRead = false;

namespace {

// Indexed by id - kVolumePresetFirst, so the order follows the command ids: 602 picks index 2,
// 0x7FFF.
constexpr uint32_t kPresetValues[] = {0xFFFF, 0xBFFF, 0x7FFF, 0x3FFF, 0};

MixerPort* mixer() { return volumePorts().mixer; }

bool levelSet(bool set) {
  if (set && volumeListeners().levelSet) volumeListeners().levelSet();
  return set;
}

}  // namespace

VolumePorts& volumePorts() {
  static VolumePorts instance = [] {
    VolumePorts p;
    installPlatformVolumePorts(p);
    return p;
  }();
  return instance;
}

VolumeListeners& volumeListeners() {
  static VolumeListeners instance;
  return instance;
}

bool setMasterVolume(uint32_t value) {
  // The mask wraps rather than clamps: 0x10000 would set 0, not full volume.
  return levelSet(mixer() && mixer()->setControl(MixerPort::kVolume, value & 0xFFFF));
}

bool getMasterVolume(uint16_t& value) {
  uint32_t item = 0;
  if (!mixer() || !mixer()->getControl(MixerPort::kVolume, item)) return false;
  value = uint16_t(item & 0xFFFF);
  return true;
}

bool setMute(uint32_t on) {
  return levelSet(mixer() && mixer()->setControl(MixerPort::kMute, on));
}

bool getMute(uint32_t& on) {
  uint32_t item = 0;
  if (!mixer() || !mixer()->getControl(MixerPort::kMute, item)) return false;
  on = item;
  return true;
}

void onVolumeCommand(WindowHandle window, int id) {
  if (id >= kVolumePresetFirst && id <= kVolumePresetLast) {
    if (!setMasterVolume(kPresetValues[id - kVolumePresetFirst]))
      ports().ui->messageBox(window, texts::vol::kVolumeNotChanged, texts::kCaptionError,
                             kMbOk | kMbIconError);
  } else if (id == kMuteCommand) {
    // Without a readable state there is nothing to invert; switching blindly could mute a
    // player that the user cannot unmute from the same menu.
    uint32_t on = 0;
    // Any non-zero state counts as muted and is switched to 0.
    if (getMute(on)) setMute(on == 0 ? 1 : 0);
  }
}

}  // namespace hm
