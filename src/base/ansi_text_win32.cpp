/*
 * Answers lead-byte questions and widens texts with the system's ANSI code page, giving an empty
 * string when the conversion fails.
 */
#include <windows.h>

#include "base/ansi_text.h"

namespace hm {

// The cast in widenAnsi relies on this.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide texts are UTF-16 on Windows");

bool isAnsiLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

std::u16string widenAnsi(const std::string& text) {
  if (text.empty()) return std::u16string();
  // This call only measures; n counts no closing null because the length is passed explicitly.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  if (n <= 0) return std::u16string();
  std::u16string wide(std::size_t(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()),
                      reinterpret_cast<wchar_t*>(&wide[0]), n);
  return wide;
}

}  // namespace hm
