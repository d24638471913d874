#include "playback/search.h"

namespace hm {
namespace {

char16_t lowered(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

}  // namespace

// As the native stand-in of the CP932 comparison: ASCII letters without regard to case, every
// other code unit only itself.
bool systemWideStretchEqual(const char16_t* stretch, std::size_t stretchUnits,
                            const std::u16string& pattern) {
  if (stretchUnits != pattern.size()) return false;
  for (std::size_t i = 0; i < stretchUnits; ++i)
    if (lowered(stretch[i]) != lowered(pattern[i])) return false;
  return true;
}

bool systemWideNamesIdentical(const std::u16string& a, const std::u16string& b) { return a == b; }

}  // namespace hm
