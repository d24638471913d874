// The winmm mixer: the speakers line of device 0, opened and closed on every call.
#include "volume/volume_win32.h"

#include <mmsystem.h>

namespace hm {
namespace {

class OpenMixer {
 public:
  OpenMixer() { ok_ = mixerOpen(&handle_, 0, 0, 0, 0) == MMSYSERR_NOERROR; }
  ~OpenMixer() {
    if (ok_) mixerClose(handle_);
  }
  OpenMixer(const OpenMixer&) = delete;
  OpenMixer& operator=(const OpenMixer&) = delete;
  bool ok() const { return ok_; }
  HMIXEROBJ object() const { return reinterpret_cast<HMIXEROBJ>(handle_); }

 private:
  HMIXER handle_ = nullptr;
  bool ok_ = false;
};

// The first control of `type` on the speakers line, in `control`.
bool findControl(const OpenMixer& mixer, DWORD type, MIXERCONTROLW& control) {
  MIXERLINEW line = {};
  line.cbStruct = sizeof line;
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  if (mixerGetLineInfoW(mixer.object(), &line,
                        MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) !=
      MMSYSERR_NOERROR)
    return false;
  MIXERCONTROLW found = {};
  MIXERLINECONTROLSW controls = {};
  controls.cbStruct = sizeof controls;
  controls.dwLineID = line.dwLineID;
  controls.dwControlType = type;
  controls.cControls = 1;
  controls.cbmxctrl = sizeof found;
  controls.pamxctrl = &found;
  if (mixerGetLineControlsW(mixer.object(), &controls,
                            MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
      MMSYSERR_NOERROR)
    return false;
  control = found;
  return true;
}

// One channel, one 32-bit item: every channel of the line gets the same value.
MIXERCONTROLDETAILS detailsFor(const MIXERCONTROLW& control, DWORD* item) {
  MIXERCONTROLDETAILS details = {};
  details.cbStruct = sizeof details;
  details.dwControlID = control.dwControlID;
  details.cChannels = 1;
  details.cMultipleItems = 0;
  details.cbDetails = sizeof *item;
  details.paDetails = item;
  return details;
}

DWORD controlType(MixerPort::Control control) {
  return control == MixerPort::kVolume ? MIXERCONTROL_CONTROLTYPE_VOLUME
                                       : MIXERCONTROL_CONTROLTYPE_MUTE;
}

struct Win32Mixer final : MixerPort {
  bool setControl(Control which, uint32_t value) override {
    OpenMixer mixer;
    MIXERCONTROLW control = {};
    if (!mixer.ok() || !findControl(mixer, controlType(which), control)) return false;
    DWORD item = value;
    MIXERCONTROLDETAILS details = detailsFor(control, &item);
    return mixerSetControlDetails(mixer.object(), &details,
                                  MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) ==
           MMSYSERR_NOERROR;
  }
  bool getControl(Control which, uint32_t& value) override {
    OpenMixer mixer;
    MIXERCONTROLW control = {};
    if (!mixer.ok() || !findControl(mixer, controlType(which), control)) return false;
    DWORD item = 0;
    MIXERCONTROLDETAILS details = detailsFor(control, &item);
    if (mixerGetControlDetailsW(mixer.object(), &details,
                                MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
        MMSYSERR_NOERROR)
      return false;
    value = item;
    return true;
  }
  // On Windows the mixer's volume and mute are the process's audio session, which every stream
  // of the process follows. Wine's mixer is a session that its wave device alone plays in: the
  // DirectShow device (mp3, wma) opens each stream in a session of its own, which neither the
  // mixer nor the process's default session reaches.
  bool reachesEveryStream() override {
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return !wine;
  }
};

}  // namespace

void installPlatformVolumePorts(VolumePorts& ports) {
  static Win32Mixer mixer;
  ports.mixer = &mixer;
}

}  // namespace hm
