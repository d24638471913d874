/*
 * Passes names to the system unchanged, and replaces a file whole by filling a new one beside the
 * target, renamed over it only after every write and the close succeed.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "base/file_util.h"

namespace hm {

std::FILE* openFile(const char* name, const char* mode) { return std::fopen(name, mode); }

bool removeFile(const char* name) { return std::remove(name) == 0; }

bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool writeFileThroughNewTemp(const char* target, const void* data, std::size_t size) {
  const std::string to = target;
  const std::size_t slash = to.find_last_of('/');
  // "/a/b.txt" gives "/a/", a bare name gives an empty folder; rename cannot cross file systems,
  // so the temporary file stays beside its target.
  const std::string folder = slash == std::string::npos ? std::string() : to.substr(0, slash + 1);
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  // A made-up name, created exclusively: a name that exists is passed over, never opened.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char tail[20];
    // The counter grows on each attempt, so a taken name is followed by a different one.
    std::snprintf(tail, sizeof tail, "~hm%08x.tmp",
                  unsigned(getpid()) * 2654435761u + unsigned(time(nullptr)) + ++counter * 40503u);
    temp = folder + tail;
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  bool ok = true;
  for (std::size_t left = size; ok && left > 0;) {
    // write may take fewer bytes than asked; the loop then goes on with the rest.
    const ssize_t n = write(fd, bytes, left);
    ok = n > 0;
    if (ok) {
      bytes += n;
      left -= std::size_t(n);
    }
  }
  // close stands first so that it runs even after a failed write.
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), target) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool isFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// stat follows links, so a link to nothing counts as absent.
bool pathExists(const char* path) {
  struct stat info;
  return stat(path, &info) == 0;
}

}  // namespace hm
