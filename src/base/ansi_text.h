// Texts in the system's ANSI code page.
#pragma once

#include <string>

namespace hm {

// True for the first byte of a double-byte character of the ANSI code page.
bool isAnsiLeadByte(unsigned char c);

// `text` of the ANSI code page in UTF-16, as the system's wide functions take it.
std::u16string widenAnsi(const std::string& text);

}  // namespace hm
