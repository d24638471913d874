#include <cstdio>

#include "base/file_util.h"

namespace hm {

bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

}  // namespace hm
