// Fuzzes the two settings codecs: the 84-byte record and the placement text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::Settings s;
  if (hm::decodeSettings(data, size, s) == hm::RecordCheck::Accepted) {
    // An accepted record re-encodes to its first 84 bytes, but for the two normalised flags.
    const std::string again = hm::encodeSettings(s);
    hm::Settings twice;
    if (hm::decodeSettings(again.data(), again.size(), twice) != hm::RecordCheck::Accepted) std::abort();
    if (hm::encodeSettings(twice) != again) std::abort();
    if (s.showWindowAtStart != 0 && s.showWindowAtStart != 1) std::abort();
  }
  const char* text = reinterpret_cast<const char*>(data);
  hm::Placement p = hm::parsePlacement(text, size);
  // The size is always right minus left, in wrapping arithmetic.
  const std::string formatted = hm::formatPlacement(p.left, p.top, int32_t(uint32_t(p.left) + uint32_t(p.width)),
                                                    int32_t(uint32_t(p.top) + uint32_t(p.height)));
  hm::Placement q = hm::parsePlacement(formatted.data(), formatted.size());
  if (q.left != p.left || q.top != p.top || q.width != p.width || q.height != p.height) std::abort();
  return 0;
}
