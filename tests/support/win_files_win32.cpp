/*
 * Moves whole byte strings and folders to and from disk, and builds a wav in memory. Where an
 * entry's name is wide, the folder's path is first widened from code page 932 and joined to it, so
 * the W functions receive names that the code page cannot hold. Failures show only in return
 * values or empty strings, and writeFile and removeTree report none.
 */
#include "support/win_files.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace winfiles {

std::string readFile(const std::string& path, bool* exists) {
  std::string bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // Set before the early return, so a caller can tell an empty file from one that did not open.
  if (exists) *exists = f != nullptr;
  if (!f) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

bool fileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string makeTempFolder(const std::string& prefix) {
  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  static unsigned counter = 0;
  for (;;) {
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%s%s-%lu-%u", base, prefix.c_str(), GetCurrentProcessId(),
                  ++counter);
    if (CreateDirectoryA(name, nullptr)) return name;
    // A taken name, perhaps left by an earlier process with the same id, moves on to the next
    // number; another error would repeat for ever, so it ends the loop with an empty string.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
  }
}

std::wstring widen(const std::string& ansi) {
  if (ansi.empty()) return std::wstring();
  // The explicit length leaves the terminator out of n: the two bytes 83 41 give n = 1.
  const int n = MultiByteToWideChar(932, 0, ansi.data(), int(ansi.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(932, 0, ansi.data(), int(ansi.size()), &wide[0], n);
  return wide;
}

bool writeFileWide(const std::string& folder, const std::wstring& name, const std::string& bytes) {
  HANDLE h = CreateFileW((widen(folder) + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == bytes.size();
}

bool makeFolderWide(const std::string& folder, const std::wstring& name) {
  return CreateDirectoryW((widen(folder) + L"\\" + name).c_str(), nullptr) != FALSE;
}

std::string shortNameOf(const std::string& folder, const std::wstring& name) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((widen(folder) + L"\\" + name).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return std::string();
  FindClose(find);
  char shortName[32] = {};
  WideCharToMultiByte(932, 0, data.cAlternateFileName, -1, shortName, sizeof shortName,
                      nullptr, nullptr);
  return shortName;
}

namespace {
// Wide throughout, so that entries whose names the code page cannot show go too.
void removeTreeWide(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      // Following "." would recurse into the same folder without end, and ".." would climb out of
      // the tree.
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTreeWide(child);
      } else {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}
}  // namespace

void removeTree(const std::string& path) { removeTreeWide(widen(path)); }

std::string silentWav(unsigned seconds) {
  const uint32_t rate = 8000, bytes = rate * seconds;
  // Writes the low byte first, as RIFF needs: word(8000, 4) gives 40 1F 00 00.
  auto word = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
  };
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36.
  std::string wav = "RIFF" + word(36 + bytes, 4) + "WAVE" + "fmt " + word(16, 4) + word(1, 2) +
                    word(1, 2) + word(rate, 4) + word(rate, 4) + word(1, 2) + word(8, 2) +
                    "data" + word(bytes, 4);
  // 8-bit PCM is unsigned, so silence is the midpoint 0x80, not 0.
  wav.append(bytes, char(0x80));
  return wav;
}

}  // namespace winfiles
