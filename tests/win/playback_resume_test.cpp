// A track paused and resumed under the real MCI: the resume keeps the track where it stood, and
// at its end the next track follows on the device's own end notice, as after a track that was
// never paused, and not on the status panel's stall rule (which waits five seconds at the end).
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/track_table.h"
#include "display/display_win32.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "win/dialog_runner.h"
#include "win/support.h"

namespace {

// A request that reached the main window, with the stall count of the panel at that moment.
struct Handled {
  WPARAM code;
  LPARAM device;
  int stallTicks;
  int trackBefore;
};
std::vector<Handled> handled;

// The main window as far as playback needs it: next-track requests and device notices go to
// the player's handler, and the 100 ms timer runs the status panel's pass with its progress
// monitor, whose stall rule is the other way a track can end.
LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case MM_MCINOTIFY:
      handled.push_back({wParam, lParam, hm::stallTicks, hm::currentTrack});
      hm::handleNextTrackRequest(wParam, lParam);
      return 0;
    case WM_TIMER:
      hm::paintStatusOnTimer(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

std::string musicDir() {
  const char* dir = std::getenv("HARMONAUT_MUSIC");
  return dir ? dir : "";
}

std::string ask(const char* command) {
  std::string answer;
  hm::playbackPorts().mci->send(command, &answer, 64, nullptr);
  return answer;
}
long position() { return std::atol(ask("status music position wait").c_str()); }

std::string title(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Sample tracks of about three seconds: one device per kind (waveaudio for .wav, the
// DirectShow device for .mp3 and .wma).
class ResumedTrack : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(musicDir().empty()) << "HARMONAUT_MUSIC names the sample tracks";
    const std::string sample = musicDir() + "\\" + GetParam();
    const std::string ending = sample.substr(sample.rfind('.'));
    first = "First" + ending;
    second = "Second" + ending;
    ASSERT_TRUE(CopyFileA(sample.c_str(), program.file(first).c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(sample.c_str(), program.file(second).c_str(), FALSE));

    WNDCLASSA wc = {};
    wc.lpfnWndProc = mainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HarmonautResumeTest";
    RegisterClassA(&wc);
    window = CreateWindowA("HarmonautResumeTest", "", WS_POPUP, 0, 0, 200, 80, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    savedMain_ = hm::mainWindow;
    hm::mainWindow = window;
    hm::createDrawingObjects();

    hm::programDir = program.path();
    hm::settings = hm::Settings{};
    hm::trackCount = 2;
    for (int row = 0; row < 2; ++row) {
      std::memset(&hm::trackTable[row], 0, sizeof hm::trackTable[row]);
      std::strcpy(hm::trackTable[row].folder, program.path().c_str());
      std::strcpy(hm::trackTable[row].fileName, (row == 0 ? first : second).c_str());
    }
    hm::resetPlaybackState();
    hm::paused = false;
    hm::playedCount = 0;
    hm::nextRequestCount = 0;
    hm::stallTicks = 0;
    hm::lastBarWidth = -1;
    handled.clear();
    hm::currentTrack = 0;
    ASSERT_TRUE(hm::startTrack(window));
    ASSERT_EQ(title(window), "Lumeharp 6:" + first);
    ASSERT_NE(SetTimer(window, 1, 100, nullptr), 0u);
  }
  void TearDown() override {
    if (window) KillTimer(window, 1);
    hm::stopPlayback();
    hm::deleteDrawingObjects();
    hm::mainWindow = savedMain_;
    if (window) DestroyWindow(window);
    hm::trackCount = 0;
    hm::currentTrack = -1;
    hm::trackLengthMs = 0;
    hm::stallTicks = 0;
    hm::lastBarWidth = -1;
  }

  // Lets the first track play until its end moves the player on to the second; then checks
  // that it was not the stall rule that did.
  void expectTheSecondTrackFollowsOnTheDevicesNotice() {
    ASSERT_TRUE(wintest::pumpUntil([&] { return hm::currentTrack == 1; }, 15000))
        << "the first track never ended";
    EXPECT_EQ(title(window), "Lumeharp 6:" + second);
    EXPECT_TRUE(hm::trackOpen);
    // Every request that reached the handler while the first track was current: a completed
    // play, from the device, with the panel's stall count below the 50 passes of its rule.
    bool moved = false;
    for (const Handled& h : handled) {
      if (h.trackBefore != 0) continue;
      if (h.code != MCI_NOTIFY_SUCCESSFUL) continue;
      EXPECT_LT(h.stallTicks, 50) << "the stall rule, not the device, ended the track";
      moved = true;
    }
    EXPECT_TRUE(moved);
  }

  wintest::TempCurrentDir program;
  std::string first, second;
  HWND window = nullptr;

 private:
  HWND savedMain_ = nullptr;
};

TEST_P(ResumedTrack, ANeverPausedTrackIsFollowedOnItsEndNotice) {
  expectTheSecondTrackFollowsOnTheDevicesNotice();
}

TEST_P(ResumedTrack, KeepsItsPlaceAndIsFollowedOnItsEndNotice) {
  ASSERT_TRUE(wintest::pumpUntil([] { return position() >= 700; }, 5000));
  hm::togglePause(window);
  ASSERT_TRUE(hm::paused);
  ASSERT_TRUE(wintest::pumpUntil([] { return ask("status music mode wait") == "paused"; }, 5000));
  const long pausedAt = position();
  EXPECT_GE(pausedAt, 600);
  EXPECT_LT(pausedAt, hm::trackLengthMs - 500);

  // A resume is answered at once by the notice of the play it replaces (under Wine, a plain
  // play of a paused wave track was answered by one that the play had completed); the track
  // goes on all the same, from where it was paused.
  handled.clear();
  hm::togglePause(window);
  EXPECT_FALSE(hm::paused);
  ASSERT_TRUE(wintest::pumpUntil([] { return !handled.empty(); }, 5000));
  EXPECT_EQ(hm::currentTrack, 0) << "the resume skipped the track";
  EXPECT_EQ(title(window), "Lumeharp 6:" + first);
  EXPECT_EQ(ask("status music mode wait"), "playing");
  EXPECT_GE(position(), pausedAt);

  expectTheSecondTrackFollowsOnTheDevicesNotice();
}

// 初めから再生 while paused, with the pause kept on a track change: the track stays paused at its
// start (Wine's device for mp3 refuses the seek), and the resume plays it from there.
TEST_P(ResumedTrack, APausedRestartStaysAtTheStartAndTheResumePlaysFromThere) {
  ASSERT_TRUE(wintest::pumpUntil([] { return position() >= 1500; }, 5000));
  hm::settings.unpauseOnTrackChange = 0;
  hm::togglePause(window);
  ASSERT_TRUE(wintest::pumpUntil([] { return ask("status music mode wait") == "paused"; }, 5000));
  hm::seekAndPlay(window, 0);
  EXPECT_TRUE(hm::paused);
  EXPECT_NE(ask("status music mode wait"), "playing");
  EXPECT_LT(hm::devicePosition(), 100);
  hm::togglePause(window);
  ASSERT_TRUE(wintest::pumpUntil([] { return ask("status music mode wait") == "playing"; }, 5000));
  EXPECT_LT(position(), 1200) << "the resume played from where the track was paused";
  expectTheSecondTrackFollowsOnTheDevicesNotice();
}

// The resume that the player used to send, a plain play of the paused track: the waveaudio
// device answers it at once with a notice that the play has completed, while the track plays
// on from the middle. That notice is told apart from a real end by the device's position and
// leaves the track playing.
TEST_P(ResumedTrack, APlainPlayOfThePausedTrackIsAnsweredAtOnceAndKeepsTheTrack) {
  ASSERT_TRUE(wintest::pumpUntil([] { return position() >= 700; }, 5000));
  hm::MciPort& mci = *hm::playbackPorts().mci;
  ASSERT_EQ(mci.send("pause music", nullptr, 0, nullptr), 0u);
  ASSERT_TRUE(wintest::pumpUntil([] { return ask("status music mode wait") == "paused"; }, 5000));
  const uint32_t startsBefore = hm::trackStarts;
  handled.clear();
  ASSERT_EQ(mci.send("play music notify", nullptr, 0, window), 0u);
  ASSERT_TRUE(wintest::pumpUntil([] { return !handled.empty(); }, 5000));
  // A completed play, from the device, reached the handler (which is to ignore it).
  const auto answeredAsCompleted = [] {
    for (const Handled& h : handled)
      if (h.code == MCI_NOTIFY_SUCCESSFUL && h.device != 0) return true;
    return false;
  };
  if (std::string(GetParam()).find(".wav") != std::string::npos) {
    EXPECT_TRUE(answeredAsCompleted())
        << "Wine's waveaudio device no longer answers a resume at once";
  } else if (!answeredAsCompleted()) {
    // Wine's device for mp3 answers with "aborted", which the handler drops before it asks
    // whether the track is still playing. The notice the wave device sends, from this device,
    // asks it here.
    const MCIDEVICEID device = mciGetDeviceIDW(L"music");
    ASSERT_NE(device, 0u);
    ASSERT_TRUE(PostMessageW(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, LPARAM(device)));
    ASSERT_TRUE(wintest::pumpUntil(answeredAsCompleted, 5000));
  }
  // The handler stopped at the rule: no track started since and no request of its own waits
  // (a skip may draw the same track again or ask once more for another).
  EXPECT_EQ(hm::trackStarts, startsBefore) << "the answer to the resume started a track";
  EXPECT_EQ(hm::nextRequestCount, 0) << "the answer to the resume asked for the next track";
  EXPECT_EQ(hm::currentTrack, 0) << "the answer to the resume skipped the track";
  EXPECT_EQ(title(window), "Lumeharp 6:" + first);
  EXPECT_EQ(ask("status music mode wait"), "playing");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResumedTrack, testing::Values("Sine A.wav", "Sine B.mp3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           const std::string name = info.param;
                           return name.substr(name.size() - 3);
                         });

}  // namespace
