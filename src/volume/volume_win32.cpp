#include "volume/volume_win32.h"

namespace hm {

// Placeholders until the mixer lands.
bool setMasterVolume(uint32_t) { return false; }
bool getMasterVolume(uint16_t&) { return false; }
bool setMute(uint32_t) { return false; }
bool getMute(uint32_t&) { return false; }
void onVolumeCommand(HWND, int) {}
INT_PTR CALLBACK volumeDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace hm
