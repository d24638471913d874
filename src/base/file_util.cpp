#include "base/file_util.h"

#include <cstdio>

namespace hm {

WholeWrite writeWholeFile(const char* target, const char* tempName, const void* data,
                          std::size_t size) {
  std::FILE* f = std::fopen(tempName, "wb");
  if (!f) return WholeWrite::NotCreated;
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = replaceFile(tempName, target);
  if (!ok) std::remove(tempName);
  return ok ? WholeWrite::Written : WholeWrite::NotWritten;
}

bool writeFileAtomically(const char* target, const char* tempName, const void* data,
                         std::size_t size) {
  return writeWholeFile(target, tempName, data, size) == WholeWrite::Written;
}

bool readFileBytes(const char* name, std::string& bytes, std::size_t limit) {
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  bytes.clear();
  char buffer[4096];
  while (bytes.size() < limit) {
    std::size_t want = limit - bytes.size();
    if (want > sizeof buffer) want = sizeof buffer;
    std::size_t got = std::fread(buffer, 1, want, f);
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  std::fclose(f);
  return true;
}

bool fileExists(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace hm
