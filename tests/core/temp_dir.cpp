/*
 * Gives a test a private current folder and whole-file helpers for it. The constructor enters a
 * fresh folder and the destructor returns and deletes it; since the current folder belongs to the
 * process, such objects must be nested, not overlapped.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

TempCurrentDir::TempCurrentDir() {
  char buffer[4096];
  previous_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
  char pattern[] = "/tmp/harmonaut-core-XXXXXX";
  path_ = mkdtemp(pattern);
  if (chdir(path_.c_str()) != 0) std::abort();
}

TempCurrentDir::~TempCurrentDir() {
  // Leaves the folder before deleting it; a failed deletion is ignored.
  if (chdir(previous_.c_str()) != 0) std::abort();
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Missing and empty files both return "", so only exists tells them apart.
std::string readAll(const std::string& name, bool* exists) {
  std::string bytes;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (exists) *exists = f != nullptr;
  if (!f) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

void writeAll(const std::string& name, const std::string& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace testsupport
