// skin.cfg as the skin dialog writes it, from arbitrary field texts: reading the file back always
// gives the name, the flag and the rectangle the dialog put in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/skin_description.h"
#include "display/skin_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Six texts separated by NUL bytes: the name, the flag, the four numbers.
  std::string parts[6];
  std::size_t k = 0;
  for (std::size_t i = 0; i < size && k < 6; ++i) {
    if (data[i] == 0) ++k;
    else parts[k] += char(data[i]);
  }
  hm::SkinDialogFields f;
  // A single-line edit box holds no line break, and a name ends at its NUL.
  for (char c : parts[0])
    if (c != '\n') f.fileName += c;
  f.statusRectAuto = !parts[1].empty();
  for (int i = 0; i < 4; ++i) f.numbers[i] = parts[2 + i];

  hm::PanelRect rect;
  const std::string bytes = hm::composeSkinDescription(f, rect);
  const hm::SkinDescription back = hm::parseSkinDescription(bytes.data(), bytes.size());
  if (back.fileName != f.fileName || back.statusRectAuto != f.statusRectAuto ||
      !(back.statusRect == rect))
    __builtin_trap();
  return 0;
}
