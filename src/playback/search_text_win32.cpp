// The search's comparison of wide names: the Japanese locale's, whatever the user's locale is.
#include <windows.h>

#include <climits>

#include "playback/search.h"

namespace hm {
namespace {

bool equalInJapanese(DWORD flags, const char16_t* a, std::size_t aUnits, const char16_t* b,
                     std::size_t bUnits) {
  static const LCID japanese =
      MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT);
  // CompareStringW takes int lengths and reads a negative one as "null-terminated", so a size past
  // INT_MAX must not reach the casts.
  if (aUnits > INT_MAX || bUnits > INT_MAX) return false;
  // A failed call returns 0, not CSTR_EQUAL, and so counts as unequal.
  return CompareStringW(japanese, flags, reinterpret_cast<const wchar_t*>(a), int(aUnits),
                        reinterpret_cast<const wchar_t*>(b), int(bUnits)) == CSTR_EQUAL;
}

}  // namespace

bool systemWideStretchEqual(const char16_t* stretch, std::size_t stretchUnits,
                            const std::u16string& pattern) {
  // With both flags a full-width "Ａ" equals a plain "a".
  return equalInJapanese(NORM_IGNORECASE | NORM_IGNOREWIDTH, stretch, stretchUnits,
                         pattern.data(), pattern.size());
}

bool systemWideNamesIdentical(const std::u16string& a, const std::u16string& b) {
  // Without flags case and width count, but the locale's rules still decide, not the code units.
  return equalInJapanese(0, a.data(), a.size(), b.data(), b.size());
}

}  // namespace hm
