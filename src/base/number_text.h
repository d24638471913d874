// Decimal conversions of the texts the player reads (skin.cfg fields, MCI answers, edit boxes).
#pragma once

#include <cstddef>
#include <cstdint>

namespace hm {

// Like atoi on [text, text + size): leading white space, an optional sign, then digits. Values
// beyond the range of int saturate instead of overflowing.
int decimalInt(const char* text, std::size_t size);
int decimalInt(const char* text);

// Leading white space, then digits only (no sign); 0 without a number; saturates at UINT32_MAX.
uint32_t decimalUnsigned(const char* text, std::size_t size);

}  // namespace hm
