// volume.dat's line reader and field splitter on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "volume/file_volume.h"

// Each line read is split into its first three comma fields and turned into a percentage; a field
// longer than its line or a percentage outside 0 to 100 traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // fmemopen may refuse a size of zero.
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!f) return 0;
  std::string line, field;
  std::size_t total = 0;
  while (hm::readTextLine(f, line)) {
    total += line.size() + 1;
    if (total > size) __builtin_trap();
    for (int n = 0; n < 3; ++n) {
      if (hm::nthField(line, ',', n, field) && field.size() > line.size()) __builtin_trap();
    }
    const int p = hm::storedPercent(line);
    if (p < 0 || p > 100) __builtin_trap();
  }
  std::fclose(f);
  return 0;
}
