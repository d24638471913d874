#include "volume/volume_dialog.h"

#include "resources/ids.h"
#include "volume/file_volume.h"

namespace hm {
namespace {

// Slider positions of the preset buttons 1055..1059.
constexpr int kPresetPositions[] = {0, 25, 50, 75, 100};

// The slider's value as a percentage.
int sliderPercent(VolumeDialogView& view) {
  return percentAtSliderPosition(view.sliderPosition());
}

// The slider stands for a volume that was read from the mixer, or that the user set on it:
// only then do the ticks write it. A slider that shows no such volume would write silence.
bool sliderKnown = false;

// A new slider position, applied at once as a slider movement would be.
void moveSliderAndApply(VolumeDialogView& view, int position) {
  view.setSliderPosition(position);
  volumeDialogSliderMoved(view);
}

}  // namespace

bool syncVolumeSlider(VolumeDialogView& view) {
  uint16_t value = 0;
  view.setSliderRange(kVolumeSliderLow, kVolumeSliderHigh);
  if (getMasterVolume(value)) {
    view.setSliderPosition(sliderPositionForVolume(value));
    view.setPercentText(volumeToPercent(value));
    sliderKnown = true;
    return true;
  }
  if (!sliderKnown) {
    // Nothing read means nothing known: show silence rather than a value from nowhere. A read
    // that fails later keeps the last value read.
    view.setSliderPosition(kVolumeSliderHigh);
    view.setPercentText(0);
  }
  return false;
}

void openVolumeDialog(VolumeDialogView& view) {
  sliderKnown = false;
  syncVolumeSlider(view);
  uint32_t on = 0;
  if (getMute(on) && on != 0) view.setMuteChecked(true);
}

void volumeDialogTick(VolumeDialogView& view) {
  if (!sliderKnown) {
    syncVolumeSlider(view);
    return;
  }
  if (currentFileVolume <= -1) {
    const int percent = sliderPercent(view);
    view.setPercentText(percent);
    setMasterVolume(uint32_t(percentToVolume(percent)));
    setMute(view.muteChecked() ? 1 : 0);
  } else if (syncVolumeSlider(view)) {
    // Until the stored volume has been read, the ticks write nothing over it.
    currentFileVolume = -1;
  }
}

void volumeDialogSliderMoved(VolumeDialogView& view) {
  sliderKnown = true;
  volumeDialogTick(view);
}

bool volumeDialogCommand(VolumeDialogView& view, int id) {
  switch (id) {
    case IDC_VOLUME_100: case IDC_VOLUME_75: case IDC_VOLUME_50: case IDC_VOLUME_25:
    case IDC_VOLUME_0:
      // The subtraction needs consecutive ids in the table's order; IDC_VOLUME_50, the third,
      // gives index 2.
      moveSliderAndApply(view, kPresetPositions[id - IDC_VOLUME_100]);
      return true;
    case IDC_VOLUME_MUTE:
      setMute(view.muteChecked() ? 1 : 0);
      return true;
    case IDC_VOLUME_USE_DEFAULT:
      moveSliderAndApply(view, sliderPositionForVolume(defaultVolume));
      return true;
    case IDC_VOLUME_SET_DEFAULT:
      // Position 25 means 75 %, stored as 75 * 65535 / 100 = 49151; the mixer is not touched here.
      defaultVolume = uint16_t(percentToVolume(sliderPercent(view)));
      defaultVolumeRead = true;
      return true;
    case IDC_VOLUME_STORE_FILE:
      setFileVolume(view.window(), sliderPercent(view));
      return true;
    case IDC_VOLUME_REMOVE_FILE:
      removeFileVolume(view.window());
      return true;
    default:
      return false;
  }
}

}  // namespace hm
