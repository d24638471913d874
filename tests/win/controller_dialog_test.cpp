// The music controller (113) created from its resource and driven by messages, against a long
// track played by the real MCI.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/shell_win32.h"
#include "playback/controller.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "win/dialog_runner.h"
#include "win/support.h"

namespace {

constexpr unsigned kTrackSeconds = 60;

std::vector<WPARAM> commands;       // WM_COMMAND ids that reached the main window
std::vector<WPARAM> notifications;  // MM_MCINOTIFY codes

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
  if (message == MM_MCINOTIFY) notifications.push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string ask(const char* command) {
  std::string answer;
  hm::playbackPorts().mci->send(command, &answer, 64, nullptr);
  return answer;
}
long position() { return std::atol(ask("status music position wait").c_str()); }
std::string mode() { return ask("status music mode wait"); }

HWND slider(HWND dialog) { return GetDlgItem(dialog, IDC_CONTROLLER_SLIDER); }
int sliderPos(HWND dialog) { return int(SendMessageA(slider(dialog), TBM_GETPOS, 0, 0)); }
// The user drags the slider to `p`.
void drag(HWND dialog, int p) {
  SendMessageA(slider(dialog), TBM_SETPOS, TRUE, p);
  SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, p), LPARAM(slider(dialog)));
}

class Controller : public testing::Test {
 protected:
  void SetUp() override {
    savedUi_ = hm::ports().ui;
    hm::ports().ui = &ui;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = mainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HarmonautControllerTest";
    RegisterClassA(&wc);
    window = CreateWindowA("HarmonautControllerTest", "", WS_OVERLAPPED, 0, 0, 100, 50, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    savedMain_ = hm::mainWindow;
    hm::mainWindow = window;
    commands.clear();
    notifications.clear();
    hm::scrollEchoCount = 0;
    hm::seekHoldTicks = 0;
    hm::paused = false;
    hm::trackLengthMs = 0;
  }
  void TearDown() override {
    hm::stopPlayback();
    hm::mainWindow = savedMain_;
    hm::ports().ui = savedUi_;
    DestroyWindow(window);
    hm::seekHoldTicks = 0;
    hm::trackLengthMs = 0;
  }
  // A long silent track, open and playing as a track start leaves it.
  void playLongTrack() {
    wintest::writeAll(folder.file("long.wav"), winfiles::silentWav(kTrackSeconds));
    hm::MciPort& mci = *hm::playbackPorts().mci;
    ASSERT_EQ(mci.send("open \"" + folder.file("long.wav") + "\" alias music wait", nullptr, 0,
                       nullptr),
              0u);
    mci.send("set music time format milliseconds wait", nullptr, 0, nullptr);
    hm::trackLengthMs = std::atol(ask("status music length wait").c_str());
    ASSERT_GT(hm::trackLengthMs, 59000);
    mci.send("seek music to 30000", nullptr, 0, nullptr);
    ASSERT_EQ(mci.send("play music notify", nullptr, 0, window), 0u);
    hm::trackOpen = true;
  }
  INT_PTR run(std::vector<wintest::DialogStep> steps, DWORD timeoutMs = 10000) {
    return wintest::runDialog(IDD_CONTROLLER, hm::controllerDialogProc, nullptr,
                              std::move(steps), timeoutMs);
  }

  wintest::TempCurrentDir folder;
  fakes::ScriptedUi ui;
  HWND window = nullptr;

 private:
  hm::UiPort* savedUi_ = nullptr;
  HWND savedMain_ = nullptr;
};

TEST_F(Controller, ShowsItsResourceAndTheSliderAtZeroBeforeAnyTrack) {
  EXPECT_EQ(run({[&](HWND d) {
              char caption[64] = {};
              GetWindowTextA(d, caption, sizeof caption);
              EXPECT_STREQ(caption, "ミュージックコントローラ");
              RECT client;
              GetClientRect(d, &client);
              const SIZE size = wintest::dialogUnits(d, 214, 90);
              EXPECT_EQ(client.right, size.cx);
              EXPECT_EQ(client.bottom, size.cy);
              const LONG frame = DS_MODALFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
              EXPECT_EQ(GetWindowLongA(d, GWL_STYLE) & frame, WS_SYSMENU | WS_MINIMIZEBOX);
              char cls[32] = {};
              GetClassNameA(slider(d), cls, sizeof cls);
              EXPECT_STREQ(cls, "msctls_trackbar32");
              const LONG style = GetWindowLongA(slider(d), GWL_STYLE);
              EXPECT_EQ(style & (TBS_VERT | TBS_BOTH | TBS_NOTICKS), TBS_BOTH | TBS_NOTICKS);
              EXPECT_EQ(SendMessageA(slider(d), TBM_GETRANGEMIN, 0, 0), 0);
              EXPECT_EQ(SendMessageA(slider(d), TBM_GETRANGEMAX, 0, 0), 255);
              EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_CONTROLLER_CLOSE), GWL_STYLE) & 0xF,
                        BS_DEFPUSHBUTTON);
              char label[32] = {};
              GetDlgItemTextA(d, IDC_CONTROLLER_PAUSE, label, sizeof label);
              EXPECT_STREQ(label, "一時停止(&P)");
              EXPECT_EQ(sliderPos(d), 0);
              EXPECT_EQ(hm::scrollEchoCount, 3);  // the opening ran a timer step
              return true;
            }}),
            0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Controller, StandsOnTheTaskbarWithTheProgramsIcon) {
  run({[&](HWND d) {
    wintest::expectProgramIcon(d, hm::appInstance);
    return true;
  }});
}

TEST_F(Controller, SliderFollowsIgnoresItsEchoesSeeksAndResumesAfterThreeTicks) {
  playLongTrack();
  long sought = 0;
  run({// The opening placed the slider at the track's place, about the middle.
       [&](HWND d) {
         const int p = sliderPos(d);
         EXPECT_GE(p, 126);
         EXPECT_LE(p, 140);
         return true;
       },
       // Three scroll notifications after a timer step are its own echoes; the fourth seeks.
       [&](HWND d) {
         EXPECT_EQ(hm::scrollEchoCount, 3);
         for (int i = 0; i < 3; ++i) drag(d, 200);
         EXPECT_EQ(hm::seekHoldTicks, 0);
         EXPECT_EQ(mode(), "playing");
         drag(d, 200);
         EXPECT_EQ(hm::seekHoldTicks, 3);
         sought = long(int64_t(200) * hm::trackLengthMs / 255);
         EXPECT_NE(mode(), "playing");
         const long at = position();
         EXPECT_GE(at, sought - 50);
         EXPECT_LE(at, sought + 50);
         return true;
       },
       // The hold keeps the slider where the user left it, silent; playback resumes on the
       // third tick.
       [&](HWND d) {
         if (hm::seekHoldTicks == 0) return true;
         EXPECT_EQ(sliderPos(d), 200);
         EXPECT_NE(mode(), "playing");
         return false;
       },
       [&](HWND d) {
         EXPECT_EQ(mode(), "playing");
         return position() > sought + 100;
       },
       // Then the slider follows the track again.
       [&](HWND d) { return hm::scrollEchoCount == 3 && sliderPos(d) >= 200; }},
      15000);
  EXPECT_EQ(hm::seekHoldTicks, 0);
}

TEST_F(Controller, ClosingDuringTheHoldResumesAtTheSoughtPlace) {
  playLongTrack();
  run({[&](HWND d) {
    hm::scrollEchoCount = 0;
    drag(d, 64);
    EXPECT_EQ(hm::seekHoldTicks, 3);
    SendMessageA(d, WM_CLOSE, 0, 0);
    return true;
  }});
  EXPECT_EQ(hm::seekHoldTicks, 0);
  EXPECT_EQ(mode(), "playing");
  const long sought = long(int64_t(64) * hm::trackLengthMs / 255);
  EXPECT_GE(position(), sought - 50);
  EXPECT_LT(position(), sought + 5000);
}

TEST_F(Controller, ButtonsPostTheMainWindowsCommandsEscIsIgnoredAndEnterCloses) {
  run({[&](HWND d) {
         for (int id : {IDC_CONTROLLER_PREVIOUS, IDC_CONTROLLER_NEXT, IDC_CONTROLLER_PAUSE,
                        IDC_CONTROLLER_SEARCH, IDC_CONTROLLER_VOLUME})
           SendDlgItemMessageA(d, id, BM_CLICK, 0, 0);
         SetFocus(GetDlgItem(d, IDC_CONTROLLER_NEXT));
         PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
         return true;
       },
       [&](HWND d) {
         return commands.size() == 4 && notifications.size() == 1 && IsWindowVisible(d);
       },
       [&](HWND d) {
         SetFocus(slider(d));
         PostMessageA(slider(d), WM_KEYDOWN, VK_RETURN, 0);
         return true;
       }});
  EXPECT_EQ(commands, (std::vector<WPARAM>{CMD_PREVIOUS_TRACK, CMD_PAUSE, CMD_SEARCH,
                                           CMD_VOLUME_DIALOG}));
  EXPECT_EQ(notifications, (std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL}));
  // Esc arrived as IDCANCEL and left the controller open; Enter pressed 閉じる, which ended it.
  const std::vector<int>& received = wintest::dialogrun::commands;
  ASSERT_GE(received.size(), 7u);
  EXPECT_EQ(received[5], IDCANCEL);
  EXPECT_EQ(received[6], IDC_CONTROLLER_CLOSE);
}

}  // namespace
