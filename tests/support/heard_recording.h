// What the PulseAudio null sink plays, recorded from its monitor and read as runs of pitch:
// for the heard tier and the heard benchmark, whose tracks change their pitch every second
// (300, 600 and 900 Hz, then 1,200 Hz to the end).
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/win_files.h"

namespace heard {

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 40;  // 25 ms
constexpr double kWindowS = double(kWindow) / kRate;

inline double nowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

inline void pump(double ms) {
  const double end = nowMs() + ms;
  MSG msg;
  while (nowMs() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
}

inline std::wstring ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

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

inline std::vector<Run> runsOf(const std::vector<int16_t>& s) {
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

inline Heard heardIn(const std::vector<int16_t>& samples) {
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

}  // namespace heard
