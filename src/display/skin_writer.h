// skin.cfg as the skin dialog writes it: the picture name and the status rectangle as typed.
#pragma once

#include <string>

#include "display/panel_layout.h"

namespace hm {

// What the skin dialog's fields hold when OK is pressed.
struct SkinDialogFields {
  std::string fileName;
  bool statusRectAuto = false;
  std::string numbers[4];  // left, top, right, bottom, as typed
};

// The text written for one number field: exactly as typed, unless it holds a "," or a line break,
// which would move every later field of the file; then the decimal of its atoi value.
std::string skinNumberText(const std::string& typed);

// The whole of skin.cfg for `fields`: the byte 60, the name, LF, "1" or "0", LF, then each
// number text followed by ",". `rect` receives the atoi values of the four fields.
std::string composeSkinDescription(const SkinDialogFields& fields, PanelRect& rect);

// True when `newName` is another picture than `oldName`: they differ other than in the letter
// case of ASCII letters. The second byte of a double-byte character is compared as it is.
bool skinPictureChanged(const std::string& oldName, const std::string& newName,
                        LeadByteTest leadByte);

// Writes skin.cfg in the current directory through a temporary file. Only when the whole file
// was written are `statusRectAuto` and `statusRect` updated; on failure skin.cfg is unchanged.
bool saveSkinDescription(const SkinDialogFields& fields);

}  // namespace hm
