// The volume dialog's rules, apart from its window: while it is open the master volume follows
// its slider, whose position s (0 at the top .. 100 at the bottom) stands for 100 - s percent.
#pragma once

#include <cstdint>

#include "base/ports.h"
#include "volume/master_volume.h"

namespace hm {

// The dialog's controls as the rules see them. The slider keeps its position within its
// range, as a trackbar does.
struct VolumeDialogView {
  virtual ~VolumeDialogView() = default;
  virtual WindowHandle window() = 0;  // owns the message boxes of the dialog
  virtual void setSliderRange(int low, int high) = 0;
  virtual void setSliderPosition(int position) = 0;
  virtual int sliderPosition() = 0;
  virtual void setPercentText(int percent) = 0;
  virtual void setMuteChecked(bool checked) = 0;
  virtual bool muteChecked() = 0;
};

constexpr int kVolumeSliderLow = 0;
constexpr int kVolumeSliderHigh = 100;

// The slider position for a mixer value: 99 - percent, so that the presets come back where they
// were set (49151 is 74 % and goes to 25); 65535 gives -1, which the slider turns into 0.
constexpr int sliderPositionForVolume(uint16_t value) { return 99 - volumeToPercent(value); }
constexpr int percentAtSliderPosition(int position) { return 100 - position; }

// Slider and text from the mixer's volume. A mixer that cannot be read keeps the last value
// read, and shows 0 % when none was. True when the volume was read.
bool syncVolumeSlider(VolumeDialogView& view);
// WM_INITDIALOG without the timer: sync, and the mute box from the mixer (left unchecked when
// the mute state cannot be read).
void openVolumeDialog(VolumeDialogView& view);
// Every tick: the slider and the mute box go to the mixer, except right after a track start
// applied a stored volume, which the slider then takes over. Until a volume has been read
// from the mixer (or set by the user on the slider), a tick tries the read again and writes
// nothing.
void volumeDialogTick(VolumeDialogView& view);
// The user moved the slider (WM_VSCROLL): its volume is set at once.
void volumeDialogSliderMoved(VolumeDialogView& view);
// The buttons 1055..1063, 1088 and 1089 (ids of resources/ids.h); every other id does
// nothing. Returns true when the id was one of them.
bool volumeDialogCommand(VolumeDialogView& view, int id);

}  // namespace hm
