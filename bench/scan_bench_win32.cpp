// Catalogue scan against a bare FindFirstFileW walk of the same generated tree, in one run.
// Prints the ratio of the two times and the process's peak working set after the scans.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/ports.h"
#include "catalogue/catalogue_win32.h"
#include "support/win_files.h"

namespace {

// The benchmark fills a temporary tree with empty files, then in each round walks it with the bare
// system functions and straight afterwards scans it with the catalogue. The scan reports through
// global state, which is reset before each round, and its message boxes go to a port that must be
// installed before the first scan. Medians and fastest rounds are compared at the end. Once made,
// the tree is removed on both ways out of main.
constexpr int kTopFolders = 100;
constexpr int kSubFolders = 9;  // 100 top folders with 9 subfolders each: 1,000 folders
constexpr int kFiles = 20000;
constexpr int kMatching = 2047;
constexpr int kRounds = 9;

// Answers OK at once and sends the text to stderr, so that no dialog can halt the run or count as
// scan time.
struct PrintingUi final : hm::UiPort {
  int messageBox(hm::WindowHandle, const std::string& text, const std::string&,
                 unsigned) override {
    std::fprintf(stderr, "message box: %s\n", text.c_str());
    return hm::kIdOk;
  }
};

// Each top folder is listed just before its own subfolders, so index 0 is artist0 and indexes 1 to
// 9 are its albums.
std::vector<std::string> makeTree(const std::string& root) {
  std::vector<std::string> folders;
  CreateDirectoryA(root.c_str(), nullptr);
  for (int t = 0; t < kTopFolders; ++t) {
    const std::string top = root + "\\artist" + std::to_string(t);
    CreateDirectoryA(top.c_str(), nullptr);
    folders.push_back(top);
    for (int s = 0; s < kSubFolders; ++s) {
      const std::string sub = top + "\\album" + std::to_string(s);
      CreateDirectoryA(sub.c_str(), nullptr);
      folders.push_back(sub);
    }
  }
  const char* others[] = {".txt", ".jpg", ".m3u", ".mpeg", ".ini"};
  const char* music[] = {".mp3", ".wav", ".wma", ".mid"};
  // A file matches when the rounded-down quotient steps up between i and i + 1. For i = 9 it goes
  // from 18423 / 20000 = 0 to 20470 / 20000 = 1, and i = 19 is the next match.
  for (int i = 0; i < kFiles; ++i) {
    // Spread the matching files evenly: exactly kMatching of them.
    const bool matches = (long(i) * kMatching) / kFiles != (long(i + 1) * kMatching) / kFiles;
    // The remainder deals the files out in turn, 20 to each of the 1,000 folders. File 9 becomes
    // artist0\album8\track9.wav, since 9 % 4 = 1.
    const std::string name = folders[i % folders.size()] + "\\track" + std::to_string(i) +
                             (matches ? music[i % 4] : others[i % 5]);
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  return folders;
}


// The physical baseline: every entry listed once by the system's own (wide) functions, folders
// entered, nothing else done.
int bareWalkWide(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  // A folder that cannot be listed counts as holding no files.
  if (find == INVALID_HANDLE_VALUE) return 0;
  int files = 0;
  do {
    // Without this skip the walk would enter the same folder again through "." and climb out of it
    // through "..".
    if (!std::wcscmp(data.cFileName, L".") || !std::wcscmp(data.cFileName, L"..")) continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      files += bareWalkWide(folder + L"\\" + data.cFileName);
    else
      ++files;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return files;
}

int bareWalk(const char* folder) { return bareWalkWide(winfiles::widen(folder)); }

double seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with nine
// values the result is the fifth smallest.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  PrintingUi ui;
  hm::ports().ui = &ui;

  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  char rootName[MAX_PATH];
  // The temporary path already ends in a backslash, and the process id keeps runs at the same time
  // apart.
  std::snprintf(rootName, sizeof rootName, "%sharmonaut-scan-bench-%lu", base,
                GetCurrentProcessId());
  const std::string root = rootName;
  std::printf("generating %d files in %d folders under %s\n", kFiles,
              kTopFolders * (kSubFolders + 1), root.c_str());
  makeTree(root);

  std::vector<double> walkTimes, scanTimes;
  int walked = 0;
  // The bound is inclusive: ten passes run and nine are kept.
  for (int round = 0; round <= kRounds; ++round) {  // round 0 warms the caches
    LARGE_INTEGER a, b, c;
    QueryPerformanceCounter(&a);
    walked = bareWalk(root.c_str());
    QueryPerformanceCounter(&b);
    // Both are globals that outlive a round; the track count printed at the end is therefore that
    // of the last round alone.
    hm::trackCount = 0;
    hm::limitWarned = false;
    const bool ok = hm::scanFolder(HWND(nullptr), root.c_str());
    QueryPerformanceCounter(&c);
    if (!ok) {
      std::printf("scan failed\n");
      winfiles::removeTree(root);
      return 1;
    }
    // The skip comes after the success check, so a failed scan ends the program even in the
    // warming round.
    if (round == 0) continue;
    walkTimes.push_back(seconds(a, b));
    scanTimes.push_back(seconds(b, c));
  }

  // The peak covers the whole life of the process, so making the tree and the bare walks count
  // too.
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);

  const double walk = median(walkTimes), scan = median(scanTimes);
  const double fastestWalk = *std::min_element(walkTimes.begin(), walkTimes.end());
  const double fastestScan = *std::min_element(scanTimes.begin(), scanTimes.end());
  std::printf("files walked: %d, tracks catalogued: %d\n", walked, hm::trackCount);
  std::printf("bare walk: %.1f ms, scan: %.1f ms (medians of %d rounds)\n", walk * 1000,
              scan * 1000, kRounds);
  std::printf("ratio scan / walk: %.2f of the medians, %.2f of the fastest rounds (goal: under 1.2)\n",
              scan / walk, fastestScan / fastestWalk);
  std::printf("peak working set: %.1f MiB\n", double(memory.PeakWorkingSetSize) / (1024 * 1024));

  winfiles::removeTree(root);
  return 0;
}
