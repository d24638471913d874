// Texts in the system's ANSI code page.
#pragma once

namespace hm {

// True for the first byte of a double-byte character of the ANSI code page.
bool isAnsiLeadByte(unsigned char c);

}  // namespace hm
