// Soak: 2,000 consecutive track changes of a running player on a folder of short files, and its
// handle counts after the first ten changes and at the end.
//   soak_bench_win32.exe <Harmonaut.exe> <a short wav file> [changes]
// The folder holds four copies of the wav: each MCI device keeps handles of its own while a track
// is open, so counts are compared with the same kind of track open.
// Each change is the next-track request that command 200 posts, sent so that it has completed
// before the next one. Kernel handles are counted by duplicating every candidate handle value of
// the player, which works where GetProcessHandleCount is not implemented (Wine); GDI and USER
// objects come from GetGuiResources, which Wine does not implement (it reports 0). Memory: the
// private bytes the system reports (GetProcessMemoryInfo), and under Wine, whose figure there is
// not the private memory, the anonymous resident memory of the player's Linux process as well.
#include <windows.h>
#include <mmsystem.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/win_files.h"

namespace {

int kernelHandles(HANDLE process) {
  int count = 0;
  for (UINT_PTR value = 4; value < 65536; value += 4) {
    HANDLE copy = nullptr;
    if (DuplicateHandle(process, HANDLE(value), GetCurrentProcess(), &copy, 0, FALSE,
                        DUPLICATE_SAME_ACCESS)) {
      ++count;
      CloseHandle(copy);
    }
  }
  return count;
}

struct Counts {
  int kernel;
  DWORD gdi, user, reported;
  SIZE_T privateBytes;
  long anonKb;  // -1: no Linux process found
};

SIZE_T privateBytesOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters))
    return 0;
  return counters.PrivateUsage;
}

// RssAnon of the Linux process whose command line holds `commandPart`, read through Wine's
// drive Z:; -1 when there is none.
long linuxAnonKb(const std::string& commandPart) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &data);
  if (find == INVALID_HANDLE_VALUE) return -1;
  long kb = -1;
  do {
    std::string pid;
    for (const wchar_t* c = data.cFileName; *c; ++c) {
      if (*c < L'0' || *c > L'9') {
        pid.clear();
        break;
      }
      pid += char(*c);
    }
    if (pid.empty()) continue;
    std::string command = winfiles::readFile("Z:\\proc\\" + pid + "\\cmdline");
    for (char& c : command)
      if (c == '\0') c = ' ';
    if (command.find(commandPart) == std::string::npos) continue;
    const std::string status = winfiles::readFile("Z:\\proc\\" + pid + "\\status");
    const size_t at = status.find("RssAnon:");
    if (at != std::string::npos) kb = std::strtol(status.c_str() + at + 8, nullptr, 10);
    break;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return kb;
}

// Wine's own threads open and close handles of their own now and then; the lowest of a few
// samples is the count that stays.
Counts countsOf(HANDLE process, const std::string& commandPart) {
  Counts lowest{1 << 30, 0, 0, 0, 0, -1};
  for (int sample = 0; sample < 5; ++sample) {
    if (sample) Sleep(200);
    DWORD reported = 0;
    GetProcessHandleCount(process, &reported);
    const int kernel = kernelHandles(process);
    if (kernel < lowest.kernel)
      lowest = {kernel, GetGuiResources(process, GR_GDIOBJECTS),
                GetGuiResources(process, GR_USEROBJECTS), reported, privateBytesOf(process),
                linuxAnonKb(commandPart)};
  }
  return lowest;
}

HWND mainWindowOf(DWORD pid) {
  struct Find {
    DWORD pid;
    HWND found;
  } f{pid, nullptr};
  for (int i = 0; i < 2000 && !f.found; ++i) {
    EnumWindows(
        [](HWND w, LPARAM l) CALLBACK -> BOOL {
          auto* f = reinterpret_cast<Find*>(l);
          DWORD p = 0;
          GetWindowThreadProcessId(w, &p);
          char cls[64] = {};
          GetClassNameA(w, cls, sizeof cls);
          if (p == f->pid && lstrcmpA(cls, "Lumeharp Class") == 0) f->found = w;
          return f->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&f));
    if (!f.found) Sleep(10);
  }
  return f.found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s Harmonaut.exe short.wav [changes]\n", argv[0]);
    return 2;
  }
  const int changes = argc > 3 ? std::atoi(argv[3]) : 2000;
  const std::string program = winfiles::makeTempFolder("harmonaut-soak");
  const std::string music = program + "\\music";
  CreateDirectoryA(music.c_str(), nullptr);
  for (const char* name : {"One.wav", "Two.wav", "Three.wav", "Four.wav"})
    CopyFileA(argv[2], (music + "\\" + name).c_str(), FALSE);
  CopyFileA(argv[1], (program + "\\Harmonaut.exe").c_str(), FALSE);
  winfiles::writeFile(program + "\\directories.txt", music + "\r\n");

  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  std::string exe = program + "\\Harmonaut.exe";
  std::string commandLine = "\"" + exe + "\"";
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      program.c_str(), &si, &pi))
    return 1;
  HWND window = mainWindowOf(pi.dwProcessId);
  if (!window) return 1;
  Sleep(1000);
  LARGE_INTEGER frequency, t0, t1;
  QueryPerformanceFrequency(&frequency);
  // A pick that lands on a played row posts another request; those run between the sent ones
  // or pile up behind them. The placement file, deleted and then saved by a posted command 203,
  // tells when everything posted before it has run.
  const std::string marker = program + "\\winloc.dat";
  auto drain = [&] {
    for (int round = 0; round < 100; ++round) {
      DeleteFileA(marker.c_str());
      PostMessageA(window, WM_COMMAND, 203, 0);
      const DWORD start = GetTickCount();
      while (!winfiles::fileExists(marker) && GetTickCount() - start < 600000) Sleep(10);
      if (GetTickCount() - start < 300) return;
    }
  };
  const std::string folderName = program.substr(program.rfind('\\') + 1);
  int done = 0;
  // (changes, KB) every 100 changes, for the slope of the resident memory.
  std::vector<std::pair<double, double>> memory;
  // A request that comes while a track starts waits for that start, and only a few wait: each
  // change is asked for once the last one has run, so that every one is a start of its own.
  auto change = [&](int n) {
    for (int i = 0; i < n; ++i) {
      SendMessageA(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
      drain();
      if (++done % 100 == 0) {
        // The counts along the way tell a handle kept once from one kept per change.
        const Counts now = countsOf(pi.hProcess, folderName);
        std::printf("  %d changes: kernel handles %d, Linux anonymous resident memory %ld KB\n",
                    done, now.kernel, now.anonKb);
        if (now.anonKb >= 0) memory.emplace_back(done, double(now.anonKb));
        std::fflush(stdout);
      }
    }
  };
  change(10);
  const Counts early = countsOf(pi.hProcess, folderName);
  QueryPerformanceCounter(&t0);
  change(changes - 10);
  QueryPerformanceCounter(&t1);
  const Counts late = countsOf(pi.hProcess, folderName);
  char title[256] = {};
  SendMessageA(window, WM_GETTEXT, sizeof title, LPARAM(title));
  PostMessageA(window, WM_CLOSE, 0, 0);
  WaitForSingleObject(pi.hProcess, 30000);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  winfiles::removeTree(program);

  const double ms = double(t1.QuadPart - t0.QuadPart) * 1000.0 / frequency.QuadPart;
  std::printf("%d track changes, %.1f ms each; still playing: %s; exit code %lu\n", changes,
              ms / (changes - 10), title, code);
  std::printf("kernel handles (probed) after 10: %d, after %d: %d\n", early.kernel, changes,
              late.kernel);
  std::printf("GetProcessHandleCount after 10: %lu, after %d: %lu\n", early.reported, changes,
              late.reported);
  std::printf("GDI objects after 10: %lu, after %d: %lu; USER objects: %lu, %lu\n", early.gdi,
              changes, late.gdi, early.user, late.user);
  std::printf("private bytes after 10: %.0f KB, after %d: %.0f KB; Linux anonymous resident "
              "memory: %ld KB, %ld KB\n",
              double(early.privateBytes) / 1024, changes, double(late.privateBytes) / 1024,
              early.anonKb, late.anonKb);
  // The least-squares slope of the resident memory over the changes: a steady growth per
  // change shows apart from a step once (a cache filled) and from the noise of Wine's threads.
  if (memory.size() >= 3) {
    double n = double(memory.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : memory) {
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    std::printf("Linux anonymous resident memory: slope of a straight-line fit %.3f KB a change "
                "over %zu samples from %.0f to %.0f changes\n",
                slope, memory.size(), memory.front().first, memory.back().first);
  }
  // Wine's own threads move the kernel count by a handle or two either way; a leak only grows.
  const bool flat = late.kernel <= early.kernel && late.gdi <= early.gdi && late.user <= early.user;
  std::printf("%s\n", flat ? "flat: no count grew" : "GREW");
  return flat ? 0 : 1;
}
