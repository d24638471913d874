/*
 * Builds the bytes of skin.cfg from the dialog's fields, stores them, and tells whether a picture
 * name has changed. saveSkinDescription gets the bytes and the parsed rectangle from one pass of
 * composeSkinDescription and publishes the flag and rectangle only after the write. skinFileName
 * is left to the caller.
 */
#include "display/skin_writer.h"

#include "base/file_util.h"
#include "base/number_text.h"
#include "display/skin_description.h"
#include "display/texts.h"

namespace hm {
namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string skinNumberText(const std::string& typed) {
  if (typed.find_first_of(",\r\n") == std::string::npos) return typed;
  return std::to_string(decimalInt(typed.c_str(), typed.size()));
}

std::string composeSkinDescription(const SkinDialogFields& fields, PanelRect& rect) {
  std::string bytes(1, char(60));
  bytes += fields.fileName;
  bytes += '\n';
  bytes += fields.statusRectAuto ? '1' : '0';
  bytes += '\n';
  int* edges[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  for (int i = 0; i < 4; ++i) {
    const std::string& typed = fields.numbers[i];
    *edges[i] = decimalInt(typed.c_str(), typed.size());
    // The file keeps the typed text while rect gets its number: an empty field adds just its
    // comma.
    bytes += skinNumberText(typed);
    bytes += ',';
  }
  return bytes;
}

bool skinPictureChanged(const std::string& oldName, const std::string& newName,
                        LeadByteTest leadByte) {
  // Equal byte counts let one index serve both names below.
  if (oldName.size() != newName.size()) return true;
  for (std::size_t i = 0; i < oldName.size(); ++i) {
    const char a = oldName[i], b = newName[i];
    // In CP932 a second byte can equal an ASCII letter: 83 41 and 83 61 are different characters,
    // which case folding would make equal.
    if (leadByte && leadByte(static_cast<unsigned char>(a))) {
      // A double-byte character is the same only when both of its bytes are; a lead byte cut
      // off at the end of the name stands alone.
      if (a != b) return true;
      if (i + 1 < oldName.size() && oldName[i + 1] != newName[i + 1]) return true;
      ++i;
      continue;
    }
    if (asciiLower(a) != asciiLower(b)) return true;
  }
  return false;
}

bool saveSkinDescription(const SkinDialogFields& fields) {
  // Filled locally, so a failed write leaves statusRect as it was.
  PanelRect rect;
  const std::string bytes = composeSkinDescription(fields, rect);
  if (!writeFileAtomically(texts::display::kSkinFile, texts::display::kSkinTempFile, bytes.data(), bytes.size()))
    return false;
  statusRectAuto = fields.statusRectAuto;
  statusRect = rect;
  return true;
}

}  // namespace hm
