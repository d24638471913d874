/*
 * Reads or sets the volume through the Windows mixer API, opening the device and looking up the
 * control anew on each call, so no handle or id is kept between calls.
 */
#include "e2e/mixer.h"

#include <windows.h>
#include <mmsystem.h>

namespace e2e {
namespace {

// The line comes first because its id is needed to ask for its volume control. The answer is
// written into `control` through `pamxctrl`; false means that either query failed.
bool volumeControl(HMIXER mixer, MIXERCONTROLA& control) {
  MIXERLINEA line = {};
  line.cbStruct = sizeof line;
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  if (mixerGetLineInfoA(HMIXEROBJ(mixer), &line, MIXER_GETLINEINFOF_COMPONENTTYPE) != 0)
    return false;
  MIXERLINECONTROLSA controls = {};
  controls.cbStruct = sizeof controls;
  controls.dwLineID = line.dwLineID;
  controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  controls.cControls = 1;
  controls.cbmxctrl = sizeof control;
  controls.pamxctrl = &control;
  return mixerGetLineControlsA(HMIXEROBJ(mixer), &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE) == 0;
}

// `value` is input when writing and output when reading; a failed read leaves it unchanged.
bool access(uint32_t& value, bool write) {
  HMIXER mixer = nullptr;
  if (mixerOpen(&mixer, 0, 0, 0, 0) != 0) return false;
  MIXERCONTROLA control = {};
  bool ok = volumeControl(mixer, control);
  if (ok) {
    MIXERCONTROLDETAILS_UNSIGNED item = {};
    item.dwValue = value;
    MIXERCONTROLDETAILS details = {};
    details.cbStruct = sizeof details;
    details.dwControlID = control.dwControlID;
    // One channel makes the mixer treat the line's channels as one, so a write sets them all
    // alike.
    details.cChannels = 1;
    details.cbDetails = sizeof item;
    details.paDetails = &item;
    if (write) {
      ok = mixerSetControlDetails(HMIXEROBJ(mixer), &details, MIXER_SETCONTROLDETAILSF_VALUE) == 0;
    } else {
      ok = mixerGetControlDetailsA(HMIXEROBJ(mixer), &details, MIXER_GETCONTROLDETAILSF_VALUE) == 0;
      if (ok) value = item.dwValue;
    }
  }
  mixerClose(mixer);
  return ok;
}

}  // namespace

bool readMasterVolume(uint32_t& value) { return access(value, false); }
bool writeMasterVolume(uint32_t value) { return access(value, true); }

}  // namespace e2e
