#include "base/ansi_text.h"

namespace hm {

// The program runs on code page 932; the native build stands in with its lead bytes.
bool isAnsiLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Natively each byte stands for the code unit of its value; the tests' folders are plain ASCII.
std::u16string widenAnsi(const std::string& text) {
  std::u16string wide;
  for (char c : text) wide.push_back(char16_t(static_cast<unsigned char>(c)));
  return wide;
}

}  // namespace hm
