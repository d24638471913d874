// Real MCI under Wine: the sample tracks open, report their length, play, advance and notify
// the window at their end; a whole track start through the real ports.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/track_table.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "win/support.h"

namespace {

// Filled by recordingProc for whichever window receives the message, so the tests keep one
// RecordingWindow at a time.
std::vector<WPARAM> notifications;
int timerMessages = 0;

// For MM_MCINOTIFY, wParam says how the command ended, such as MCI_NOTIFY_SUCCESSFUL; the tests
// wait for that value and not just for any notification.
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_MCINOTIFY) notifications.push_back(wParam);
  if (message == WM_TIMER) ++timerMessages;
  return DefWindowProcA(window, message, wParam, lParam);
}

// A plain window that records what MCI and the player send it.
class RecordingWindow {
 public:
  RecordingWindow() {
    // A window class can be registered only once per process, so later windows reuse it; after a
    // failure the flag stays false and the next window tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = recordingProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "HarmonautPlaybackTest";
      registered = RegisterClassA(&wc) != 0;
    }
    window_ = CreateWindowA("HarmonautPlaybackTest", "", WS_OVERLAPPED, 0, 0, 100, 50, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    // Starts each window with empty records, so a track's end cannot be mistaken for that of the
    // track before.
    notifications.clear();
    timerMessages = 0;
  }
  ~RecordingWindow() { DestroyWindow(window_); }
  HWND handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// Dispatches messages until `condition` holds or `timeoutMs` have passed.
template <typename F>
bool pumpUntil(F condition, DWORD timeoutMs) {
  // Unsigned subtraction from this start keeps the elapsed time right even when the tick count
  // wraps.
  const DWORD begin = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Tested after the queue is drained and before the timeout, so a message that is already
    // waiting still counts and the condition is checked at least once.
    if (condition()) return true;
    if (GetTickCount() - begin > timeoutMs) return false;
    // Wakes on a message or after 20 ms, because conditions such as the play position change
    // without any message arriving.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

std::string musicDir() {
  const char* dir = std::getenv("HARMONAUT_MUSIC");
  return dir ? dir : "";
}

hm::MciPort& mci() { return *hm::playbackPorts().mci; }

// The error code is dropped. An answer left empty becomes 0 through atol, which the checks for a
// positive length or position reject.
std::string ask(const std::string& command) {
  std::string answer;
  mci().send(command, &answer, 64, nullptr);
  return answer;
}

// Sample tracks are opened by bare file name, so the current directory, which belongs to the whole
// process, is moved to them and put back afterwards.
class RealMci : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(musicDir().empty()) << "HARMONAUT_MUSIC names the sample tracks";
    GetCurrentDirectoryA(sizeof previous_, previous_);
    ASSERT_TRUE(SetCurrentDirectoryA(musicDir().c_str()));
  }
  void TearDown() override {
    // All tests share the alias "music". Closing it here frees the alias even when an assertion
    // ended the test early; with nothing open the error is ignored.
    mci().send("close music", nullptr, 0, nullptr);
    SetCurrentDirectoryA(previous_);
  }
  char previous_[MAX_PATH] = {};
};

TEST_F(RealMci, SampleTracksPlayAdvanceAndNotifyAtTheirEnd) {
  for (const char* name : {"Sine A.wav", "Sine B.mp3", "Sine C.wma"}) {
    // Made anew for each track, which also clears the notification of the previous one.
    RecordingWindow window;
    ASSERT_EQ(mci().send(std::string("open \"") + name + "\" alias music wait", nullptr, 0,
                         nullptr),
              0u)
        << name;
    ASSERT_EQ(mci().send("set music time format milliseconds wait", nullptr, 0, nullptr), 0u);
    const long length = std::atol(ask("status music length wait").c_str());
    // The range allows for samples of about three seconds whose reported length differs a little
    // by format.
    EXPECT_GT(length, 2800) << name;
    EXPECT_LT(length, 3300) << name;
    ASSERT_EQ(mci().send("play music notify", nullptr, 0, window.handle()), 0u) << name;
    // Shows that playback really moves; a successful return from "play" only says that the command
    // was accepted.
    EXPECT_TRUE(pumpUntil([] { return std::atol(ask("status music position wait").c_str()) > 0; },
                          5000))
        << name;
    EXPECT_TRUE(pumpUntil(
        [] {
          for (WPARAM w : notifications)
            if (w == MCI_NOTIFY_SUCCESSFUL) return true;
          return false;
        },
        15000))
        << name;
    mci().send("close music", nullptr, 0, nullptr);
  }
}

TEST_F(RealMci, MidiOpensWithItsLength) {
  ASSERT_EQ(mci().send("open \"Tune D.mid\" alias music wait", nullptr, 0, nullptr), 0u);
  mci().send("set music time format milliseconds wait", nullptr, 0, nullptr);
  EXPECT_GT(std::atol(ask("status music length wait").c_str()), 0);
}

TEST_F(RealMci, UnplayableFilesGiveTheirErrorsWithTexts) {
  // Destroyed at the end of the test body, before TearDown restores the directory saved by SetUp.
  wintest::TempCurrentDir dir;
  wintest::writeAll("broken.wav", "RIFF\x04\x00\x00\x00WAVE");
  wintest::writeAll("notes.xyz", "hello");
  struct Case {
    const char* name;
    uint32_t error;
  } cases[] = {{"broken.wav", 296}, {"notes.xyz", 281}};
  for (const Case& c : cases) {
    const uint32_t error = mci().send(std::string("open \"") + c.name + "\" alias music wait",
                                      nullptr, 0, nullptr);
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_FALSE(mci().errorText(error).empty()) << c.name;
    // Run after a failed open too, so that nothing keeps the alias from the next case.
    mci().send("close music", nullptr, 0, nullptr);
  }
}

// A 1x1 24-bit bitmap file.
std::string tinyBitmap() {
  const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                 1,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0,   0,   255, 0};
  // The length is passed explicitly, since the zero bytes in the data would end a C string early.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(RealMci, TrackStartPlaysAJapaneseNamedFileWithItsPicture) {
  wintest::TempCurrentDir program;
  const std::string music = program.file("曲");
  ASSERT_TRUE(CreateDirectoryA(music.c_str(), nullptr));
  ASSERT_TRUE(CopyFileA((musicDir() + "\\Sine A.wav").c_str(), (music + "\\サイン.wav").c_str(),
                        FALSE));
  // The picture has the track's name with another extension, which is how the start below comes to
  // have a trackPicture.
  wintest::writeAll(music + "\\サイン.bmp", tinyBitmap());

  RecordingWindow window;
  HWND savedMain = hm::mainWindow;
  // The window title, the WM_TIMER and the end notification checked below all have to reach this
  // window.
  hm::mainWindow = window.handle();
  hm::programDir = program.path();
  hm::settings = hm::Settings{};
  hm::trackCount = 1;
  // Clears the whole entry, so fields other than the two strings hold nothing from an earlier
  // test.
  std::memset(&hm::trackTable[0], 0, sizeof hm::trackTable[0]);
  std::strcpy(hm::trackTable[0].folder, music.c_str());
  std::strcpy(hm::trackTable[0].fileName, "サイン.wav");
  hm::resetPlaybackState();
  hm::paused = false;
  hm::playedCount = 0;
  // Chosen after resetPlaybackState, so the reset cannot undo the choice.
  hm::currentTrack = 0;

  EXPECT_TRUE(hm::startTrack(window.handle()));
  EXPECT_TRUE(hm::trackOpen);
  EXPECT_GT(hm::trackLengthMs, 2800);
  EXPECT_NE(hm::trackPicture, nullptr);
  // The test has not pumped messages yet, so this WM_TIMER was delivered while startTrack ran.
  EXPECT_EQ(timerMessages, 1);
  char title[128] = {};
  GetWindowTextA(window.handle(), title, sizeof title);
  EXPECT_STREQ(title, "Lumeharp 6:サイン.wav");
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  // Starting a track from another folder must leave the process in the program's directory.
  EXPECT_STREQ(current, program.path().c_str());
  // The notification is posted, so it reaches recordingProc only while messages are dispatched.
  EXPECT_TRUE(pumpUntil(
      [] {
        for (WPARAM w : notifications)
          if (w == MCI_NOTIFY_SUCCESSFUL) return true;
        return false;
      },
      15000));

  // Called while the window still exists; it must close the track and also let go of the picture.
  hm::stopPlayback();
  EXPECT_FALSE(hm::trackOpen);
  EXPECT_EQ(hm::trackPicture, nullptr);
  // Restored before the recording window is destroyed, so the global never keeps its dead handle.
  hm::mainWindow = savedMain;
  hm::trackCount = 0;
}

}  // namespace
