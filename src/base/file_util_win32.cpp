#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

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

namespace {

// A new file "~hm" + eight hex digits + ".tmp" in `folder` (empty, or ended by its separator),
// created exclusively: a name that exists is passed over, never opened.
HANDLE createNewTemp(const std::wstring& folder, std::wstring& name) {
  static DWORD counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const DWORD tag = GetCurrentProcessId() * 2654435761u + GetTickCount() + ++counter * 40503u;
    wchar_t tail[20];
    swprintf(tail, 20, L"~hm%08lx.tmp", static_cast<unsigned long>(tag));
    name = folder + tail;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool holdForDeletion(HANDLE file, bool hold) {
  FILE_DISPOSITION_INFO info = {};
  info.DeleteFile = hold ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &info, sizeof info) != 0;
}

// Renames the open file over `to`, replacing it; the handle stays open.
bool renameOpenFile(HANDLE file, const std::wstring& to) {
  const std::size_t nameBytes = to.size() * sizeof(wchar_t);
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes, 0);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = DWORD(nameBytes);
  std::memcpy(info->FileName, to.data(), nameBytes);
  return SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(buffer.size())) != 0;
}

bool writeAll(HANDLE file, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const DWORD chunk = size > 0x10000000 ? 0x10000000 : DWORD(size);
    DWORD written = 0;
    if (!WriteFile(file, bytes, chunk, &written, nullptr) || written != chunk) return false;
    bytes += chunk;
    size -= chunk;
  }
  return FlushFileBuffers(file) != 0;
}

}  // namespace

bool writeFileThroughNewTemp(const char* target, const void* data, std::size_t size) {
  const std::wstring to = wide(target);
  const std::size_t slash = to.find_last_of(L"\\/");
  std::wstring temp;
  HANDLE file = createNewTemp(slash == std::wstring::npos ? std::wstring() : to.substr(0, slash + 1),
                              temp);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Until the rename the system deletes the file with its last handle, which a kill closes too.
  // The hold is let go only right before the rename, which goes by the open handle so that
  // nothing else stands between them.
  const bool held = holdForDeletion(file, true);
  bool ok = writeAll(file, data, size);
  if (ok && held) ok = holdForDeletion(file, false);
  const bool renamed = ok && renameOpenFile(file, to);
  CloseHandle(file);
  if (ok && !renamed)
    ok = MoveFileExW(temp.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  // Still held, the file went with its handle; otherwise it goes now.
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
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
