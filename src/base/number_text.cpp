/*
 * Turns leading decimal digits into integers by accumulating in 64 bits and clamping after each
 * digit, so that no length of input can overflow.
 */
#include "base/number_text.h"

#include <climits>
#include <cstring>

namespace hm {
namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int decimalInt(const char* text, std::size_t size) {
  std::size_t i = 0;
  while (i < size && isSpace(text[i])) ++i;
  bool negative = false;
  // One sign at most is taken: "-" alone and "+-5" both give 0, because the digit loop then finds
  // nothing.
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate the magnitude with one step of head-room past INT_MAX, then stop growing.
  const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
  long long value = 0;
  for (; i < size && isDigit(text[i]); ++i) {
    // From a clamped value the next step reaches at most ten times the limit plus nine, which 64
    // bits hold; 99999999999 ends at 2147483647.
    value = value * 10 + (text[i] - '0');
    if (value > limit) value = limit;
  }
  return int(negative ? -value : value);
}

int decimalInt(const char* text) { return decimalInt(text, std::strlen(text)); }

uint32_t decimalUnsigned(const char* text, std::size_t size) {
  std::size_t i = 0;
  while (i < size && text[i] != '\0' && isSpace(text[i])) ++i;
  uint64_t value = 0;
  for (; i < size && isDigit(text[i]); ++i) {
    value = value * 10 + uint64_t(text[i] - '0');
    if (value > UINT32_MAX) value = UINT32_MAX;
  }
  return uint32_t(value);
}

}  // namespace hm
