// Start-up and idle cost of the player: the time from process start to the first playing track on
// a full catalogue of 2,047 tracks, and the CPU time the player uses over a minute of playback with
// its window hidden, as a share of one core.
//   player_bench_win32.exe <Harmonaut.exe> <a short music file> [seconds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/win_files.h"

#include "base/settings.h"

namespace {

struct FindMain {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK findMain(HWND window, LPARAM lParam) {
  auto* f = reinterpret_cast<FindMain*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char cls[64] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (pid == f->pid && lstrcmpA(cls, "Lumeharp Class") == 0) {
    f->found = window;
    return FALSE;
  }
  return TRUE;
}

// utime + stime of a Linux /proc stat file, in seconds (clock ticks of 1/100 s).
double statSeconds(const std::string& stat) {
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 > stat.size()) return -1;
  // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
  const char* p = stat.c_str() + close + 2;
  unsigned long long values[13] = {};
  for (int field = 3; field <= 15 && *p; ++field) {
    values[field - 3] = std::strtoull(p, nullptr, 10);
    while (*p && *p != ' ') ++p;
    while (*p == ' ') ++p;
  }
  return double(values[11] + values[12]) / 100.0;
}

struct LinuxTimes {
  double process = -1;     // every thread: the player's own and Wine's audio threads
  double mainThread = -1;  // the user-interface thread, where all of the player's code runs
};

// Under Wine another process's times are not kept; its Linux process tells them instead,
// through Wine's drive Z:.
LinuxTimes linuxCpuSeconds(const std::string& commandPart) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA("Z:\\proc\\*", &data);
  if (find == INVALID_HANDLE_VALUE) return LinuxTimes{};
  LinuxTimes result;
  do {
    const std::string pid = data.cFileName;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string command = winfiles::readFile("Z:\\proc\\" + pid + "\\cmdline");
    for (char& c : command)
      if (c == '\0') c = ' ';
    if (command.find(commandPart) == std::string::npos) continue;
    const std::string dir = "Z:\\proc\\" + pid;
    result.process = statSeconds(winfiles::readFile(dir + "\\stat"));
    // Wine runs the program's first thread on the process's initial Linux thread.
    result.mainThread = statSeconds(winfiles::readFile(dir + "\\task\\" + pid + "\\stat"));
    break;
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return result;
}

double seconds(const FILETIME& t) {
  ULARGE_INTEGER v;
  v.LowPart = t.dwLowDateTime;
  v.HighPart = t.dwHighDateTime;
  return double(v.QuadPart) / 1e7;
}

}  // namespace

// The baseline: a hidden window that only takes a 100 ms timer, as every ticking program does.
int idleTimerProgram() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "IdleTimerBaseline";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("IdleTimerBaseline", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                              nullptr, wc.hInstance, nullptr);
  SetTimer(window, 1, 100, nullptr);
  MSG msg;
  DWORD until = GetTickCount() + 600000;
  while (GetTickCount() < until && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

// CPU of the baseline program's thread over `idleSeconds`, or -1 outside Wine.
double baselineSeconds(const char* self, int idleSeconds) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  std::string commandLine = std::string("\"") + self + "\" --idle-timer-baseline";
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return -1;
  Sleep(2000);
  const LinuxTimes t0 = linuxCpuSeconds("--idle-timer-baseline");
  Sleep(DWORD(idleSeconds) * 1000);
  const LinuxTimes t1 = linuxCpuSeconds("--idle-timer-baseline");
  TerminateProcess(pi.hProcess, 0);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return t0.mainThread >= 0 && t1.mainThread >= 0 ? t1.mainThread - t0.mainThread : -1;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--idle-timer-baseline") return idleTimerProgram();
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s Harmonaut.exe music-file [seconds]\n", argv[0]);
    return 2;
  }
  const int idleSeconds = argc > 3 ? std::atoi(argv[3]) : 60;
  const std::string program = winfiles::makeTempFolder("harmonaut-bench");
  const std::string music = program + "\\music";
  CreateDirectoryA(music.c_str(), nullptr);
  // 2,047 tracks in 47 folders: copies of one short file, with its own extension.
  const std::string source = argv[2];
  const size_t dot = source.rfind('.');
  const std::string extension = dot == std::string::npos ? ".wav" : source.substr(dot);
  int made = 0;
  for (int d = 0; made < 2047; ++d) {
    const std::string dir = music + "\\album" + std::to_string(d);
    CreateDirectoryA(dir.c_str(), nullptr);
    for (int i = 0; i < 44 && made < 2047; ++i, ++made)
      CopyFileA(argv[2], (dir + "\\track" + std::to_string(i) + extension).c_str(), FALSE);
  }
  CopyFileA(argv[1], (program + "\\Harmonaut.exe").c_str(), FALSE);
  winfiles::writeFile(program + "\\directories.txt", music + "\r\n");
  winfiles::writeFile(program + "\\types.dat", std::string("\x01\x01\x01\x01", 4));
  hm::Settings s;
  s.showWindowAtStart = 0;
  s.popUpWindow = 0;
  winfiles::writeFile(program + "\\preference.dat", hm::encodeSettings(s));

  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  std::string exe = program + "\\Harmonaut.exe";
  std::string commandLine = "\"" + exe + "\"";
  LARGE_INTEGER frequency, started, playing;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&started);
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      program.c_str(), &si, &pi)) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    return 1;
  }
  // The title names the track once "play music notify" has been sent.
  FindMain f{pi.dwProcessId, nullptr};
  bool reached = false;
  for (int i = 0; i < 60000 && !reached; ++i) {
    if (!f.found) EnumWindows(findMain, reinterpret_cast<LPARAM>(&f));
    if (f.found) {
      char title[256] = {};
      SendMessageTimeoutA(f.found, WM_GETTEXT, sizeof title, LPARAM(title), SMTO_ABORTIFHUNG, 1000,
                          nullptr);
      const std::string t = title;
      reached = t.rfind("Lumeharp 6:", 0) == 0 && t != "Lumeharp 6:Loading" &&
                t != "Lumeharp 6:Starting";
    }
    if (!reached) Sleep(1);
  }
  QueryPerformanceCounter(&playing);
  if (!reached) {
    std::fprintf(stderr, "the player did not reach a playing track\n");
    TerminateProcess(pi.hProcess, 1);
    return 1;
  }
  const double startMs = double(playing.QuadPart - started.QuadPart) * 1000.0 / frequency.QuadPart;

  FILETIME created, exited, kernel0, user0, kernel1, user1;
  const std::string folderName = program.substr(program.rfind('\\') + 1);
  GetProcessTimes(pi.hProcess, &created, &exited, &kernel0, &user0);
  const LinuxTimes linux0 = linuxCpuSeconds(folderName);
  Sleep(DWORD(idleSeconds) * 1000);
  GetProcessTimes(pi.hProcess, &created, &exited, &kernel1, &user1);
  const LinuxTimes linux1 = linuxCpuSeconds(folderName);
  double cpu = (seconds(kernel1) - seconds(kernel0)) + (seconds(user1) - seconds(user0));
  // Wine's figures for another process are not reliable; its Linux process's are.
  const bool fromLinux = linux0.process >= 0 && linux1.process >= 0;
  double own = -1;
  if (fromLinux) {
    cpu = linux1.process - linux0.process;
    own = linux1.mainThread - linux0.mainThread;
  }

  PostMessageA(f.found, WM_CLOSE, 0, 0);
  WaitForSingleObject(pi.hProcess, 20000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  winfiles::removeTree(program);
  const double baseline = fromLinux ? baselineSeconds(argv[0], idleSeconds) : -1;

  std::printf("start to first playing track (2047 tracks): %.1f ms\n", startMs);
  std::printf("cpu over %d s of hidden playback, whole process%s: %.2f s = %.3f %% of one core\n",
              idleSeconds, fromLinux ? " (from the Linux process)" : "", cpu,
              100.0 * cpu / idleSeconds);
  if (own >= 0)
    std::printf("cpu of the player's thread (timer, panel, MCI queries): %.2f s = %.3f %% of one core\n",
                own, 100.0 * own / idleSeconds);
  if (own >= 0 && baseline >= 0) {
    std::printf("cpu of a bare 100 ms timer loop under the same Wine: %.2f s = %.3f %% of one core\n",
                baseline, 100.0 * baseline / idleSeconds);
    std::printf("the player's own work above that: %.3f %% of one core (goal < 0.2 %%); "
                "ratio thread / bare loop %.2f\n",
                100.0 * (own - baseline) / idleSeconds, baseline > 0 ? own / baseline : 0.0);
  }
  return 0;
}
