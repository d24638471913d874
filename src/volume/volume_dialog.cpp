/*
 * Keeps slider, percentage text and mixer in step, in a direction chosen by currentFileVolume. At
 * -1 or below, a tick pushes the slider and mute box to the mixer. Otherwise the tick pulls the
 * mixer's volume into the slider and resets the variable to -1, so the next one pushes again.
 */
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

// A new slider position, applied at once as a slider movement would be.
void moveSliderAndApply(VolumeDialogView& view, int position) {
  view.setSliderPosition(position);
  volumeDialogTick(view);
}

}  // namespace

void syncVolumeSlider(VolumeDialogView& view) {
  // Nothing read means nothing known: show silence rather than a value from nowhere.
  int position = kVolumeSliderHigh;
  int percent = 0;
  uint16_t value = 0;
  if (getMasterVolume(value)) {
    // For 32767 the percentage truncates to 49: the text shows 49, while the slider goes to 99 -
    // 49 = 50.
    position = sliderPositionForVolume(value);
    percent = volumeToPercent(value);
  }
  // The range goes first because the slider holds any position within it.
  view.setSliderRange(kVolumeSliderLow, kVolumeSliderHigh);
  view.setSliderPosition(position);
  view.setPercentText(percent);
}

void openVolumeDialog(VolumeDialogView& view) {
  syncVolumeSlider(view);
  uint32_t on = 0;
  if (getMute(on) && on != 0) view.setMuteChecked(true);
}

void volumeDialogTick(VolumeDialogView& view) {
  if (currentFileVolume <= -1) {
    const int percent = sliderPercent(view);
    view.setPercentText(percent);
    setMasterVolume(uint32_t(percentToVolume(percent)));
    setMute(view.muteChecked() ? 1 : 0);
  } else {
    syncVolumeSlider(view);
    currentFileVolume = -1;
  }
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
