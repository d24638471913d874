/*
 * Converts between CP932 and UTF-16 with the system's own tables and compares texts by Japanese
 * rules. Both conversions first ask for the length, then size the string and convert into it; a
 * text that is empty, too long or refused by that first call comes back empty. The CP932
 * comparisons widen both sides and then share the UTF-16 comparison, so both kinds of text follow
 * the same rules.
 */
#include <windows.h>

#include <climits>

#include "base/text932.h"

namespace hm {

// The casts between char16_t and wchar_t pointers below rely on the two units having the same
// size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide texts are UTF-16 on Windows");

namespace {

constexpr UINT kCodePage = 932;

}  // namespace

bool isLeadByte932(unsigned char c) { return IsDBCSLeadByteEx(kCodePage, c) != FALSE; }

const char* nextChar932(const char* p) {
  if (*p == '\0') return p;
  // A lead byte before the end does not swallow the NUL.
  if (isLeadByte932(static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
  return p + 1;
}

std::u16string widen932(const std::string& text) {
  if (text.empty() || text.size() > INT_MAX) return std::u16string();
  // With an explicit length no terminator is counted: "A" and one double-byte character are 3
  // bytes and give n = 2.
  const int n = MultiByteToWideChar(kCodePage, 0, text.data(), int(text.size()), nullptr, 0);
  if (n <= 0) return std::u16string();
  std::u16string wide(std::size_t(n), u'\0');
  MultiByteToWideChar(kCodePage, 0, text.data(), int(text.size()),
                      reinterpret_cast<wchar_t*>(&wide[0]), n);
  return wide;
}

std::string narrow932(const std::u16string& text, bool* whole) {
  // Empty text counts as whole; each failure exit below sets this back to false.
  if (whole) *whole = true;
  if (text.empty()) return std::string();
  // One UTF-16 unit takes at most two bytes in CP932, so half of INT_MAX keeps the byte count
  // within int.
  if (text.size() > INT_MAX / 2) {
    if (whole) *whole = false;
    return std::string();
  }
  const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = int(text.size());
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0,
                                    nullptr, &lossy);
  if (n <= 0) {
    if (whole) *whole = false;
    return std::string();
  }
  std::string bytes(std::size_t(n), '\0');
  WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, length, &bytes[0], n, nullptr,
                      &lossy);
  // A character without a form of its own may still map to one that widens to another (a
  // look-alike the table keeps): only a text that widens back unchanged came through whole.
  if (whole) *whole = !lossy && widen932(bytes) == text;
  return bytes;
}

namespace {

// The program's comparisons are the Japanese locale's, whatever the user's locale is.
bool equalInJapanese(DWORD flags, const char16_t* a, std::size_t aUnits, const char16_t* b,
                     std::size_t bUnits) {
  static const LCID japanese =
      MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT);
  if (aUnits > INT_MAX || bUnits > INT_MAX) return false;
  // A failed comparison returns 0, which is not CSTR_EQUAL, so it counts as unequal.
  return CompareStringW(japanese, flags, reinterpret_cast<const wchar_t*>(a), int(aUnits),
                        reinterpret_cast<const wchar_t*>(b), int(bUnits)) == CSTR_EQUAL;
}

bool equalInJapanese(DWORD flags, const std::string& a, const std::string& b) {
  const std::u16string wa = widen932(a), wb = widen932(b);
  return equalInJapanese(flags, wa.data(), wa.size(), wb.data(), wb.size());
}

}  // namespace

bool equalIgnoringCaseAndWidth932(const char* a, std::size_t aBytes, const char* b,
                                  std::size_t bBytes) {
  return equalInJapanese(NORM_IGNORECASE | NORM_IGNOREWIDTH, std::string(a, aBytes),
                         std::string(b, bBytes));
}

// Without flags both case and width count. The pointers become std::string here, so each must be
// non-null and end in a NUL.
bool sameText932(const char* a, const char* b) { return equalInJapanese(0, a, b); }

bool equalIgnoringCaseAndWidthWide(const char16_t* a, std::size_t aUnits, const char16_t* b,
                                   std::size_t bUnits) {
  return equalInJapanese(NORM_IGNORECASE | NORM_IGNOREWIDTH, a, aUnits, b, bUnits);
}

bool sameTextWide(const std::u16string& a, const std::u16string& b) {
  return equalInJapanese(0, a.data(), a.size(), b.data(), b.size());
}

}  // namespace hm
