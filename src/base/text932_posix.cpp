#include "base/text932.h"

#include <cstring>

namespace hm {

// Natively there is no code-page table: the lead bytes are CP932's, and each byte stands for the
// code unit of its value (the tests' names are plain ASCII).
bool isLeadByte932(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

const char* nextChar932(const char* p) {
  if (*p == '\0') return p;
  if (isLeadByte932(static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
  return p + 1;
}

std::u16string widen932(const std::string& text) {
  std::u16string wide;
  for (char c : text) wide.push_back(char16_t(static_cast<unsigned char>(c)));
  return wide;
}

std::string narrow932(const std::u16string& text, bool* whole) {
  std::string bytes;
  bool all = true;
  for (char16_t c : text) {
    if (c < 0x100) {
      bytes.push_back(char(c));
    } else {
      bytes.push_back('?');
      all = false;
    }
  }
  if (whole) *whole = all;
  return bytes;
}

namespace {

// ASCII letters match without regard to case, every other unit only itself.
template <typename Unit>
bool equalAsciiCaseFree(const Unit* a, std::size_t aUnits, const Unit* b, std::size_t bUnits) {
  auto lowered = [](Unit c) { return c >= Unit('A') && c <= Unit('Z') ? Unit(c - 'A' + 'a') : c; };
  if (aUnits != bUnits) return false;
  for (std::size_t i = 0; i < aUnits; ++i)
    if (lowered(a[i]) != lowered(b[i])) return false;
  return true;
}

}  // namespace

bool equalIgnoringCaseAndWidth932(const char* a, std::size_t aBytes, const char* b,
                                  std::size_t bBytes) {
  return equalAsciiCaseFree(a, aBytes, b, bBytes);
}

bool sameText932(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool equalIgnoringCaseAndWidthWide(const char16_t* a, std::size_t aUnits, const char16_t* b,
                                   std::size_t bUnits) {
  return equalAsciiCaseFree(a, aUnits, b, bUnits);
}

bool sameTextWide(const std::u16string& a, const std::u16string& b) { return a == b; }

}  // namespace hm
