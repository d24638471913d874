// The volume dialog (112) created from its resource and driven by messages, against the real
// mixer (under Wine the mixer's volume belongs to this process) and a real track start.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "app/setup_win32.h"
#include "base/ports.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/track_table.h"
#include "playback/playback_state.h"
#include "playback/track_start.h"
#include "playback/transport.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "volume/file_volume.h"
#include "volume/master_volume.h"
#include "volume/volume_win32.h"
#include "win/mixer_check.h"
#include "win/support.h"

namespace {

// Compared byte for byte with what GetWindowTextA returns, so the literal's encoding has to match
// the ANSI code page the test runs under.
constexpr char kCaption[] = "音量調節";

// Set by runDialog and emptied by the timer just before it runs the script, so a script runs once
// per dialog.
std::function<void(HWND)> pendingScript;
bool leaveOpen = false;  // the script ends the dialog itself through posted messages
// Keeps the handle after the dialog has gone, so that a test can check with IsWindow that it
// really ended.
HWND shownDialog = nullptr;
HWND foundDialog = nullptr;
// Ticks that ran no script. It restarts when the script starts, so the wait for the dialog and the
// wait for its end each get the full limit.
int timerTicks = 0;

// Leaves the match in foundDialog and returns FALSE to end the enumeration. Asking for a visible
// window keeps the script from running before WM_INITDIALOG has been handled, since the dialog is
// shown after that.
BOOL CALLBACK findDialog(HWND w, LPARAM) {
  char cls[16] = {}, caption[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, caption, sizeof caption);
  if (std::string(cls) == "#32770" && std::string(caption) == kCaption && IsWindowVisible(w)) {
    foundDialog = w;
    return FALSE;
  }
  return TRUE;
}

// Runs inside the dialog's modal loop, which dispatches the thread timer's messages. The first
// tick that sees the dialog runs the script; later ticks, if the timer is kept, serve as a
// watchdog.
void CALLBACK onTestTimer(HWND, UINT, UINT_PTR id, DWORD) {
  foundDialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findDialog, 0);
  if (foundDialog && pendingScript) {
    shownDialog = foundDialog;
    timerTicks = 0;
    // The script is taken out before it is called, so a tick that arrives while it pumps messages
    // cannot start it again. A moved-from std::function has no specified state, hence the explicit
    // nullptr.
    auto script = std::move(pendingScript);
    pendingScript = nullptr;
    script(foundDialog);
    if (!leaveOpen) {
      KillTimer(nullptr, id);
      // Posted, not sent: the dialog closes from its own loop after this callback has returned.
      if (IsWindow(foundDialog)) PostMessageA(foundDialog, WM_COMMAND, IDC_VOLUME_CLOSE, 0);
    }
  } else if (++timerTicks > 500) {  // about 5 s without the dialog, or without its end
    KillTimer(nullptr, id);
    if (foundDialog) {
      ADD_FAILURE() << "the dialog did not end";
      PostMessageA(foundDialog, WM_COMMAND, IDC_VOLUME_CLOSE, 0);
    } else {
      ADD_FAILURE() << "the dialog did not appear";
    }
  }
}

// Runs dialog 112 as the main window does (no owner); `script` runs once inside its message
// loop. With `endsItself` the dialog must end through what the script posted.
INT_PTR runDialog(std::function<void(HWND)> script, bool endsItself = false) {
  pendingScript = std::move(script);
  leaveOpen = endsItself;
  shownDialog = nullptr;
  timerTicks = 0;
  // Without a window the id argument is ignored and SetTimer picks one, so the returned id is the
  // one to kill.
  UINT_PTR timer = SetTimer(nullptr, 0, 10, onTestTimer);
  INT_PTR result = DialogBoxParamA(hm::appInstance, MAKEINTRESOURCEA(IDD_VOLUME), nullptr,
                                   hm::volumeDialogProc, 0);
  // Needed for dialogs that end themselves, whose timer is still running. Dropping a script that
  // never ran keeps its captured references from reaching the next dialog.
  KillTimer(nullptr, timer);
  pendingScript = nullptr;
  return result;
}

// The scale runs downwards: position 0 is the top and full volume, and the percentage written is
// 100 minus the position, so 40 stands for 60 %.
int position(HWND d) { return int(SendDlgItemMessageA(d, IDC_VOLUME_SLIDER, TBM_GETPOS, 0, 0)); }

std::string text(HWND d, int id) {
  char buffer[128] = {};
  GetDlgItemTextA(d, id, buffer, sizeof buffer);
  return buffer;
}

// Any nonzero value counts as muted, which is why the tests compare with 0 and not with 1.
uint32_t mute() {
  uint32_t on = 0;
  EXPECT_TRUE(hm::getMute(on));
  return on;
}

// BM_CLICK acts as a full press and release, so the automatic check box has already toggled when
// the dialog is notified, and the effect can be checked on return.
void click(HWND d, int id) { SendDlgItemMessageA(d, id, BM_CLICK, 0, 0); }
// Calls the dialog's timer handling directly. The script holds up the message loop, so a real
// timer message does not get in between two checks.
void tick(HWND d) { SendMessageA(d, WM_TIMER, TIMER_VOLUME_DIALOG, 0); }

// Each test changes the real mixer and the program's globals, so both are saved before and put
// back after. Message boxes go to `ui`, where a test can read their text and owner.
class VolumeDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hm::getMasterVolume(savedVolume_));
    ASSERT_TRUE(hm::getMute(savedMute_));
    ASSERT_TRUE(hm::setMute(0));
    savedDefault_ = hm::defaultVolume;
    savedUi_ = hm::ports().ui;
    hm::ports().ui = &ui;
    // -1 means that no track's stored volume is waiting to be taken over by the dialog.
    hm::currentFileVolume = -1;
  }
  void TearDown() override {
    // `ui` dies with the fixture, so the port must stop pointing at it here.
    hm::ports().ui = savedUi_;
    hm::defaultVolume = savedDefault_;
    hm::currentFileVolume = -1;
    hm::setMasterVolume(savedVolume_);
    hm::setMute(savedMute_);
  }
  fakes::ScriptedUi ui;

 private:
  uint16_t savedVolume_ = 0;
  uint32_t savedMute_ = 0;
  uint16_t savedDefault_ = 0;
  hm::UiPort* savedUi_ = nullptr;
};

TEST_F(VolumeDialog, ShowsItsResourceCentredWithAMinimiseBoxAndNoModalFrame) {
  ASSERT_TRUE(hm::setMasterVolume(0));  // so that the percentage shows what the resource says
  runDialog([](HWND d) {
    EXPECT_EQ(GetWindow(d, GW_OWNER), nullptr);
    const LONG style = GetWindowLongA(d, GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              LONG(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(GetWindowLongA(d, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);

    LOGFONTA font = {};
    GetObjectA(HFONT(SendMessageA(d, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "ＭＳ Ｐゴシック");

    RECT frame, work;
    GetWindowRect(d, &frame);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Measured against the work area, which leaves out the taskbar; 2 pixels are allowed for
    // rounding.
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 2);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 2);
    RECT client, size = {0, 0, 159, 190};
    GetClientRect(d, &client);
    // Turns the dialog units of the template into pixels using the dialog's own font, so the check
    // does not depend on the font's metrics.
    MapDialogRect(d, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    struct Control {
      int id;
      const char* cls;
      const char* text;
      // Only the bits in `styleMask` are compared. For buttons 0xF covers the button type, so
      // flags such as WS_TABSTOP do not matter.
      LONG styleMask, style;
      RECT at;  // dialog units: left, top, width, height
    } controls[] = {
        {IDC_VOLUME_SLIDER, "msctls_trackbar32", "", TBS_VERT | TBS_BOTH | TBS_NOTICKS,
         TBS_VERT | TBS_BOTH | TBS_NOTICKS, {15, 15, 15, 140}},
        {IDC_VOLUME_100, "Button", "&100%", 0xF, BS_PUSHBUTTON, {35, 15, 19, 14}},
        {IDC_VOLUME_75, "Button", "&75%", 0xF, BS_PUSHBUTTON, {35, 45, 19, 14}},
        {IDC_VOLUME_50, "Button", "&50%", 0xF, BS_PUSHBUTTON, {35, 75, 19, 14}},
        {IDC_VOLUME_25, "Button", "&25%", 0xF, BS_PUSHBUTTON, {35, 110, 19, 14}},
        {IDC_VOLUME_0, "Button", "&0%", 0xF, BS_PUSHBUTTON, {35, 145, 19, 14}},
        {IDC_VOLUME_PERCENT, "Static", "0", SS_TYPEMASK, SS_CENTER, {10, 155, 20, 10}},
        {IDC_VOLUME_MUTE, "Button", "ミュート(&M)", 0xF, BS_AUTOCHECKBOX, {10, 170, 47, 10}},
        {IDC_VOLUME_USE_DEFAULT, "Button", "デフォルトを使用(&U)", 0xF, BS_PUSHBUTTON,
         {60, 20, 90, 14}},
        {IDC_VOLUME_SET_DEFAULT, "Button", "デフォルトに設定(&S)", 0xF, BS_PUSHBUTTON,
         {60, 35, 90, 14}},
        {IDC_VOLUME_STORE_FILE, "Button", "このファイルに音量を設定(&F)", 0xF, BS_PUSHBUTTON,
         {60, 60, 90, 14}},
        {IDC_VOLUME_REMOVE_FILE, "Button", "このファイルのボリューム\n設定を削除(&D)",
         0xF | BS_MULTILINE, BS_PUSHBUTTON | BS_MULTILINE, {60, 75, 90, 20}},
        {IDC_VOLUME_CLOSE, "Button", "閉じる(&X)", 0xF, BS_DEFPUSHBUTTON, {75, 165, 65, 15}},
    };
    for (const Control& c : controls) {
      HWND control = GetDlgItem(d, c.id);
      // A failed ASSERT leaves just the script; the timer callback still goes on to close the
      // dialog.
      ASSERT_NE(control, nullptr) << c.id;
      char cls[64] = {};
      GetClassNameA(control, cls, sizeof cls);
      EXPECT_STRCASEEQ(cls, c.cls) << c.id;
      if (c.id != IDC_VOLUME_SLIDER) {
        EXPECT_EQ(text(d, c.id), c.text) << c.id;
      }
      EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & c.styleMask, c.style) << c.id;
      // The dialog manager converts position and size each on its own.
      RECT want = c.at;
      MapDialogRect(d, &want);
      RECT got;
      GetWindowRect(control, &got);
      // Two points are the two corners of the rectangle, moved from screen to client coordinates,
      // in which the wanted position is given.
      MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&got), 2);
      EXPECT_EQ(got.left, want.left) << c.id;
      EXPECT_EQ(got.top, want.top) << c.id;
      EXPECT_EQ(got.right - got.left, want.right) << c.id;
      EXPECT_EQ(got.bottom - got.top, want.bottom) << c.id;
    }
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_VOLUME_SLIDER, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_VOLUME_SLIDER, TBM_GETRANGEMAX, 0, 0), 100);
  });
  EXPECT_TRUE(ui.shown.empty());
}

// On opening, the position is 99 minus the truncated percentage, not below 0, while a tick writes
// 100 minus the position. So 13107 reads as 20 %, gives position 79 and is written back as 21 %,
// 13762. 49151 reads as 74 %, gives 25, and 75 % is 49151 again.
TEST_F(VolumeDialog, TheSliderComesFromTheMixerAndTheFirstTickWritesItBack) {
  struct Case {
    uint16_t volume;
    int position;
    const char* text;
    uint16_t ticked;
    const char* tickedText;
  } cases[] = {{65535, 0, "100", 65535, "100"},
               {0, 99, "0", 655, "1"},
               {20 * 65535 / 100, 79, "20", 21 * 65535 / 100, "21"},
               {49151, 25, "74", 49151, "75"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(hm::setMasterVolume(c.volume));
    runDialog([&](HWND d) {
      EXPECT_EQ(position(d), c.position) << c.volume;
      EXPECT_EQ(text(d, IDC_VOLUME_PERCENT), c.text) << c.volume;
      tick(d);
      EXPECT_TRUE(wintest::mixerVolumeIs(c.ticked)) << c.volume;
      EXPECT_EQ(text(d, IDC_VOLUME_PERCENT), c.tickedText) << c.volume;
      EXPECT_EQ(position(d), c.position) << c.volume;
    });
  }
}

TEST_F(VolumeDialog, PresetsAndTheSliderSetTheMixerAtOnce) {
  ASSERT_TRUE(hm::setMasterVolume(65535));
  runDialog([](HWND d) {
    click(d, IDC_VOLUME_50);
    // Percentages are truncated to mixer units: 50 * 65535 / 100 is 32767.5, hence 32767.
    EXPECT_TRUE(wintest::mixerVolumeIs(32767));
    EXPECT_EQ(position(d), 50);
    EXPECT_EQ(text(d, IDC_VOLUME_PERCENT), "50");
    click(d, IDC_VOLUME_0);
    EXPECT_TRUE(wintest::mixerVolumeIs(0));
    click(d, IDC_VOLUME_75);
    EXPECT_TRUE(wintest::mixerVolumeIs(49151));

    // The user drags the thumb: the trackbar reports a vertical scroll.
    HWND slider = GetDlgItem(d, IDC_VOLUME_SLIDER);
    // TBM_SETPOS does not notify the parent, so the scroll message that a drag would cause is sent
    // by hand.
    SendMessageA(slider, TBM_SETPOS, TRUE, 40);
    SendMessageA(d, WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 40), LPARAM(slider));
    EXPECT_TRUE(wintest::mixerVolumeIs(60 * 65535 / 100));
    EXPECT_EQ(text(d, IDC_VOLUME_PERCENT), "60");

    // A preset of the menu is undone by the next tick.
    hm::onVolumeCommand(nullptr, CMD_VOLUME_0);
    EXPECT_TRUE(wintest::mixerVolumeIs(0));
    tick(d);
    // The slider still stands at 40, and the tick writes its 60 % over the menu's 0.
    EXPECT_TRUE(wintest::mixerVolumeIs(60 * 65535 / 100));
  });
}

// The box is read from the mixer when the dialog opens; from then on it is the box that rules, and
// a tick undoes a mute switched elsewhere.
TEST_F(VolumeDialog, TheMuteBoxSwitchesMuteAndHoldsItOnEveryTick) {
  ASSERT_TRUE(hm::setMute(1));
  runDialog([](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_VOLUME_MUTE), UINT(BST_CHECKED));
    click(d, IDC_VOLUME_MUTE);
    EXPECT_EQ(mute(), 0u);
    hm::onVolumeCommand(nullptr, CMD_MUTE);  // the menu's mute
    EXPECT_NE(mute(), 0u);
    tick(d);
    EXPECT_EQ(mute(), 0u);
    click(d, IDC_VOLUME_MUTE);
    EXPECT_NE(mute(), 0u);
  });
  ASSERT_TRUE(hm::setMute(0));
  runDialog([](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_VOLUME_MUTE), UINT(BST_UNCHECKED));
  });
}

TEST_F(VolumeDialog, DefaultVolumeIsSetFromTheSliderAndUsedAgain) {
  ASSERT_TRUE(hm::setMasterVolume(65535));
  // A value that no step here produces, so the check below shows that the click wrote it.
  hm::defaultVolume = 1234;
  runDialog([](HWND d) {
    // Moves the slider alone and leaves the mixer at 65535, so a default of 60 % can only have
    // come from the slider.
    SendDlgItemMessageA(d, IDC_VOLUME_SLIDER, TBM_SETPOS, TRUE, 40);
    click(d, IDC_VOLUME_SET_DEFAULT);
    EXPECT_EQ(hm::defaultVolume, 60 * 65535 / 100);
    click(d, IDC_VOLUME_100);
    click(d, IDC_VOLUME_USE_DEFAULT);
    EXPECT_EQ(position(d), 39);  // 99 - 60, as every sync
    // The default 39321 reads as 60 %, the slider goes to 39, and the mixer then gets the slider's
    // 61 %, 39976.
    EXPECT_TRUE(wintest::mixerVolumeIs(61 * 65535 / 100));
  });
  // Quitting the player restores the default that the dialog set.
  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  hm::playerTeardown(window);
  DestroyWindow(window);
  // The stored default itself, 39321, without the extra percent that going through the slider
  // adds.
  EXPECT_TRUE(wintest::mixerVolumeIs(60 * 65535 / 100));
}

TEST_F(VolumeDialog, EscDoesNothingAndEnterPressesClose) {
  ASSERT_TRUE(hm::setMasterVolume(65535));
  INT_PTR result = runDialog(
      [](HWND d) {
        // Posted, so that the dialog's own loop turns the keys into commands, in this order.
        PostMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0);
        // The command that Esc is turned into is also posted by itself, so the test covers it even
        // if the key message yields none.
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(GetDlgItem(d, IDC_VOLUME_50), BM_CLICK, 0, 0);
        PostMessageA(d, WM_KEYDOWN, VK_RETURN, 0);
      },
      true);
  // DialogBoxParamA returns -1 when the dialog cannot be created, so 0 is not mistaken for that
  // failure.
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(IsWindow(shownDialog));
  EXPECT_TRUE(wintest::mixerVolumeIs(32767)) << "the dialog was still open after Esc";
}

TEST_F(VolumeDialog, StandsOnTheTaskbarWithTheProgramsIcon) {
  runDialog([](HWND d) { wintest::expectProgramIcon(d, hm::appInstance); });
}

TEST_F(VolumeDialog, TheCloseBoxEndsItAndTheMinimiseBoxWorks) {
  INT_PTR result = runDialog(
      [](HWND d) {
        // Sent, so that the window is already minimised when IsIconic is asked.
        SendMessageA(d, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(IsIconic(d));
        SendMessageA(d, WM_SYSCOMMAND, SC_RESTORE, 0);
        PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
      },
      true);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(IsWindow(shownDialog));
}

// Empty when the variable is not set; the test below then fails instead of being skipped.
std::string musicDir() {
  const char* dir = std::getenv("HARMONAUT_MUSIC");
  return dir ? dir : "";
}

// A track with a stored volume starts while the dialog is open; the buttons of the track then
// store and remove its volume with the dialog as owner of their messages.
TEST_F(VolumeDialog, AStoredVolumeOfATrackStartIsTakenOverByTheSlider) {
  ASSERT_FALSE(musicDir().empty()) << "HARMONAUT_MUSIC names the sample tracks";
  // Declared first and so destroyed last: the folder with the played file is deleted after
  // playback has stopped and the window is gone.
  wintest::TempCurrentDir program;
  const std::string track = program.file("Sine A.wav");
  ASSERT_TRUE(CopyFileA((musicDir() + "\\Sine A.wav").c_str(), track.c_str(), FALSE));
  // One line per track: full path, comma, percentage.
  wintest::writeAll(program.file("volume.dat"), track + ",30\n");

  HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND savedMain = hm::mainWindow;
  hm::mainWindow = window;
  hm::programDir = program.path();
  hm::settings = hm::Settings{};
  hm::trackCount = 1;
  // Clears the fields that the two copies below do not fill.
  std::memset(&hm::trackTable[0], 0, sizeof hm::trackTable[0]);
  std::strcpy(hm::trackTable[0].folder, program.path().c_str());
  std::strcpy(hm::trackTable[0].fileName, "Sine A.wav");
  hm::resetPlaybackState();
  hm::paused = false;
  hm::playedCount = 0;

  // Starts at full volume, so that a drop to 30 % must come from the track start.
  ASSERT_TRUE(hm::setMasterVolume(65535));
  runDialog([&](HWND d) {
    hm::currentTrack = 0;
    ASSERT_TRUE(hm::startTrack(window));
    EXPECT_TRUE(wintest::mixerVolumeIs(19660));  // 30 % from volume.dat
    // This tick takes the stored volume over: the slider is set to 99 - 29 = 70 and the waiting
    // value is cleared. The next tick writes 100 - 70 = 30 %, which is 19660 again, so the level
    // no longer drifts.
    tick(d);
    EXPECT_EQ(position(d), 70);  // 19660 reads as 29 %
    EXPECT_EQ(text(d, IDC_VOLUME_PERCENT), "29");
    EXPECT_EQ(hm::currentFileVolume, -1);
    EXPECT_TRUE(wintest::mixerVolumeIs(19660));
    tick(d);
    EXPECT_TRUE(wintest::mixerVolumeIs(19660));  // and it stays
    EXPECT_EQ(text(d, IDC_VOLUME_PERCENT), "30");

    // Position 20 means 80 %, the number expected in the file, although the mixer is still at 30
    // %.
    SendDlgItemMessageA(d, IDC_VOLUME_SLIDER, TBM_SETPOS, TRUE, 20);
    click(d, IDC_VOLUME_STORE_FILE);
    EXPECT_EQ(wintest::readAll(program.file("volume.dat")), track + ",80\n");
    click(d, IDC_VOLUME_REMOVE_FILE);
    EXPECT_EQ(wintest::readAll(program.file("volume.dat")), "");
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, track + " の音量制御は正常に設定されました。");
    EXPECT_EQ(ui.shown[1].text, track + " の音量制御は削除されました。");
    for (const fakes::ShownBox& box : ui.shown) EXPECT_EQ(box.owner, d);
  });

  // Stops playback while its window still exists and before the folder is removed at the end of
  // the scope.
  hm::stopPlayback();
  hm::mainWindow = savedMain;
  hm::trackCount = 0;
  hm::currentTrack = -1;
  DestroyWindow(window);
}

}  // namespace
