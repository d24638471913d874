#include <windows.h>

#include "base/file_util.h"
#include "base/wide_win32.h"

namespace hm {

std::FILE* openFile(const char* name, const char* mode) {
  return _wfopen(wide(name).c_str(), wide(mode).c_str());
}

bool removeFile(const char* name) { return DeleteFileW(wide(name).c_str()) != 0; }

bool replaceFile(const char* from, const char* to) {
  return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool isFolder(const char* path) {
  const DWORD attributes = fileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool pathExists(const char* path) {
  if (fileAttributes(path) != INVALID_FILE_ATTRIBUTES) return true;
  // A file that the system itself holds open can refuse even its attributes; it is there.
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace hm
