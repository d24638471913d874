// skin.cfg reader and the status-text composition on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "display/panel_layout.h"
#include "display/skin_description.h"

namespace {
bool cp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  hm::SkinDescription d = hm::parseSkinDescription(reinterpret_cast<const char*>(data), size);
  // The picture name stands in for a track's file name: the composed text must always fit.
  char out[hm::kStatusTextBytes];
  std::size_t n = hm::composeStatusText(d.fileName.c_str(), "IntroPlay", uint32_t(d.statusRect.left),
                                        uint32_t(d.statusRect.top), out, sizeof out, cp932Lead);
  if (n >= sizeof out || std::strlen(out) != n) __builtin_trap();
  return 0;
}
