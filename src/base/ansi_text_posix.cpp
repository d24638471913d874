#include "base/ansi_text.h"

namespace hm {

// The program runs on code page 932; the native build stands in with its lead bytes.
bool isAnsiLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace hm
