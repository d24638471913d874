/*
 * Turns a tray mouse message into an action code, changing the settings when neither button would
 * show the menu, and shortens tip texts without splitting a character.
 */
#include "app/tray.h"

namespace hm {

int trayClickAction(Settings& s, unsigned mouseMessage) {
  int32_t* action = nullptr;
  if (mouseMessage == kMouseLeftDown)
    action = &s.trayLeftClickAction;
  else if (mouseMessage == kMouseRightUp)
    action = &s.trayRightClickAction;
  else
    return -1;
  // Tested before kTrayNone, so even a button set to do nothing gets the menu when no button has
  // it.
  if (s.trayLeftClickAction != kTrayShowMenu && s.trayRightClickAction != kTrayShowMenu)
    *action = kTrayShowMenu;
  else if (*action == kTrayNone)
    return -1;
  return *action;
}

std::string cutTrayTip(const std::string& text, bool (*isLeadByte)(unsigned char)) {
  const std::size_t limit = kTrayTipBytes - 1;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t step =
        (isLeadByte && isLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size())
            ? 2
            : 1;
    // With 62 bytes kept, a double-byte character would make 64, so it is dropped whole.
    if (end + step > limit) break;
    end += step;
  }
  return text.substr(0, end);
}

std::u16string cutTrayTipWide(const std::u16string& text) {
  std::size_t end = text.size() < kTrayTipBytes - 1 ? text.size() : kTrayTipBytes - 1;
  // A high surrogate as the 63rd unit would lose its partner, so the tip then ends at 62 units.
  if (end < text.size() && end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
  return text.substr(0, end);
}

}  // namespace hm
