#include <windows.h>

#include <string>

#include "base/file_util.h"

namespace hm {

bool replaceFile(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool isFolder(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool pathExists(const char* path) {
  const int units = MultiByteToWideChar(932, 0, path, -1, nullptr, 0);
  if (units <= 0) return false;
  std::wstring wide(std::size_t(units), L'\0');
  MultiByteToWideChar(932, 0, path, -1, &wide[0], units);
  if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // A file that the system itself holds open can refuse even its attributes; it is there.
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace hm
