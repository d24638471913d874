// What is heard at a track's start, after a change and at a natural end, for the player and for
// a bare MCI program on the same files, recorded from the PulseAudio null sink's monitor:
//   heard_bench_win32.exe <Harmonaut.exe> <folder of the step tracks>
// The folder holds "Steps A" and "Steps B" as .wav and .mp3: 1 s at 300 Hz, 1 s at 600 Hz,
// 1 s at 900 Hz, then 4 s at 1,200 Hz. Each run plays one track 2.5 s, changes to the other,
// lets that one end by itself and plays 1.5 s of the next. The recording is read alone (its
// clock is not the programs'): how much of each start's 300 Hz second is heard, and the
// silence between the end of the 1,200 Hz part and the next start. A silent stream keeps the
// sink running while nothing else plays, so that the monitor records from before the start.
// The time of a change is taken in the programs: for the player from the next-track command to
// the new title, for the bare program its pause, stop, close, open and play.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/win_files.h"

namespace {

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 40;  // 25 ms
constexpr double kWindowS = double(kWindow) / kRate;

double nowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

void pump(double ms) {
  const double end = nowMs() + ms;
  MSG msg;
  while (nowMs() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
}

std::wstring ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Records `ms` of the monitor while a silent stream plays into the sink. parec is a Linux
// program, started through /bin/sh on drive Z:; the recording is renamed once complete.
class Recording {
 public:
  explicit Recording(int ms) {
    static unsigned counter = 0;
    const std::string name = "harmonaut-heard-bench-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(++counter);
    part_ = "/tmp/" + name + ".part";
    done_ = "Z:\\tmp\\" + name + ".raw";
    const std::string bytes = std::to_string(int64_t(ms) * kRate / 1000 * 2);
    std::wstring command = ascii(
        "/bin/sh -c \"pacat --playback --device=nul --format=s16le --rate=44100 --channels=1"
        " --raw /dev/zero & keep=$!; parec --latency-msec=20 --device=nul.monitor"
        " --format=s16le --raw --rate=44100 --channels=1 2>/dev/null | head -c " + bytes +
        " >" + part_ + "; kill $keep; mv " + part_ + " /tmp/" + name + ".raw\"");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    started_ = CreateProcessW(L"Z:\\bin\\sh", &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process) != FALSE;
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
  }
  // Waits until a fifth of a second has been recorded.
  bool running() {
    std::string windows = "Z:" + part_;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    for (int i = 0; started_ && i < 1000; ++i) {
      WIN32_FILE_ATTRIBUTE_DATA data;
      if (GetFileAttributesExA(windows.c_str(), GetFileExInfoStandard, &data) &&
          data.nFileSizeLow > kRate / 5 * 2)
        return true;
      Sleep(10);
    }
    return false;
  }
  std::vector<int16_t> samples() {
    std::vector<int16_t> out;
    for (int i = 0; started_ && i < 3000 && !winfiles::fileExists(done_); ++i) pump(10);
    const std::string bytes = winfiles::readFile(done_);
    DeleteFileA(done_.c_str());
    out.resize(bytes.size() / 2);
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
  }

 private:
  bool started_ = false;
  std::string part_, done_;
};

// The recording as runs of 25 ms windows: 0 for silence, else the nearest of 300, 600, 900
// and 1,200 Hz by the count of zero crossings.
struct Run {
  int pitch;
  double seconds;
};

std::vector<Run> runsOf(const std::vector<int16_t>& s) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i + kWindow <= s.size(); i += kWindow) {
    double sum = 0;
    int crossings = 0;
    for (int k = 0; k < kWindow; ++k) {
      sum += double(s[i + k]) * s[i + k];
      if (k && (s[i + k - 1] < 0) != (s[i + k] < 0)) ++crossings;
    }
    const double rms = std::sqrt(sum / kWindow);
    const double hz = crossings / kWindowS / 2;
    const int pitch = rms < 300 ? 0 : std::clamp(int(std::lround(hz / 300)), 1, 4) * 300;
    if (!runs.empty() && runs.back().pitch == pitch)
      runs.back().seconds += kWindowS;
    else
      runs.push_back({pitch, kWindowS});
  }
  // A lone window between two runs (a crossing at a change of pitch) joins the run before.
  std::vector<Run> joined;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].seconds <= kWindowS + 1e-9 && !joined.empty() && i + 1 < runs.size()) {
      joined.back().seconds += runs[i].seconds;
      continue;
    }
    if (!joined.empty() && joined.back().pitch == runs[i].pitch)
      joined.back().seconds += runs[i].seconds;
    else
      joined.push_back(runs[i]);
  }
  return joined;
}

struct Heard {
  std::vector<double> firsts;  // seconds of 300 Hz heard at each start, in order
  double gap = -1;             // silence between the end of 1,200 Hz and the next start
};

Heard heardIn(const std::vector<int16_t>& samples) {
  Heard h;
  const std::vector<Run> runs = runsOf(samples);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].pitch == 300 && runs[i].seconds >= 0.1) h.firsts.push_back(runs[i].seconds);
    // The end of a track heard to its last part, and what comes before the next start.
    if (runs[i].pitch != 1200 || runs[i].seconds < 1.0) continue;
    double between = 0;
    std::size_t j = i + 1;
    while (j < runs.size() && !(runs[j].pitch == 300 && runs[j].seconds >= 0.1))
      between += runs[j++].seconds;
    if (j < runs.size()) h.gap = between;
  }
  return h;
}

// The bare program: this process, one alias, a window for the notices.
struct Bare {
  HWND window = nullptr;
  bool ended = false;
};
Bare bare;

LRESULT CALLBACK bareProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == MM_MCINOTIFY && wp == MCI_NOTIFY_SUCCESSFUL) bare.ended = true;
  return DefWindowProcW(w, m, wp, lp);
}

DWORD mci(const std::string& command, HWND notify = nullptr) {
  return mciSendStringW(ascii(command).c_str(), nullptr, 0, notify);
}

bool barePlay(const std::string& file) {
  if (mci("open \"" + file + "\" alias music wait") != 0) return false;
  return mci("play music notify", bare.window) == 0;
}

void bareEnd() {
  mci("pause music");
  mci("stop music");
  mci("close music");
}

// Start, change after 2.5 s (its time in `changeMs`), the natural end, 1.5 s of the next.
Heard runBare(const std::string& a, const std::string& b, double& changeMs) {
  Recording recording(16000);
  if (!recording.running()) return {};
  barePlay(a);
  pump(2500);
  const double before = nowMs();
  bareEnd();
  barePlay(b);
  changeMs = nowMs() - before;
  bare.ended = false;
  const double deadline = nowMs() + 11000;
  while (!bare.ended && nowMs() < deadline) pump(5);
  bareEnd();
  barePlay(a);
  pump(1500);
  bareEnd();
  return heardIn(recording.samples());
}

HWND playerWindow(DWORD pid) {
  struct Find {
    DWORD pid;
    HWND found;
  } f{pid, nullptr};
  for (int i = 0; i < 1000 && !f.found; ++i) {
    EnumWindows(
        [](HWND w, LPARAM l) CALLBACK -> BOOL {
          auto* f = reinterpret_cast<Find*>(l);
          DWORD p = 0;
          GetWindowThreadProcessId(w, &p);
          wchar_t cls[64] = {};
          GetClassNameW(w, cls, 64);
          if (p == f->pid && lstrcmpW(cls, L"Lumeharp Class") == 0) f->found = w;
          return f->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&f));
    if (!f.found) Sleep(10);
  }
  return f.found;
}

std::wstring titleOf(HWND w) {
  wchar_t t[300] = {};
  SendMessageTimeoutW(w, WM_GETTEXT, 300, LPARAM(t), SMTO_BLOCK, 1000, nullptr);
  return t;
}

// Waits for a title naming a track other than `not`; returns it, empty after 10 s.
std::wstring playingTitle(HWND w, const std::wstring& not_) {
  for (int i = 0; i < 10000; ++i) {
    const std::wstring t = titleOf(w);
    if (t.find(L':') != std::wstring::npos && t.find(L":Loading") == std::wstring::npos &&
        t != not_)
      return t;
    Sleep(1);
  }
  return L"";
}

// The player in a program folder of its own on a folder holding `a` and `b` alone.
Heard runPlayer(const std::string& exe, const std::string& a, const std::string& b,
                double& changeMs) {
  const std::string program = winfiles::makeTempFolder("harmonaut-heard");
  const std::string music = program + "\\music";
  CreateDirectoryA(music.c_str(), nullptr);
  for (const std::string& file : {a, b})
    CopyFileA(file.c_str(), (music + file.substr(file.rfind('\\'))).c_str(), FALSE);
  CopyFileA(exe.c_str(), (program + "\\Harmonaut.exe").c_str(), FALSE);
  winfiles::writeFile(program + "\\directories.txt", music + "\r\n");
  winfiles::writeFile(program + "\\types.dat", std::string(4, '\1'));
  Heard heard;
  Recording recording(17000);
  if (recording.running()) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string path = program + "\\Harmonaut.exe", line = "\"" + path + "\"";
    if (CreateProcessA(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                       program.c_str(), &si, &pi)) {
      HWND w = playerWindow(pi.dwProcessId);
      const std::wstring first = w ? playingTitle(w, L"") : L"";
      if (!first.empty()) {
        Sleep(2500);
        const double before = nowMs();
        PostMessageW(w, WM_COMMAND, 200, 0);
        const std::wstring second = playingTitle(w, first);
        changeMs = nowMs() - before;
        // Its natural end, then 1.5 s of the next.
        if (!playingTitle(w, second).empty()) Sleep(1500);
      }
      if (w) PostMessageW(w, WM_CLOSE, 0, 0);
      WaitForSingleObject(pi.hProcess, 15000);
      CloseHandle(pi.hProcess);
      CloseHandle(pi.hThread);
    }
    heard = heardIn(recording.samples());
  }
  winfiles::removeTree(program);
  return heard;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void printFirsts(const char* who, const Heard& h) {
  std::printf("    %s: first second heard", who);
  const char* names[] = {"at the start", "after the change", "after the natural end"};
  for (std::size_t i = 0; i < 3; ++i) {
    if (i < h.firsts.size()) std::printf("%s %s %.2f s", i ? "," : "", names[i], h.firsts[i]);
    else std::printf("%s %s -", i ? "," : "", names[i]);
  }
  std::printf("; silence at the natural end %.0f ms\n", h.gap * 1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s Harmonaut.exe step-tracks-folder [rounds]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = bareProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"HeardBenchBare";
  RegisterClassW(&wc);
  bare.window = CreateWindowW(L"HeardBenchBare", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
  // The wave driver stays loaded, as the player keeps it (its close could unload it under a
  // play thread still ending).
  const std::string folder = argv[2];
  int failures = 0;
  for (const char* kind : {"wav", "mp3"}) {
    const std::string a = folder + "\\Steps A." + kind, b = folder + "\\Steps B." + kind;
    std::vector<double> bareChange, playerChange, bareFirst[3], playerFirst[3], bareGap, playerGap;
    std::printf("%s, %d rounds:\n", kind, rounds);
    for (int round = 0; round < rounds; ++round) {
      double bc = -1, pc = -1;
      const Heard hb = runBare(a, b, bc);
      HMODULE driver = nullptr;
      GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"mciwave.dll", &driver);
      const Heard hp = runPlayer(argv[1], a, b, pc);
      printFirsts("bare  ", hb);
      printFirsts("player", hp);
      std::printf("    change to the new track playing: bare %.1f ms, player %.1f ms\n", bc, pc);
      if (hb.firsts.size() < 3 || hp.firsts.size() < 3 || hb.gap < 0 || hp.gap < 0) ++failures;
      bareChange.push_back(bc);
      playerChange.push_back(pc);
      for (std::size_t i = 0; i < 3; ++i) {
        if (i < hb.firsts.size()) bareFirst[i].push_back(hb.firsts[i]);
        if (i < hp.firsts.size()) playerFirst[i].push_back(hp.firsts[i]);
      }
      if (hb.gap >= 0) bareGap.push_back(hb.gap);
      if (hp.gap >= 0) playerGap.push_back(hp.gap);
    }
    const double cb = median(bareChange), cp = median(playerChange);
    std::printf("  %s medians: change to playing: player %.1f ms, bare %.1f ms, ratio %.2f\n", kind,
                cp, cb, cb > 0 ? cp / cb : -1);
    const char* names[] = {"at the start", "after a change", "after a natural end"};
    for (int i = 0; i < 3; ++i) {
      const double b = median(bareFirst[i]), p = median(playerFirst[i]);
      std::printf("  %s medians: first second heard %s: player %.2f s, bare %.2f s, ratio %.2f\n",
                  kind, names[i], p, b, b > 0 ? p / b : -1);
    }
    const double gb = median(bareGap), gp = median(playerGap);
    std::printf("  %s medians: silence at a natural end: player %.0f ms, bare %.0f ms, ratio %.2f\n",
                kind, gp * 1000, gb * 1000, gb > 0 ? gp / gb : gp == gb ? 1.0 : -1.0);
  }
  if (failures) std::printf("%d rounds could not be read in full\n", failures);
  return failures ? 1 : 0;
}
