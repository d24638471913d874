// Master volume commands of the main window and the volume dialog.
#pragma once

#include <windows.h>

#include <cstdint>

namespace hm {

bool setMasterVolume(uint32_t value);
bool getMasterVolume(uint16_t& value);
bool setMute(uint32_t on);
bool getMute(uint32_t& on);

// Commands 600..604 (presets) and 606 (mute).
void onVolumeCommand(HWND window, int id);

INT_PTR CALLBACK volumeDialogProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace hm
