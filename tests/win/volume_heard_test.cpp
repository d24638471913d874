// What is heard of the master volume: the PulseAudio null sink's monitor, recorded with parec
// while a wav, an mp3 and a wma play at full volume, at 25 %, muted and at a stored volume of
// 25 %, each set through the player's own commands and track start.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/program_dir.h"
#include "base/settings.h"
#include "catalogue/track_table.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"
#include "volume/master_volume.h"
#include "volume/volume_win32.h"
#include "support/heard_recording.h"
#include "win/dialog_runner.h"
#include "win/support.h"

namespace {

std::wstring ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The samples a recording holds, 16-bit mono, or an empty list when none came back.
std::vector<int16_t> readSamples(const std::wstring& path) {
  std::vector<int16_t> samples;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return samples;
  const DWORD size = GetFileSize(file, nullptr);
  samples.resize(size / 2);
  DWORD read = 0;
  if (!samples.empty() && !ReadFile(file, samples.data(), DWORD(samples.size() * 2), &read, nullptr))
    read = 0;
  samples.resize(read / 2);
  CloseHandle(file);
  return samples;
}

// Records `ms` milliseconds of the null sink's monitor: 16-bit mono samples at 44 100 a second,
// none when no recording came back. parec is a Linux program: Wine starts a Linux executable
// named by its path on drive Z: (the Linux root), but gives no process handle for it, so the
// shell around it renames the recording once it is complete, and the test waits for that name.
std::vector<int16_t> record(int ms) {
  static unsigned counter = 0;
  const std::string name =
      "harmonaut-heard-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  const std::string part = "/tmp/" + name + ".part", done = "/tmp/" + name + ".raw";
  // head ends the recording after exactly `ms` of sound; parec, killed instead, would lose
  // what it has not written yet.
  const std::string bytes = std::to_string(int64_t(ms) * 44100 / 1000 * 2);
  std::wstring command =
      ascii("/bin/sh -c \"parec --latency-msec=20 --device=nul.monitor --format=s16le --raw"
            " --rate=44100 --channels=1 2>/dev/null | head -c " + bytes + " >" + part + "; mv " +
            part + " " + done + "\"");
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(L"Z:\\bin\\sh", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return {};
  if (process.hProcess) CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);
  const std::wstring recording = L"Z:\\tmp\\" + ascii(name) + L".raw";
  if (!wintest::pumpUntil(
          [&] { return GetFileAttributesW(recording.c_str()) != INVALID_FILE_ATTRIBUTES; },
          DWORD(ms) + 10000))
    return {};
  std::vector<int16_t> samples = readSamples(recording);
  DeleteFileW(recording.c_str());
  return samples;
}

// The RMS of samples `from` to `to` (exclusive).
double rms(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// What the test window does at a track's natural end (MCI's notice of a completed play).
std::function<void()> trackEnded;

LRESULT CALLBACK quietProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL && trackEnded) trackEnded();
  return DefWindowProcW(window, message, wParam, lParam);
}

std::string ask(const char* command) {
  std::string answer;
  hm::playbackPorts().mci->send(command, &answer, 64, nullptr);
  return answer;
}

// The ways the player sets a level, each before the track starts and while it plays.
struct Level {
  const char* name;
  std::function<void()> beforeStart;
  std::function<void()> whilePlaying;
  double ratio;  // the loudness expected against full volume
};

class HeardVolume : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("HARMONAUT_LONG_MUSIC"), nullptr)
        << "HARMONAUT_LONG_MUSIC names the sample tracks of 8 seconds";
    ASSERT_TRUE(hm::getMasterVolume(savedVolume_));
    ASSERT_TRUE(hm::getMute(savedMute_));
    WNDCLASSW wc = {};
    wc.lpfnWndProc = quietProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HarmonautHeardTest";
    RegisterClassW(&wc);
    window = CreateWindowW(L"HarmonautHeardTest", L"", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    savedMain_ = hm::mainWindow;
    hm::mainWindow = window;
    hm::programDir = program.path();
    hm::settings = hm::Settings{};
    hm::resetPlaybackState();
    hm::paused = false;
    hm::trackCount = 1;
  }
  void TearDown() override {
    hm::stopPlayback();
    hm::setMasterVolume(savedVolume_);
    hm::setMute(savedMute_);
    hm::mainWindow = savedMain_;
    if (window) DestroyWindow(window);
    hm::trackCount = 0;
    hm::currentTrack = -1;
    hm::trackLengthMs = 0;
  }

  // Starts `name` from the program folder as an explicit choice does, sets the level while it
  // plays, and gives the loudness heard once the level has reached the sink, or -1.
  double heardWhilePlaying(const std::string& name, const Level& level) {
    std::memset(&hm::trackTable[0], 0, sizeof hm::trackTable[0]);
    std::strcpy(hm::trackTable[0].folder, program.path().c_str());
    std::strcpy(hm::trackTable[0].fileName, name.c_str());
    level.beforeStart();
    hm::currentTrack = 0;
    hm::selectionChecks = false;
    const bool started = hm::startTrack(window);
    level.whilePlaying();
    // The devices write about a second ahead of what the sink plays, at the level of the moment
    // they write it: the last half second of 2 s of recording is heard at the new level. The
    // tracks are 8 s long, so that a slow start of the recorder still hears them.
    const std::vector<int16_t> samples = started ? record(2000) : std::vector<int16_t>();
    const bool playing = ask("status music mode wait") == "playing";
    hm::stopPlayback();
    hm::setMute(0);
    // Wine's mixer can give the state before the last set for a moment (win/mixer_check.h); the
    // next track's device takes the mute it reads.
    wintest::pumpUntil([] {
      uint32_t on = 1;
      return hm::getMute(on) && on == 0;
    }, 1000);
    DeleteFileW(ascii(program.file("volume.dat")).c_str());
    const std::size_t half = 44100 / 4;
    if (!started || !playing || samples.size() < 4 * half) {
      ADD_FAILURE() << name << " at " << level.name << (started ? "" : " did not start")
                    << (playing ? "" : " had ended") << ", " << samples.size()
                    << " samples recorded (parec, of pulseaudio-utils, records the null sink)";
      return -1;
    }
    const std::size_t end = samples.size();
    const double early = rms(samples, end - 2 * half, end - half), late = rms(samples, end - half, end);
    EXPECT_NEAR(early, late, 0.05 * late + 20) << name << " at " << level.name << " is not steady";
    return rms(samples, end - 2 * half, end);
  }

  wintest::TempCurrentDir program;
  HWND window = nullptr;

 private:
  uint16_t savedVolume_ = 0;
  uint32_t savedMute_ = 0;
  HWND savedMain_ = nullptr;
};

TEST_F(HeardVolume, EveryKindFollowsTheVolumeAndTheMute) {
  const std::string music = std::getenv("HARMONAUT_LONG_MUSIC");
  auto command = [](int id) { return [id] { hm::onVolumeCommand(hm::mainWindow, id); }; };
  auto nothing = [] {};
  std::string storedFor;  // the track whose stored volume the fourth level writes
  const Level levels[] = {
      {"100 %", command(600), nothing, 1.0},
      {"25 %", command(603), nothing, 0.25},
      {"muted", command(600), command(606), 0.0},
      {"stored 25 %",
       [&] {
         hm::onVolumeCommand(hm::mainWindow, 600);
         wintest::writeAll(program.file("volume.dat"), storedFor + ",25\n");
       },
       nothing, 0.25},
  };
  for (const char* kind : {"Sine A.wav", "Sine B.mp3", "Sine C.wma"}) {
    ASSERT_TRUE(CopyFileW(ascii(music + "\\" + kind).c_str(), ascii(program.file(kind)).c_str(),
                          FALSE));
    storedFor = program.file(kind);
    std::string line = std::string(kind) + ":";
    double full = 0;
    for (const Level& level : levels) {
      const double heard = heardWhilePlaying(kind, level);
      ASSERT_GE(heard, 0);
      char figure[64];
      std::snprintf(figure, sizeof figure, " %s %.0f", level.name, heard);
      line += figure;
      if (level.ratio == 1.0) {
        full = heard;
        // A sine of amplitude 0.3 has an RMS of 0.3 / sqrt(2) of full scale, 6951.
        EXPECT_GT(full, 5000) << kind;
      } else if (level.ratio == 0.0) {
        EXPECT_LT(heard, full * 0.01) << kind << " is heard while muted";
      } else {
        EXPECT_NEAR(heard / full, level.ratio, 0.03) << kind << " at " << level.name;
      }
    }
    std::printf("heard %s\n", line.c_str());
  }
}

// The volume dialog writes the volume and the mute on every tick, every half second. After
// minutes of ticks its presets must still be heard, on the wave device (which the mixer reaches)
// and the DirectShow device (which the player gives the mixer's level).
TEST_F(HeardVolume, TheVolumeDialogIsStillHeardAfterMinutesOfTicks) {
  const std::string music = std::getenv("HARMONAUT_LONG_MUSIC");
  for (const char* kind : {"Sine A.wav", "Sine B.mp3"}) {
    ASSERT_TRUE(CopyFileW(ascii(music + "\\" + kind).c_str(), ascii(program.file(kind)).c_str(),
                          FALSE));
    std::memset(&hm::trackTable[0], 0, sizeof hm::trackTable[0]);
    std::strcpy(hm::trackTable[0].folder, program.path().c_str());
    std::strcpy(hm::trackTable[0].fileName, kind);
    hm::onVolumeCommand(hm::mainWindow, 600);
    hm::currentTrack = 0;
    hm::selectionChecks = false;
    ASSERT_TRUE(hm::startTrack(window)) << kind;
    std::vector<int16_t> full, quarter;
    wintest::runDialogScript(IDD_VOLUME, hm::volumeDialogProc, [&](HWND dialog) {
      full = record(1500);
      // Four minutes of ticks, as the dialog's timer gives them.
      for (int i = 0; i < 480; ++i) SendMessageW(dialog, WM_TIMER, TIMER_VOLUME_DIALOG, 0);
      SendDlgItemMessageW(dialog, IDC_VOLUME_25, BM_CLICK, 0, 0);
      SendMessageW(dialog, WM_TIMER, TIMER_VOLUME_DIALOG, 0);
      quarter = record(2000);
    }, IDC_VOLUME_CLOSE);
    const bool playing = ask("status music mode wait") == "playing";
    uint16_t volume = 0;
    const bool read = hm::getMasterVolume(volume);
    hm::stopPlayback();
    const std::size_t half = 44100 / 4;
    ASSERT_TRUE(playing) << kind << " had ended";
    ASSERT_TRUE(read) << kind << ": the mixer cannot be read after the ticks";
    EXPECT_EQ(volume, 16383) << kind;
    ASSERT_GE(full.size(), 4 * half) << kind;
    ASSERT_GE(quarter.size(), 4 * half) << kind;
    const double loud = rms(full, full.size() - 2 * half, full.size());
    const double heard = rms(quarter, quarter.size() - half, quarter.size());
    EXPECT_GT(loud, 5000) << kind;
    EXPECT_NEAR(heard / loud, 0.25, 0.03) << kind << " after the ticks: " << heard << " of " << loud;
  }
}

// Every kind is heard from the beginning of its first second, at a start, after a change and
// after a natural end: the tracks' pitch changes every second, and the recording, begun before
// the first start with the sink kept running, shows how much of each first second was heard.
TEST_F(HeardVolume, EveryKindIsHeardFromItsFirstSecond) {
  const std::string music = std::getenv("HARMONAUT_LONG_MUSIC");
  for (const char* kind : {"Steps E.wav", "Steps F.mp3"}) {
    const std::string other = std::string("Other ") + kind;
    ASSERT_TRUE(CopyFileW(ascii(music + "\\" + kind).c_str(), ascii(program.file(kind)).c_str(),
                          FALSE))
        << kind << " (tools/make-music.sh makes it beside the long tracks)";
    ASSERT_TRUE(CopyFileW(ascii(music + "\\" + kind).c_str(),
                          ascii(program.file(other)).c_str(), FALSE));
    std::memset(&hm::trackTable[0], 0, 2 * sizeof hm::trackTable[0]);
    for (int row : {0, 1}) {
      std::strcpy(hm::trackTable[row].folder, program.path().c_str());
      std::strcpy(hm::trackTable[row].fileName, row ? other.c_str() : kind);
    }
    hm::trackCount = 2;
    hm::onVolumeCommand(hm::mainWindow, 600);
    auto play = [&](int row) {
      hm::currentTrack = row;
      hm::selectionChecks = false;
      return hm::startTrack(window);
    };
    int ends = 0;
    trackEnded = [&] {
      if (++ends == 1) play(0);
    };
    heard::Recording recording(12500);
    ASSERT_TRUE(recording.running()) << "parec and pacat (pulseaudio-utils) record the null sink";
    ASSERT_TRUE(play(0)) << kind;
    heard::pump(2000);
    ASSERT_TRUE(play(1)) << kind;  // a change, 2 s into the first track
    const double deadline = heard::nowMs() + 10000;
    while (ends == 0 && heard::nowMs() < deadline) heard::pump(10);
    EXPECT_EQ(ends, 1) << kind << " did not end by itself";
    heard::pump(1500);
    const std::vector<int16_t> samples = recording.samples();
    trackEnded = nullptr;
    hm::stopPlayback();
    const heard::Heard h = heard::heardIn(samples);
    ASSERT_EQ(h.firsts.size(), 3u) << kind << ": " << samples.size() << " samples";
    const char* when[] = {"at the start", "after a change", "after the natural end"};
    for (int i = 0; i < 3; ++i)
      EXPECT_GE(h.firsts[i], 0.9) << kind << " " << when[i] << ": " << h.firsts[i] << " s heard";
    std::printf("heard %s: first second %.2f, %.2f, %.2f s; silence at the end %.0f ms\n", kind,
                h.firsts[0], h.firsts[1], h.firsts[2], h.gap * 1000);
  }
  hm::trackCount = 1;
}

}  // namespace
