// Decisions of the tray icon: what a click does, and the tip text the record can hold.
#pragma once

#include <cstddef>
#include <string>

#include "base/settings.h"

namespace hm {

constexpr unsigned kMouseLeftDown = 0x0201;  // WM_LBUTTONDOWN
constexpr unsigned kMouseRightUp = 0x0205;   // WM_RBUTTONUP
constexpr std::size_t kTrayTipBytes = 64;

// The action of a tray click with `mouseMessage`, or -1 when the click does nothing at all.
// When neither stored action shows the menu, the clicked button's action becomes ShowMenu for the
// rest of the run, so that the menu always stays reachable.
int trayClickAction(Settings& settings, unsigned mouseMessage);

// `text` cut to the 63 bytes the tip holds, never in the middle of a double-byte character
// (`isLeadByte` tells its lead bytes: CP932's in the program).
std::string cutTrayTip(const std::string& text, bool (*isLeadByte)(unsigned char));
// `text` cut to the 63 UTF-16 code units the wide record's tip holds, never between the two
// halves of a surrogate pair.
std::u16string cutTrayTipWide(const std::u16string& text);

}  // namespace hm
