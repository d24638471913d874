// Start-up and idle cost of the player, each against its physical baseline measured in the same
// run.
//
// Start-up: the time from process start to the first playing track on a full catalogue of 2,047
// tracks, against the sum of its parts: an empty Win32 program's start (to its window) under the
// same Wine, a bare FindFirstFileW walk of the same tree, and a bare MCI open and play of the first
// track (winmm loaded, opened and played in a fresh process). Medians of a few rounds. Beside
// them, what the player tells on its window about the audio driver's start on its worker thread:
// the worker's time and how long the user-interface thread waited for it.
//
// Gap: the silence between two tracks, from the end of one to the next one playing, on a catalogue
// of three short silent wavs: the time from one track's playing title to the next one's less the
// track's length, with the part up to the loading title (the end notice, closing, repainting)
// apart. Against a bare MCI loop in this process that, on the end notice, closes, opens and plays
// the next file, measured the same way.
//
// Idle: the CPU time of the player's user-interface thread over a stretch of hidden playback,
// against a bare 100 ms timer loop that runs at the same time, on a track that streams no audio
// (a long wav, paused) and on the same wav playing, both with the hover pop-up off; then once more
// paused with it on, which reads the pointer every tick. (A MIDI track no longer serves: no MIDI
// device plays here, its position stays 0, and the player moves on from such a track after 5 s.)
//
//   player_bench_win32.exe <Harmonaut.exe> <music folder> [idle seconds] [start rounds]
// (idle seconds 0: start-up and gap only)
// The music folder holds "Sine A.wav" (copied 2,047 times).
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/win_files.h"

#include "base/settings.h"

namespace {

const char kBaselineClass[] = "IdleTimerBaseline";
const char kEmptyClass[] = "EmptyProgramBaseline";

double nowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

double lowest(const std::vector<double>& v) {
  return v.empty() ? -1 : *std::min_element(v.begin(), v.end());
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The top-level window of class `cls` of process `pid`, or null.
HWND windowOf(DWORD pid, const char* cls) {
  struct Find {
    DWORD pid;
    const char* cls;
    HWND found;
  } f{pid, cls, nullptr};
  EnumWindows(
      [](HWND window, LPARAM lParam) CALLBACK -> BOOL {
        auto* f = reinterpret_cast<Find*>(lParam);
        DWORD p = 0;
        GetWindowThreadProcessId(window, &p);
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (p == f->pid && lstrcmpA(name, f->cls) == 0) f->found = window;
        return f->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&f));
  return f.found;
}

bool startProcess(const std::string& commandLine, const std::string& dir,
                  PROCESS_INFORMATION& pi) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  std::string line = commandLine;
  return CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &si, &pi) != FALSE;
}

void endProcess(PROCESS_INFORMATION& pi, HWND window) {
  if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

// CPU time of a Linux thread or process: utime and stime from its stat file (clock ticks of
// 1/100 s), and for a thread the time on the CPU from its schedstat file, in nanoseconds.
struct StatTimes {
  double user = -1;
  double system = -1;
  double run = -1;  // seconds on the CPU, to the nanosecond; -1 when not known
  double total() const { return run >= 0 ? run : user < 0 ? -1 : user + system; }
};

double schedSeconds(const std::string& schedstat) {
  if (schedstat.empty()) return -1;
  return double(std::strtoull(schedstat.c_str(), nullptr, 10)) / 1e9;
}

StatTimes statTimes(const std::string& stat, const std::string& schedstat = "") {
  StatTimes t;
  t.run = schedSeconds(schedstat);
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 > stat.size()) return t;
  // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
  const char* p = stat.c_str() + close + 2;
  unsigned long long values[13] = {};
  for (int field = 3; field <= 15 && *p; ++field) {
    values[field - 3] = std::strtoull(p, nullptr, 10);
    while (*p && *p != ' ') ++p;
    while (*p == ' ') ++p;
  }
  t.user = double(values[11]) / 100.0;
  t.system = double(values[12]) / 100.0;
  return t;
}

struct ThreadTimes {
  std::string tid;
  std::string name;  // the Linux thread's name
  StatTimes times;
};

struct LinuxTimes {
  StatTimes process;  // every thread: the player's own and Wine's audio threads
  StatTimes mainThread;  // the user-interface thread, where all of the player's code runs
  std::vector<ThreadTimes> threads;
  bool found() const { return mainThread.user >= 0; }
};

// Under Wine another process's times are not kept; its Linux process tells them instead,
// through Wine's drive Z:. `commandPart` picks the process by its command line.
LinuxTimes linuxTimes(const std::string& commandPart) {
  LinuxTimes result;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA("Z:\\proc\\*", &data);
  if (find == INVALID_HANDLE_VALUE) return result;
  do {
    const std::string pid = data.cFileName;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string command = winfiles::readFile("Z:\\proc\\" + pid + "\\cmdline");
    for (char& c : command)
      if (c == '\0') c = ' ';
    if (command.find(commandPart) == std::string::npos) continue;
    const std::string dir = "Z:\\proc\\" + pid;
    result.process = statTimes(winfiles::readFile(dir + "\\stat"));
    // Wine runs the program's first thread on the process's initial Linux thread.
    const std::string main = dir + "\\task\\" + pid;
    result.mainThread =
        statTimes(winfiles::readFile(main + "\\stat"), winfiles::readFile(main + "\\schedstat"));
    WIN32_FIND_DATAA task;
    HANDLE tasks = FindFirstFileA((dir + "\\task\\*").c_str(), &task);
    if (tasks != INVALID_HANDLE_VALUE) {
      do {
        const std::string tid = task.cFileName;
        if (tid.empty() || tid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string name = winfiles::readFile(dir + "\\task\\" + tid + "\\comm");
        while (!name.empty() && (name.back() == '\n' || name.back() == '\0')) name.pop_back();
        if (tid == pid) name = "user-interface thread";
        const std::string t = dir + "\\task\\" + tid;
        const StatTimes times =
            statTimes(winfiles::readFile(t + "\\stat"), winfiles::readFile(t + "\\schedstat"));
        result.threads.push_back({tid, name, times});
      } while (FindNextFileA(tasks, &task));
      FindClose(tasks);
    }
    break;
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return result;
}

// ---- the programs this benchmark starts of itself ----

// A hidden window that only takes a 100 ms timer, as every ticking program does.
int idleTimerProgram() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kBaselineClass;
  RegisterClassA(&wc);
  HWND window = CreateWindowA(kBaselineClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
  SetTimer(window, 1, 100, nullptr);
  MSG msg;
  DWORD until = GetTickCount() + 1200000;
  while (GetTickCount() < until && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

// The empty Win32 program: its window, and a loop that ends when the window is closed.
LRESULT CALLBACK emptyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

int emptyProgram() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = emptyProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kEmptyClass;
  RegisterClassA(&wc);
  CreateWindowA(kEmptyClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

// The bare MCI part: winmm loaded, the track opened and played; the time in microseconds is the
// exit code (0 on failure).
int bareMciProgram(const char* file) {
  const double t0 = nowMs();
  HMODULE winmm = LoadLibraryA("winmm.dll");
  using Send = DWORD(WINAPI*)(LPCSTR, LPSTR, UINT, HWND);
  auto send = winmm ? reinterpret_cast<Send>(reinterpret_cast<void*>(
                                    GetProcAddress(winmm, "mciSendStringA")))
                    : nullptr;
  if (!send) return 0;
  const std::string open = std::string("open \"") + file + "\" alias music wait";
  if (send(open.c_str(), nullptr, 0, nullptr) != 0) return 0;
  if (send("play music", nullptr, 0, nullptr) != 0) return 0;
  const double t1 = nowMs();
  send("close music", nullptr, 0, nullptr);
  return int((t1 - t0) * 1000.0);
}

// ---- start-up ----

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

void writePlayerFolder(const std::string& program, const char* exe, const std::string& music,
                       bool popUp = false) {
  CopyFileA(exe, (program + "\\Harmonaut.exe").c_str(), FALSE);
  winfiles::writeFile(program + "\\directories.txt", music + "\r\n");
  winfiles::writeFile(program + "\\types.dat", std::string("\x01\x01\x01\x01", 4));
  hm::Settings s;
  s.showWindowAtStart = 0;
  s.popUpWindow = popUp ? 1 : 0;
  winfiles::writeFile(program + "\\preference.dat", hm::encodeSettings(s));
}

bool playingTitle(HWND window) {
  // GetWindowTextA reads another process's title without a message to its busy thread.
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  const std::string t = title;
  return t.rfind("Lumeharp 6:", 0) == 0 && t != "Lumeharp 6:Loading" &&
         t != "Lumeharp 6:Starting";
}

bool loadingTitle(HWND window) {
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  return std::string(title) == "Lumeharp 6:Loading";
}

// When the player's start reached each of its steps that show from outside, in ms from the
// process start: its window (the process, its settings and the window's creation), the loading
// title (set-up with the scan, up to the first track start) and the playing title.
struct StartPhases {
  double window = -1, loading = -1, playing = -1;
  // The player's own account of the audio driver's start on its worker thread: the worker's
  // time to a ready driver and how long the user-interface thread waited for it (-1: not told).
  double worker = -1, waited = -1;
};

// A start-up figure the player leaves on its window, in microseconds plus one; in ms.
double windowFigure(HWND window, const wchar_t* name) {
  const intptr_t value = intptr_t(GetPropW(window, name));
  return value > 0 ? double(value - 1) / 1000.0 : -1;
}

// Starts the player of `program`; the time to its first playing track in ms (-1 when it did not
// get there), the process left running in `pi` with its window in `window`.
double startPlayer(const std::string& program, PROCESS_INFORMATION& pi, HWND& window,
                   StartPhases* phases = nullptr) {
  window = nullptr;
  StartPhases seen;
  const double t0 = nowMs();
  if (!startProcess(quoted(program + "\\Harmonaut.exe"), program, pi)) return -1;
  while (nowMs() - t0 < 60000) {
    if (!window) {
      window = windowOf(pi.dwProcessId, "Lumeharp Class");
      if (window) seen.window = nowMs() - t0;
    }
    if (window && seen.loading < 0 && loadingTitle(window)) seen.loading = nowMs() - t0;
    if (window && playingTitle(window)) {
      seen.playing = nowMs() - t0;
      seen.worker = windowFigure(window, L"Harmonaut.AudioWarmupUs");
      seen.waited = windowFigure(window, L"Harmonaut.AudioWaitUs");
      if (phases) *phases = seen;
      return seen.playing;
    }
    Sleep(1);
  }
  return -1;
}

double timePlayerStart(const std::string& program, StartPhases* phases = nullptr) {
  PROCESS_INFORMATION pi = {};
  HWND window = nullptr;
  const double ms = startPlayer(program, pi, window, phases);
  endProcess(pi, window);
  return ms;
}

double timeEmptyStart(const std::string& self) {
  PROCESS_INFORMATION pi = {};
  const double t0 = nowMs();
  if (!startProcess(quoted(self) + " --empty-program", "", pi)) return -1;
  HWND window = nullptr;
  while (!window && nowMs() - t0 < 60000) {
    window = windowOf(pi.dwProcessId, kEmptyClass);
    if (!window) Sleep(1);
  }
  const double ms = nowMs() - t0;
  endProcess(pi, window);
  return window ? ms : -1;
}

double timeBareMci(const std::string& self, const std::string& track) {
  PROCESS_INFORMATION pi = {};
  if (!startProcess(quoted(self) + " --bare-mci " + quoted(track), "", pi)) return -1;
  WaitForSingleObject(pi.hProcess, 60000);
  DWORD us = 0;
  GetExitCodeProcess(pi.hProcess, &us);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return us ? double(us) / 1000.0 : -1;
}

// A FindFirstFileW walk of the tree, as a scan does it, without anything else; the entries seen.
int walkWide(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    if (data.cFileName[0] == L'.') continue;
    ++n;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      n += walkWide(folder + L"\\" + data.cFileName);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return n;
}

int walk(const std::string& folder) { return walkWide(winfiles::widen(folder)); }

double timeWalk(const std::string& folder) {
  const double t0 = nowMs();
  walk(folder);
  return nowMs() - t0;
}

void startUp(const std::string& self, const char* exe, const std::string& shortWav, int rounds) {
  const std::string program = winfiles::makeTempFolder("harmonaut-bench-start");
  const std::string music = program + "\\music";
  CreateDirectoryA(music.c_str(), nullptr);
  // 2,047 tracks in 47 folders: copies of one short file.
  int made = 0;
  for (int d = 0; made < 2047; ++d) {
    const std::string dir = music + "\\album" + std::to_string(d);
    CreateDirectoryA(dir.c_str(), nullptr);
    for (int i = 0; i < 44 && made < 2047; ++i, ++made)
      CopyFileA(shortWav.c_str(), (dir + "\\track" + std::to_string(i) + ".wav").c_str(), FALSE);
  }
  writePlayerFolder(program, exe, music);
  const std::string firstTrack = music + "\\album0\\track0.wav";

  // One round of each first: the file cache, Wine's own start and the audio server warm up.
  std::printf("warming up: walk %d entries\n", walk(music));
  timePlayerStart(program);
  timeEmptyStart(self);
  timeBareMci(self, firstTrack);

  std::vector<double> player, empty, walks, mci, toWindow, toLoading, toPlaying, worker, waited;
  for (int r = 0; r < rounds; ++r) {
    empty.push_back(timeEmptyStart(self));
    walks.push_back(timeWalk(music));
    mci.push_back(timeBareMci(self, firstTrack));
    StartPhases phases;
    player.push_back(timePlayerStart(program, &phases));
    toWindow.push_back(phases.window);
    toLoading.push_back(phases.loading - phases.window);
    toPlaying.push_back(phases.playing - phases.loading);
    worker.push_back(phases.worker);
    waited.push_back(phases.waited);
    std::printf("  round %d: player %.1f ms (window %.1f, set-up and scan %.1f, first track %.1f; "
                "audio worker %.1f, waited for %.1f); empty program %.1f, walk %.1f, MCI open "
                "and play %.1f\n",
                r + 1, player.back(), toWindow.back(), toLoading.back(), toPlaying.back(),
                worker.back(), waited.back(), empty.back(), walks.back(), mci.back());
    std::fflush(stdout);
  }
  winfiles::removeTree(program);
  const double p = median(player), e = median(empty), w = median(walks), m = median(mci);
  const double sum = e + w + m;
  std::printf("start to first playing track (2047 tracks), median of %d: %.1f ms\n", rounds, p);
  std::printf("  parts: empty Win32 program %.1f ms + FindFirstFileW walk %.1f ms + "
              "MCI open and play %.1f ms = %.1f ms\n",
              e, w, m, sum);
  std::printf("  ratio start / sum of parts %.2f (goal <= 1.0)\n", sum > 0 ? p / sum : 0.0);
  std::printf("  the player's own steps (medians): to its window %.1f ms, set-up with the scan "
              "%.1f ms, first track start %.1f ms\n",
              median(toWindow), median(toLoading), median(toPlaying));
  std::printf("  the audio driver's start on the player's worker thread (medians): %.1f ms from "
              "the worker's start to a ready driver; the user-interface thread waited %.1f ms "
              "for it (-1: the player did not tell)\n",
              median(worker), median(waited));
  // The fastest rounds are the least disturbed by whatever else runs on the machine.
  const double fastSum = lowest(empty) + lowest(walks) + lowest(mci);
  std::printf("  fastest rounds: start %.1f ms, parts %.1f + %.1f + %.1f = %.1f ms, ratio %.2f\n",
              lowest(player), lowest(empty), lowest(walks), lowest(mci), fastSum,
              fastSum > 0 ? lowest(player) / fastSum : 0.0);
}

// ---- the gap between two tracks ----

constexpr int kGapTracks = 3;

std::string gapTrack(const std::string& music, int i) {
  return music + "\\gap" + std::to_string(i) + ".wav";
}

double trackLengthMs(const std::string& file) {
  const std::string open = "open \"" + file + "\" alias probe wait";
  if (mciSendStringA(open.c_str(), nullptr, 0, nullptr) != 0) return -1;
  mciSendStringA("set probe time format milliseconds wait", nullptr, 0, nullptr);
  char answer[32] = {};
  mciSendStringA("status probe length wait", answer, sizeof answer, nullptr);
  mciSendStringA("close probe", nullptr, 0, nullptr);
  return std::atof(answer);
}

struct BareGapLoop {
  std::string music;
  int next = 0;
  int wanted = 0;
  std::vector<double> plays;    // when each play command returned
  std::vector<double> notices;  // when each end notice arrived
  std::vector<double> opens;    // from each notice to the next track's play command returning
  bool stopFirst = false;       // "stop music" before the close, as the player sends it
  std::vector<double> stops;    // how long that stop took on a track that had played to its end
};
BareGapLoop* bareGap = nullptr;

bool playNextBare(HWND window) {
  const std::string open = "open \"" + gapTrack(bareGap->music, bareGap->next) + "\" alias music wait";
  bareGap->next = (bareGap->next + 1) % kGapTracks;
  if (mciSendStringA(open.c_str(), nullptr, 0, nullptr) != 0) return false;
  // As in the player: the wave driver stays loaded, so that a close never unloads it while the
  // play thread of the track that just ended still runs (under Wine the process crashed).
  HMODULE driver = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"mciwave.dll", &driver);
  if (mciSendStringA("play music notify", nullptr, 0, window) != 0) return false;
  bareGap->plays.push_back(nowMs());
  return true;
}

LRESULT CALLBACK bareGapProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL) {
    bareGap->notices.push_back(nowMs());
    if (bareGap->stopFirst) {
      mciSendStringA("stop music", nullptr, 0, nullptr);
      bareGap->stops.push_back(nowMs() - bareGap->notices.back());
    }
    mciSendStringA("close music", nullptr, 0, nullptr);
    if (int(bareGap->plays.size()) > bareGap->wanted || !playNextBare(window)) {
      PostQuitMessage(0);
      return 0;
    }
    bareGap->opens.push_back(bareGap->plays.back() - bareGap->notices.back());
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The gaps (ms of silence between tracks) of the bare loop; `opens` the part from the notice on.
std::vector<double> bareGaps(const std::string& music, int count, double length,
                             std::vector<double>& opens, std::vector<double>* stops = nullptr) {
  BareGapLoop loop;
  loop.music = music;
  loop.wanted = count;
  loop.stopFirst = stops != nullptr;
  bareGap = &loop;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = bareGapProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BareGapLoop";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("BareGapLoop", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND_MESSAGE,
                              nullptr, wc.hInstance, nullptr);
  std::vector<double> gaps;
  if (playNextBare(window)) {
    MSG msg;
    const double t0 = nowMs();
    while (nowMs() - t0 < 120000 && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  }
  mciSendStringA("close music", nullptr, 0, nullptr);
  DestroyWindow(window);
  for (size_t i = 1; i < loop.plays.size(); ++i) gaps.push_back(loop.plays[i] - loop.plays[i - 1] - length);
  opens = loop.opens;
  if (stops) *stops = loop.stops;
  bareGap = nullptr;
  return gaps;
}

// The player's gaps, seen in its title: from one playing title to the next less the length;
// `toLoading` the part up to the loading title in between.
std::vector<double> playerGaps(const char* exe, const std::string& program,
                               const std::string& music, int count, double length,
                               std::vector<double>& toLoading) {
  writePlayerFolder(program, exe, music);
  PROCESS_INFORMATION pi = {};
  HWND window = nullptr;
  std::vector<double> gaps;
  if (startPlayer(program, pi, window) < 0) {
    endProcess(pi, window);
    return gaps;
  }
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  std::string playing = title;
  double playedAt = nowMs(), loadingAt = -1;
  const double t0 = nowMs();
  while (int(gaps.size()) < count && nowMs() - t0 < 120000) {
    GetWindowTextA(window, title, sizeof title);
    const std::string t = title;
    if (t == "Lumeharp 6:Loading") {
      if (loadingAt < 0) loadingAt = nowMs();
    } else if (playingTitle(window) && t != playing) {
      // Two tracks in a row are never the same one, so a new name is a new track.
      const double now = nowMs();
      gaps.push_back(now - playedAt - length);
      toLoading.push_back(loadingAt < 0 ? -1 : loadingAt - playedAt - length);
      playing = t;
      playedAt = now;
      loadingAt = -1;
    }
    Sleep(1);
  }
  endProcess(pi, window);
  return gaps;
}

void gapBetweenTracks(const char* exe, int count) {
  const std::string program = winfiles::makeTempFolder("harmonaut-bench-gap");
  const std::string music = program + "\\music";
  CreateDirectoryA(music.c_str(), nullptr);
  for (int i = 0; i < kGapTracks; ++i) winfiles::writeFile(gapTrack(music, i), winfiles::silentWav(1));
  const double length = trackLengthMs(gapTrack(music, 0));
  std::vector<double> bareOpens, toLoading, stops;
  bareGaps(music, 3, length, bareOpens, &stops);  // warms the device up; times the stop
  const std::vector<double> bare = bareGaps(music, count, length, bareOpens);
  const std::vector<double> player = playerGaps(exe, program, music, count, length, toLoading);
  winfiles::removeTree(program);
  if (bare.empty() || player.empty()) {
    std::printf("gap between tracks: no figures (bare %zu, player %zu)\n", bare.size(),
                player.size());
    return;
  }
  const double p = median(player), b = median(bare);
  std::printf("gap between two tracks (%.0f ms silent wavs), median of %zu: player %.1f ms, bare "
              "MCI loop %.1f ms, ratio %.2f\n",
              length, player.size(), p, b, b > 0 ? p / b : 0.0);
  std::printf("  player: end to loading title (notice, close, repaint) %.1f ms, loading to "
              "playing title %.1f ms; bare loop: notice to next play %.1f ms\n",
              median(toLoading), p - median(toLoading), median(bareOpens));
  std::printf("  fastest: player %.1f ms, bare loop %.1f ms; \"stop music\" on a track at its "
              "end %.1f ms (median of %zu)\n",
              lowest(player), lowest(bare), median(stops), stops.size());
}

// ---- idle ----

struct IdleFigures {
  double seconds = 0;
  LinuxTimes player0, player1, base0, base1;
  bool ok() const {
    return player0.found() && player1.found() && base0.found() && base1.found();
  }
  double thread() const { return player1.mainThread.total() - player0.mainThread.total(); }
  double baseline() const { return base1.mainThread.total() - base0.mainThread.total(); }
};

double percent(double cpu, double seconds) { return 100.0 * cpu / seconds; }

// A player on a catalogue of `track` alone, hidden, measured over `seconds` of playback while
// the bare timer loop runs beside it.
IdleFigures idle(const std::string& self, const char* exe, const std::string& track,
                 const std::string& trackName, int seconds, bool popUp = false,
                 bool pause = false) {
  IdleFigures f;
  f.seconds = seconds;
  const std::string program = winfiles::makeTempFolder("harmonaut-bench-idle");
  const std::string music = program + "\\music";
  CreateDirectoryA(music.c_str(), nullptr);
  CopyFileA(track.c_str(), (music + "\\" + trackName).c_str(), FALSE);
  writePlayerFolder(program, exe, music, popUp);

  PROCESS_INFORMATION player = {}, base = {};
  HWND window = nullptr;
  if (startPlayer(program, player, window) < 0) {
    std::printf("the player did not reach a playing track\n");
    endProcess(player, window);
    winfiles::removeTree(program);
    return f;
  }
  if (pause) PostMessageA(window, WM_COMMAND, 201, 0);  // the pause command
  startProcess(quoted(self) + " --idle-timer-baseline", "", base);
  Sleep(3000);  // past start-up of both
  const std::string folderName = program.substr(program.rfind('\\') + 1);
  f.player0 = linuxTimes(folderName);
  f.base0 = linuxTimes("--idle-timer-baseline");
  Sleep(DWORD(seconds) * 1000);
  f.player1 = linuxTimes(folderName);
  f.base1 = linuxTimes("--idle-timer-baseline");
  TerminateProcess(base.hProcess, 0);
  endProcess(base, nullptr);
  endProcess(player, window);
  winfiles::removeTree(program);
  return f;
}

void reportIdle(const char* what, const IdleFigures& f, bool breakdown) {
  if (!f.ok()) {
    std::printf("%s: no Linux process times here (not under Wine?)\n", what);
    return;
  }
  const double own = f.thread(), base = f.baseline();
  std::printf("%s, %d s hidden:\n", what, int(f.seconds));
  std::printf("  player's user-interface thread %.3f s = %.3f %% of one core; bare 100 ms timer "
              "loop %.3f s = %.3f %%; ratio thread / bare loop %.2f\n",
              own, percent(own, f.seconds), base, percent(base, f.seconds),
              base > 0 ? own / base : 0.0);
  if (!breakdown) return;
  const double process = f.player1.process.total() - f.player0.process.total();
  std::printf("  whole process %.3f s = %.3f %% of one core; by thread:\n",
              process, percent(process, f.seconds));
  for (const ThreadTimes& t1 : f.player1.threads) {
    double user = t1.times.user, system = t1.times.system, run = t1.times.run;
    for (const ThreadTimes& t0 : f.player0.threads)
      if (t0.tid == t1.tid) {
        user -= t0.times.user;
        system -= t0.times.system;
        run -= t0.times.run;
      }
    std::printf("    %-24s %.3f s on the CPU = %.3f %% (user %.2f s, system %.2f s)\n",
                t1.name.c_str(), run, percent(run, f.seconds), user, system);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--idle-timer-baseline") return idleTimerProgram();
  if (argc == 2 && std::string(argv[1]) == "--empty-program") return emptyProgram();
  if (argc == 3 && std::string(argv[1]) == "--bare-mci") return bareMciProgram(argv[2]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s Harmonaut.exe music-folder [idle seconds] [start rounds]\n",
                 argv[0]);
    return 2;
  }
  const int idleSeconds = argc > 3 ? std::atoi(argv[3]) : 60;
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 7;
  const std::string folder = argv[2];
  char selfPath[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, selfPath, sizeof selfPath);
  const std::string self = selfPath;

  startUp(self, argv[1], folder + "\\Sine A.wav", rounds);
  std::fflush(stdout);
  gapBetweenTracks(argv[1], 9);
  std::fflush(stdout);
  if (idleSeconds <= 0) return 0;

  // Ten minutes of silence, so that no track change falls into the measured minute.
  const std::string temp = winfiles::makeTempFolder("harmonaut-bench-wav");
  const std::string wav = temp + "\\Long.wav";
  winfiles::writeFile(wav, winfiles::silentWav(600));

  const IdleFigures quiet = idle(self, argv[1], wav, "Long.wav", idleSeconds, false, true);
  reportIdle("idle on a track that streams no audio (the wav, paused)", quiet, false);
  std::fflush(stdout);

  const IdleFigures playing = idle(self, argv[1], wav, "Long.wav", idleSeconds);
  reportIdle("idle with a wav playing", playing, true);
  std::fflush(stdout);

  // The hover pop-up of the hidden window reads the pointer on every tick.
  const IdleFigures hover = idle(self, argv[1], wav, "Long.wav", idleSeconds, true, true);
  winfiles::removeTree(temp);
  reportIdle("idle on the paused wav with the hover pop-up on", hover, false);
  return 0;
}
