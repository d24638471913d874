// Natively there is no code-page comparison: ASCII letters match without regard to case, every
// other byte only itself.
#include <cstring>

#include "playback/search.h"

namespace hm {
namespace {

char lowered(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool systemStretchEqual(const char* stretch, std::size_t stretchBytes, const char* pattern) {
  if (std::strlen(pattern) != stretchBytes) return false;
  for (std::size_t i = 0; i < stretchBytes; ++i)
    if (lowered(stretch[i]) != lowered(pattern[i])) return false;
  return true;
}

bool systemNamesIdentical(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace hm
