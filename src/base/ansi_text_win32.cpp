#include <windows.h>

#include "base/ansi_text.h"

namespace hm {

bool isAnsiLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

}  // namespace hm
