/*
 * Performs the file operations directly through the C library and POSIX, where rename replaces an
 * existing target by itself and names pass through unconverted.
 */
#include <sys/stat.h>

#include <cstdio>

#include "base/file_util.h"

namespace hm {

std::FILE* openFile(const char* name, const char* mode) { return std::fopen(name, mode); }

bool removeFile(const char* name) { return std::remove(name) == 0; }

bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool isFolder(const char* path) {
  struct stat info;
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool pathExists(const char* path) {
  struct stat info;
  return stat(path, &info) == 0;
}

}  // namespace hm
