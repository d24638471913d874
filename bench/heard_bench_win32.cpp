// What is heard at a track's start, after a change and at a natural end, for the player and for
// a bare MCI program on the same files, recorded from the PulseAudio null sink's monitor:
//   heard_bench_win32.exe <Harmonaut.exe> <folder of the step tracks> [rounds]
// The folder holds "Steps E.wav" and "Steps F.mp3" (tools/make-music.sh DIR 8 steps): 1 s at
// 300 Hz, 1 s at 600 Hz, 1 s at 900 Hz, then 4 s at 1,200 Hz; each is played as two tracks.
// Each run plays one track 2.5 s, changes to the other,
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

#include "support/heard_recording.h"
#include "support/win_files.h"

namespace {

using namespace heard;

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
  const std::string ending = a.substr(a.rfind('.'));
  CopyFileA(a.c_str(), (music + "\\One" + ending).c_str(), FALSE);
  CopyFileA(b.c_str(), (music + "\\Two" + ending).c_str(), FALSE);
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
  for (const char* kind : {"Steps E.wav", "Steps F.mp3"}) {
    const std::string a = folder + "\\" + kind, b = a;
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
