// The music controller (113) created from its resource and driven by messages, against a long
// track played by the real MCI.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/track_table.h"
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
// A drag of the slider to `p` in one step, as a trackbar reports it.
void drag(HWND dialog, int p) {
  SendMessageA(slider(dialog), TBM_SETPOS, TRUE, p);
  SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, p), LPARAM(slider(dialog)));
}

// The scroll codes of the WM_HSCROLL notifications and the count of timer steps that reached
// the controller.
std::vector<int> scrolls;
int timerSteps = 0;
INT_PTR CALLBACK countingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL) scrolls.push_back(LOWORD(wParam));
  if (message == WM_TIMER) ++timerSteps;
  return hm::controllerDialogProc(dialog, message, wParam, lParam);
}

// A trackbar that, unlike Wine's, notifies its parent of moves made with TBM_SETPOS.
WNDPROC trackbarProc = nullptr;
LRESULT CALLBACK echoingTrackbar(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcA(trackbarProc, w, message, wParam, lParam);
  if (message == TBM_SETPOS) {
    const int p = int(CallWindowProcA(trackbarProc, w, TBM_GETPOS, 0, 0));
    SendMessageA(GetParent(w), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, p), LPARAM(w));
    SendMessageA(GetParent(w), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), LPARAM(w));
  }
  return result;
}

// The thumb's centre in the trackbar's client coordinates.
POINT thumbCentre(HWND dialog) {
  RECT r = {};
  SendMessageA(slider(dialog), TBM_GETTHUMBRECT, 0, LPARAM(&r));
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
// A mouse message of the user at `p` of the trackbar; the cursor is put there too.
void mouse(HWND dialog, UINT message, POINT p) {
  POINT screen = p;
  ClientToScreen(slider(dialog), &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageA(slider(dialog), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
               MAKELPARAM(p.x, p.y));
}

// Waits until `n` timer steps have reached the controller since its first try.
wintest::DialogStep ticksPassed(int n) {
  auto start = std::make_shared<int>(-1);
  return [start, n](HWND) {
    if (*start < 0) *start = timerSteps;
    return timerSteps - *start >= n;
  };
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
    hm::placeSought = -1;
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
    hm::trackCount = 0;
    hm::currentTrack = -1;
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
    scrolls.clear();
    timerSteps = 0;
    return wintest::runDialog(IDD_CONTROLLER, countingProc, nullptr, std::move(steps),
                              timeoutMs);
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
              EXPECT_EQ(hm::scrollEchoCount, 0);  // no move of the dialog's own under way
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

TEST_F(Controller, TheTimersMovesAreNoSeeksAndWinesTrackbarSendsNoNotificationForThem) {
  playLongTrack();
  int first = -1;
  run({// The opening placed the slider at the track's place, about the middle.
           [&](HWND d) {
             first = sliderPos(d);
             EXPECT_GE(first, 126);
             EXPECT_LE(first, 140);
             return true;
           },
           // Five timer steps later the slider has followed the track, with TBM_SETPOS each.
           ticksPassed(5),
           [&](HWND d) {
             EXPECT_GE(sliderPos(d), first);
             return true;
           }});
  EXPECT_TRUE(scrolls.empty()) << "Wine's TBM_SETPOS notified the dialog";
  EXPECT_EQ(hm::seekHoldTicks, 0);
  EXPECT_EQ(mode(), "playing");
}

TEST_F(Controller, EchoesOfItsOwnMovesAreIgnoredAndTheUsersMovesStillSeek) {
  playLongTrack();
  int place = -1;
  run({[&](HWND d) {
             trackbarProc = WNDPROC(
                 SetWindowLongPtrA(slider(d), GWLP_WNDPROC, LONG_PTR(echoingTrackbar)));
             return true;
           },
           ticksPassed(5),
           // Every timer step echoed; none of them sought.
           [&](HWND d) {
             EXPECT_GE(scrolls.size(), 10u);
             EXPECT_EQ(hm::seekHoldTicks, 0);
             EXPECT_EQ(mode(), "playing");
             place = sliderPos(d);
             SetFocus(slider(d));
             PostMessageA(slider(d), WM_KEYDOWN, VK_NEXT, 1);
             PostMessageA(slider(d), WM_KEYUP, VK_NEXT, 0xC0000001);
             return true;
           },
           [&](HWND d) {
             if (hm::seekHoldTicks == 0) return false;
             EXPECT_GE(sliderPos(d), place + 51);
             EXPECT_LE(sliderPos(d), place + 53);
             EXPECT_NE(mode(), "playing");
             return true;
           }});
}

// Waits until the slider follows the playing track: no seek on hold, and a timer step has shown
// the track's place since the last seek.
wintest::DialogStep following() {
  return [](HWND) {
    return hm::seekHoldTicks == 0 && hm::placeSought == -1 && mode() == "playing";
  };
}

// Waits for the seek of a move of the user to a place from `low` to `high`; the place goes to
// `place`, and the device stands there, silent.
wintest::DialogStep sought(int low, int high, int& place) {
  return [low, high, &place](HWND d) {
    if (hm::seekHoldTicks == 0) return false;
    place = sliderPos(d);
    EXPECT_GE(place, low);
    EXPECT_LE(place, high);
    EXPECT_EQ(hm::placeSought, place);
    EXPECT_NE(mode(), "playing");
    const long target = long(int64_t(place) * hm::trackLengthMs / 255);
    EXPECT_GE(position(), target - 50);
    EXPECT_LE(position(), target + 50);
    return true;
  };
}

// After the hold the track plays on from `place`, and the thumb follows it from there instead
// of snapping back.
std::vector<wintest::DialogStep> playsOnFrom(const int& place) {
  return {[](HWND) { return hm::seekHoldTicks == 0 && mode() == "playing"; },
          [&place](HWND d) {
            EXPECT_GE(sliderPos(d), place);
            return true;
          },
          [&place](HWND d) { return sliderPos(d) > place; },
          [&place](HWND d) {
            EXPECT_LE(sliderPos(d), place + 6);
            const long target = long(int64_t(place) * hm::trackLengthMs / 255);
            EXPECT_GE(position(), target);
            EXPECT_LT(position(), target + 3000);
            return true;
          }};
}

std::vector<wintest::DialogStep> operator+(std::vector<wintest::DialogStep> a,
                                           std::vector<wintest::DialogStep> b) {
  for (auto& step : b) a.push_back(std::move(step));
  return a;
}

TEST_F(Controller, PageDownSeeksAPageOnAndTheThumbStaysThere) {
  playLongTrack();
  int before = -1, place = -1;
  run(std::vector<wintest::DialogStep>{
          following(),
          [&](HWND d) {
            before = sliderPos(d);
            SetFocus(slider(d));
            PostMessageA(slider(d), WM_KEYDOWN, VK_NEXT, 1);
            PostMessageA(slider(d), WM_KEYUP, VK_NEXT, 0xC0000001);
            return true;
          },
          [&](HWND d) { return sought(before + 51, before + 53, place)(d); }} +
      playsOnFrom(place));
}

TEST_F(Controller, AClickOnTheChannelSeeksAPageTowardsItAndTheThumbStaysThere) {
  playLongTrack();
  int before = -1, place = -1;
  run(std::vector<wintest::DialogStep>{
          following(),
          [&](HWND d) {
            before = sliderPos(d);
            RECT thumb = {};
            SendMessageA(slider(d), TBM_GETTHUMBRECT, 0, LPARAM(&thumb));
            const POINT click = {thumb.right + 30, (thumb.top + thumb.bottom) / 2};
            mouse(d, WM_LBUTTONDOWN, click);
            mouse(d, WM_LBUTTONUP, click);
            return true;
          },
          [&](HWND d) { return sought(before + 51, before + 53, place)(d); },
          [&](HWND d) { return GetCapture() != slider(d); }} +
      playsOnFrom(place));
}

TEST_F(Controller, ASlowDragSeeksOnEveryStepAndTheHeldThumbStaysWhereTheUserHasIt) {
  playLongTrack();
  POINT grab = {};
  int place = -1, last = -1;
  std::vector<wintest::DialogStep> steps = {following(), [&](HWND d) {
                                              grab = thumbCentre(d);
                                              last = sliderPos(d);
                                              mouse(d, WM_LBUTTONDOWN, grab);
                                              return true;
                                            }};
  // Four steps of 8 pixels, each after a timer step has updated the controller: every one
  // seeks.
  for (int i = 1; i <= 4; ++i) {
    steps.push_back([&, i](HWND d) {
      mouse(d, WM_MOUSEMOVE, {grab.x + 8 * i, grab.y});
      return true;
    });
    steps.push_back([&](HWND d) {
      if (sliderPos(d) == last) return false;
      if (!sought(last + 1, last + 12, place)(d)) return false;
      EXPECT_EQ(GetCapture(), slider(d));
      last = place;
      return true;
    });
    steps.push_back(ticksPassed(2));
  }
  // The user holds the thumb still: the hold runs out and playback resumes there, while the
  // timer leaves the thumb alone under the mouse.
  steps.push_back([](HWND) { return hm::seekHoldTicks == 0 && mode() == "playing"; });
  steps.push_back(ticksPassed(3));
  steps.push_back([&](HWND d) {
    EXPECT_EQ(GetCapture(), slider(d));
    EXPECT_EQ(sliderPos(d), place);
    EXPECT_EQ(hm::seekHoldTicks, 0);
    EXPECT_EQ(mode(), "playing");
    const long target = long(int64_t(place) * hm::trackLengthMs / 255);
    EXPECT_GE(position(), target);
    EXPECT_LT(position(), target + 2000);
    mouse(d, WM_LBUTTONUP, {grab.x + 32, grab.y});
    return true;
  });
  // Let go at the same place: no new seek, and the thumb follows the track from there.
  steps.push_back([&](HWND d) { return GetCapture() != slider(d); });
  steps.push_back([&](HWND d) {
    EXPECT_EQ(hm::seekHoldTicks, 0);
    return true;
  });
  steps.push_back([&](HWND d) { return sliderPos(d) > place; });
  steps.push_back([&](HWND d) {
    EXPECT_EQ(mode(), "playing");
    return true;
  });
  run(std::move(steps));
}

TEST_F(Controller, SeekResumesAfterThreeTicksAndTheSliderFollowsFromThere) {
  playLongTrack();
  long sought = 0;
  run({[&](HWND d) {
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
       [&](HWND d) { return sliderPos(d) > 200; }},
      15000);
  EXPECT_EQ(hm::seekHoldTicks, 0);
}

// Wine's device for mp3 and wma refuses "seek music to", but plays "from" a place.
TEST_F(Controller, AnMp3SeeksThoughItsDeviceRefusesTheSeekCommand) {
  const char* music = std::getenv("HARMONAUT_MUSIC");
  ASSERT_NE(music, nullptr) << "HARMONAUT_MUSIC names the sample tracks";
  hm::MciPort& mci = *hm::playbackPorts().mci;
  ASSERT_EQ(mci.send(std::string("open \"") + music + "\\Sine B.mp3\" alias music wait", nullptr,
                     0, nullptr),
            0u);
  mci.send("set music time format milliseconds wait", nullptr, 0, nullptr);
  hm::trackLengthMs = std::atol(ask("status music length wait").c_str());
  ASSERT_GT(hm::trackLengthMs, 2500);
  ASSERT_EQ(mci.send("play music notify", nullptr, 0, window), 0u);
  hm::trackOpen = true;
  const long sought = long(int64_t(170) * hm::trackLengthMs / 255);
  run({[&](HWND d) {
         drag(d, 170);
         return true;
       },
       [&](HWND d) { return hm::seekHoldTicks == 0; },
       [&](HWND d) {
         EXPECT_EQ(mode(), "playing");
         EXPECT_GE(position(), sought - 100);
         return true;
       }},
      10000);
}

// Both sample mp3 tracks as rows 0 and 1 of the catalogue, in the test's folder.
void catalogueOfTwoMp3s(const wintest::TempCurrentDir& folder) {
  const std::string sample = std::string(std::getenv("HARMONAUT_MUSIC")) + "\\Sine B.mp3";
  hm::programDir = folder.path();
  hm::settings = hm::Settings{};
  hm::resetPlaybackState();
  hm::trackCount = 2;
  for (int row = 0; row < 2; ++row) {
    const std::string name = row == 0 ? "First.mp3" : "Second.mp3";
    const std::string copy = folder.file(name);
    CopyFileW(std::wstring(sample.begin(), sample.end()).c_str(),
              std::wstring(copy.begin(), copy.end()).c_str(), FALSE);
    std::memset(&hm::trackTable[row], 0, sizeof hm::trackTable[row]);
    std::strcpy(hm::trackTable[row].folder, folder.path().c_str());
    std::strcpy(hm::trackTable[row].fileName, name.c_str());
  }
}

// A seek of the slider while an mp3 is paused: the device refuses the seek, the track stays
// paused and the thumb stays at the new place, and the resume plays from there.
TEST_F(Controller, APausedMp3StaysWhereTheSliderSoughtAndResumesThere) {
  ASSERT_NE(std::getenv("HARMONAUT_MUSIC"), nullptr) << "HARMONAUT_MUSIC names the sample tracks";
  catalogueOfTwoMp3s(folder);
  hm::currentTrack = 0;
  ASSERT_TRUE(hm::startTrack(window));
  hm::togglePause(window);
  ASSERT_TRUE(wintest::pumpUntil([] { return mode() == "paused"; }, 5000));
  const long pausedAt = position();
  const long sought = long(int64_t(170) * hm::trackLengthMs / 255);
  ASSERT_LT(pausedAt, sought - 1000);
  run({[&](HWND d) {
         drag(d, 170);
         return true;
       },
       [&](HWND) { return hm::seekHoldTicks == 0; },
       ticksPassed(3),
       [&](HWND d) {
         EXPECT_EQ(sliderPos(d), 170) << "the thumb went back to the old place";
         EXPECT_NE(mode(), "playing");
         EXPECT_TRUE(hm::paused);
         hm::togglePause(window);
         return true;
       },
       [&](HWND) { return mode() == "playing"; },
       [&](HWND) {
         EXPECT_GE(position(), sought - 100) << "the resume played from " << pausedAt;
         return true;
       }});
}

// The device refuses the seek, and another track starts within the hold (a search play): the
// end of the hold leaves the new track playing from its start.
TEST_F(Controller, AHoldOfAnMp3EndsWithItsTrack) {
  ASSERT_NE(std::getenv("HARMONAUT_MUSIC"), nullptr) << "HARMONAUT_MUSIC names the sample tracks";
  catalogueOfTwoMp3s(folder);
  hm::currentTrack = 0;
  ASSERT_TRUE(hm::startTrack(window));
  ASSERT_TRUE(wintest::pumpUntil([] { return mode() == "playing"; }, 5000));
  const long sought = long(int64_t(200) * hm::trackLengthMs / 255);
  run({[&](HWND d) {
         drag(d, 200);
         EXPECT_EQ(hm::seekHoldTicks, 3);
         hm::currentTrack = 1;
         hm::selectionChecks = false;
         EXPECT_TRUE(hm::startTrack(window));
         return true;
       },
       [&](HWND) { return hm::seekHoldTicks == 0; },
       ticksPassed(1),
       [&](HWND d) {
         EXPECT_EQ(mode(), "playing");
         EXPECT_LT(position(), sought - 500) << "the new track was played from the old one's place";
         EXPECT_LT(sliderPos(d), 150);
         return true;
       }});
  EXPECT_EQ(hm::currentTrack, 1);
}

TEST_F(Controller, ClosingDuringTheHoldResumesAtTheSoughtPlace) {
  playLongTrack();
  run({[&](HWND d) {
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
