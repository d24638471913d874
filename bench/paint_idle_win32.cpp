// Cost of one idle pass of the status panel: a track plays, the bar width does not change, so
// the pass is the position query and the monitor's decision. Compared with the bare MCI query
// measured in the same run, and with a pass that fetches and releases a device context whether
// it draws or not.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/settings.h"
#include "catalogue/track_table.h"
#include "display/display_win32.h"
#include "playback/playback_state.h"
#include "support/win_files.h"

namespace {

double nowUs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) * 1e6 / double(f.QuadPart);
}

// Ten minutes of silence: the bar moves one pixel every three seconds.
bool writeSilence(const char* path) {
  const std::string wav = winfiles::silentWav(600);
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(wav.data(), 1, wav.size(), f) == wav.size();
  return std::fclose(f) == 0 && ok;
}

void scriptedPosition(char* answer, std::size_t size) { std::strncpy(answer, "300000", size - 1); }

// The pass of a timer tick: a device context only when it draws.
double perPassUs(int passes, HWND window) {
  const double t0 = nowUs();
  for (int i = 0; i < passes; ++i) hm::paintStatusOnTimer(window);
  return (nowUs() - t0) / passes;
}

double perPassWithDcUs(int passes, HWND window) {
  const double t0 = nowUs();
  for (int i = 0; i < passes; ++i) {
    HDC dc = GetDC(window);
    hm::paintStatus(window, dc);
    ReleaseDC(window, dc);
  }
  return (nowUs() - t0) / passes;
}

}  // namespace

int main() {
  HWND window = CreateWindowExA(0, "STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 200, 80,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  hm::createDrawingObjects();
  std::strcpy(hm::trackTable[0].fileName, "Bench.wav");
  hm::currentTrack = 0;
  hm::trackOpen = true;
  const int passes = 2000;

  // The monitor and the redraw test alone.
  hm::statusPositionQuery = scriptedPosition;
  hm::trackLengthMs = 600000;
  hm::lastBarWidth = -1;
  perPassUs(1, window);  // draws once
  const double logicOnly = perPassUs(passes, window);
  const double withDc = perPassWithDcUs(passes, window);
  std::printf("idle pass, scripted position:     %8.2f us\n", logicOnly);
  std::printf("  the same with a device context: %8.2f us\n", withDc);

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string wav = std::string(temp) + "harmonaut-bench-silence.wav";
  if (!writeSilence(wav.c_str())) {
    std::printf("cannot write %s\n", wav.c_str());
    return 1;
  }
  std::string open = "open \"" + wav + "\" type waveaudio alias music";
  char answer[64] = {};
  if (mciSendStringA(open.c_str(), answer, sizeof answer, nullptr) != 0 ||
      mciSendStringA("play music", nullptr, 0, nullptr) != 0) {
    std::printf("MCI cannot play here; the real query is not measured\n");
    DeleteFileA(wav.c_str());
    return 0;
  }
  mciSendStringA("status music length", answer, sizeof answer, nullptr);
  hm::trackLengthMs = std::atoi(answer);
  hm::statusPositionQuery = hm::mciPositionQuery;
  hm::lastBarWidth = -1;
  perPassUs(1, window);

  const double t0 = nowUs();
  for (int i = 0; i < passes; ++i) {
    char a[16] = {};
    mciSendStringA("status music position wait", a, sizeof a, nullptr);
  }
  const double bareQuery = (nowUs() - t0) / passes;

  int drawn = 0;
  double total = 0;
  for (int i = 0; i < passes; ++i) {
    const int before = hm::lastBarWidth;
    total += perPassUs(1, window);
    drawn += hm::lastBarWidth != before;
  }
  const double idle = total / passes;
  std::printf("bare MCI position query:          %8.2f us\n", bareQuery);
  std::printf("idle pass, MCI position:          %8.2f us  (%d of %d passes drew)\n", idle, drawn,
              passes);
  std::printf("ratio idle pass / bare query:     %8.3f\n", idle / bareQuery);
  std::printf("share of a 100 ms tick:           %8.4f %%\n", idle / 1000.0);
  mciSendStringA("close music", nullptr, 0, nullptr);
  DeleteFileA(wav.c_str());
  hm::deleteDrawingObjects();
  DestroyWindow(window);
  return 0;
}
