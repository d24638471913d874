// Fuzzes the reading of types.dat and the extension rule of the scan on arbitrary names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalogue/folder_list.h"
#include "catalogue/scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  int flags[hm::kMusicKinds];
  hm::parseExtensionFilter(bytes, flags);
  for (int k = 0; k < hm::kMusicKinds; ++k) {
    if (flags[k] < -128 || flags[k] > 127) std::abort();
    if (std::size_t(k) >= size && flags[k] != 1) std::abort();
  }
  const int kind = hm::musicKindOf(bytes.data(), bytes.size());
  if (kind < -1 || kind >= hm::kMusicKinds) std::abort();
  if (size < 3 && kind != -1) std::abort();
  return 0;
}
