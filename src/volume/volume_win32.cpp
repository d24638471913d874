// The winmm mixer: the speakers line of device 0.
#include "volume/volume_win32.h"

#include <mmsystem.h>

namespace hm {
namespace {

// The mixer of device 0, opened once and kept for the run. Wine numbers every mixer handle it
// gives out and stops answering for handles past its 512th open, so a mixer opened for each
// call stopped working after a minute of the volume dialog's ticks (each sets and reads the
// volume and the mute several times).
class KeptMixer {
 public:
  KeptMixer() = default;
  ~KeptMixer() { close(); }
  KeptMixer(const KeptMixer&) = delete;
  KeptMixer& operator=(const KeptMixer&) = delete;
  // The handle, opened on first use; null when the mixer cannot be opened.
  HMIXEROBJ object() {
    if (!open_) open_ = mixerOpen(&handle_, 0, 0, 0, 0) == MMSYSERR_NOERROR;
    return open_ ? reinterpret_cast<HMIXEROBJ>(handle_) : nullptr;
  }
  // A call on the kept handle failed: the next use opens the mixer anew (a device that went
  // away and came back gives a new handle).
  void close() {
    if (open_) mixerClose(handle_);
    open_ = false;
  }

 private:
  HMIXER handle_ = nullptr;
  bool open_ = false;
};

// The first control of `type` on the speakers line, in `control`.
bool findControl(HMIXEROBJ mixer, DWORD type, MIXERCONTROLW& control) {
  MIXERLINEW line = {};
  line.cbStruct = sizeof line;
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  if (mixerGetLineInfoW(mixer, &line,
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
  if (mixerGetLineControlsW(mixer, &controls,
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

bool setOn(HMIXEROBJ mixer, DWORD type, uint32_t value) {
  MIXERCONTROLW control = {};
  if (!mixer || !findControl(mixer, type, control)) return false;
  DWORD item = value;
  MIXERCONTROLDETAILS details = detailsFor(control, &item);
  return mixerSetControlDetails(mixer, &details,
                                MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) ==
         MMSYSERR_NOERROR;
}

bool getFrom(HMIXEROBJ mixer, DWORD type, uint32_t& value) {
  MIXERCONTROLW control = {};
  if (!mixer || !findControl(mixer, type, control)) return false;
  DWORD item = 0;
  MIXERCONTROLDETAILS details = detailsFor(control, &item);
  if (mixerGetControlDetailsW(mixer, &details,
                              MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
      MMSYSERR_NOERROR)
    return false;
  value = item;
  return true;
}

struct Win32Mixer final : MixerPort {
  // A call that fails on the kept handle is tried once more on a new one.
  bool setControl(Control which, uint32_t value) override {
    if (setOn(mixer_.object(), controlType(which), value)) return true;
    mixer_.close();
    return setOn(mixer_.object(), controlType(which), value);
  }
  bool getControl(Control which, uint32_t& value) override {
    if (getFrom(mixer_.object(), controlType(which), value)) return true;
    mixer_.close();
    return getFrom(mixer_.object(), controlType(which), value);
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

 private:
  KeptMixer mixer_;
};

}  // namespace

void installPlatformVolumePorts(VolumePorts& ports) {
  static Win32Mixer mixer;
  ports.mixer = &mixer;
}

}  // namespace hm
