// The program's own texts are CP932 bytes, as its files are, whatever code page the system
// uses; the system is spoken to in UTF-16. This is the one place that converts between them.
#pragma once

#include <cstddef>
#include <string>

namespace hm {

// True for the first byte of a double-byte character of CP932.
bool isLeadByte932(unsigned char c);

// The start of the character after the one at `p` (a NUL stays where it is).
const char* nextChar932(const char* p);

// `text` of CP932 in UTF-16, as the system's wide functions take it.
std::u16string widen932(const std::string& text);

// `text` in CP932, with no best fit: a character CP932 lacks becomes '?', never a look-alike
// that could name another file. `whole`, when given, tells whether the text came through
// unchanged (it widens back to `text`).
std::string narrow932(const std::u16string& text, bool* whole = nullptr);

// Compares two CP932 texts as the Japanese locale does, ignoring case and the width of
// letters; true when they are equal.
bool equalIgnoringCaseAndWidth932(const char* a, std::size_t aBytes, const char* b,
                                  std::size_t bBytes);

// Equality of two CP932 names as the Japanese locale compares them, case counting.
bool sameText932(const char* a, const char* b);

// The same two comparisons of UTF-16 texts (names CP932 cannot hold).
bool equalIgnoringCaseAndWidthWide(const char16_t* a, std::size_t aUnits, const char16_t* b,
                                   std::size_t bUnits);
bool sameTextWide(const std::u16string& a, const std::u16string& b);

}  // namespace hm
