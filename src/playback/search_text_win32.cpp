// The system's name comparisons for the search dialog, in the ANSI code page.
#include <windows.h>

#include <climits>

#include "playback/search.h"

namespace hm {

bool systemStretchEqual(const char* stretch, std::size_t stretchBytes, const char* pattern) {
  if (stretchBytes > INT_MAX) return false;
  return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE | NORM_IGNOREWIDTH, pattern, -1,
                        stretch, int(stretchBytes)) == CSTR_EQUAL;
}

bool systemNamesIdentical(const char* a, const char* b) { return lstrcmpA(a, b) == 0; }

}  // namespace hm
