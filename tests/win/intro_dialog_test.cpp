// The intro-play dialog (110) created from its resource and driven by messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "base/ports.h"
#include "base/shell_win32.h"
#include "playback/intro_play.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"
#include "support/fakes.h"

namespace {

// Runs dialog 110 modally; `script` runs once inside its message loop with the dialog's handle.
// Returns the dialog's result.
std::function<void(HWND)> pendingScript;
// Result slot of findDialog: an enumeration callback can only return whether to go on, so it
// leaves the handle here for onTimer.
HWND openDialog = nullptr;
int timerTicks = 0;

// Matches the window class that Windows gives standard dialogs. Hidden ones are passed over, so a
// script never starts before the dialog is on screen; FALSE ends the enumeration at the first
// match.
BOOL CALLBACK findDialog(HWND w, LPARAM) {
  char cls[16] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(w)) {
    openDialog = w;
    return FALSE;
  }
  return TRUE;
}

// Runs inside the dialog's own modal loop, which dispatches the thread's timer messages. Each tick
// looks for the dialog afresh, so a handle from an earlier run is not reused.
void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD) {
  openDialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findDialog, 0);
  if (openDialog && pendingScript) {
    // Stopped before the script runs: a script that pumps messages would otherwise let further
    // ticks in.
    KillTimer(nullptr, id);
    auto script = std::move(pendingScript);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly and the
    // script cannot run twice.
    pendingScript = nullptr;
    script(openDialog);
    // A script that leaves the dialog open ends it, so that the test always returns.
    if (IsWindow(openDialog)) PostMessageA(openDialog, WM_COMMAND, IDC_INTRO_CANCEL, 0);
  } else if (++timerTicks > 500) {  // about 5 s without a dialog
    KillTimer(nullptr, id);
    ADD_FAILURE() << "the dialog did not appear";
  }
}

INT_PTR runDialog(std::function<void(HWND)> script) {
  pendingScript = std::move(script);
  timerTicks = 0;
  // Without a window SetTimer ignores the id it is given and returns a new one, which KillTimer
  // needs. The timer must exist before DialogBoxParamA, which blocks until the dialog ends.
  UINT_PTR timer = SetTimer(nullptr, 0, 10, onTimer);
  INT_PTR result = DialogBoxParamA(hm::appInstance, MAKEINTRESOURCEA(IDD_INTRO_PLAY), nullptr,
                                   hm::introDialogProc, 0);
  KillTimer(nullptr, timer);
  // Scripts capture locals of the test by reference, so one that never ran must not outlive this
  // call.
  pendingScript = nullptr;
  return result;
}

std::string fieldText(HWND dialog) {
  char text[64] = {};
  GetDlgItemTextA(dialog, IDC_INTRO_SECONDS, text, sizeof text);
  return text;
}

// Sets the check mark directly, without the notification a real click would send.
void enter(HWND dialog, bool checked, const char* text) {
  CheckDlgButton(dialog, IDC_INTRO_ENABLE, checked ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, IDC_INTRO_SECONDS, text);
}

// Puts a scripted UI port in place of the real one, so messages are recorded in ui.shown and no
// message box waits for an answer.
class IntroDialog : public testing::Test {
 protected:
  void SetUp() override {
    savedUi = hm::ports().ui;
    hm::ports().ui = &ui;
    hm::introSeconds = 0;
  }
  void TearDown() override {
    hm::ports().ui = savedUi;
    hm::introSeconds = 0;
  }
  // Opens the dialog, checks what it shows, enters the values and presses OK.
  void confirm(bool checked, const char* text, bool* stayedOpen = nullptr) {
    EXPECT_EQ(runDialog([&](HWND d) {
                enter(d, checked, text);
                SendMessageA(d, WM_COMMAND, IDC_INTRO_OK, 0);
                // SendMessageA returns after OK has been handled. EndDialog hides the dialog at
                // once but destroys it later, so visibility, not IsWindow, tells whether it was
                // accepted.
                if (stayedOpen) *stayedOpen = IsWindowVisible(d) != FALSE;
              }),
              0);
  }
  void expectShown(bool checked, const std::string& text) {
    runDialog([&](HWND d) {
      EXPECT_EQ(IsDlgButtonChecked(d, IDC_INTRO_ENABLE) == BST_CHECKED, checked);
      EXPECT_EQ(fieldText(d), text);
      // Leaves through Cancel, so looking at the values does not store them.
      SendMessageA(d, WM_COMMAND, IDC_INTRO_CANCEL, 0);
    });
  }
  hm::UiPort* savedUi = nullptr;
  fakes::ScriptedUi ui;
};

TEST_F(IntroDialog, ShowsItsResource) {
  runDialog([](HWND d) {
    char caption[64] = {};
    GetWindowTextA(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "イントロ再生");
    char text[64] = {};
    GetDlgItemTextA(d, IDC_INTRO_ENABLE, text, sizeof text);
    EXPECT_STREQ(text, "イントロ再生モードを使用する(&I)");
    GetDlgItemTextA(d, IDC_INTRO_CANCEL, text, sizeof text);
    EXPECT_STREQ(text, "ｷｬﾝｾﾙ");
    // The edit control turns its border into a client edge.
    HWND edit = GetDlgItem(d, IDC_INTRO_SECONDS);
    EXPECT_NE(GetWindowLongA(edit, GWL_STYLE) & ES_AUTOHSCROLL, 0);
    EXPECT_TRUE((GetWindowLongA(edit, GWL_STYLE) & WS_BORDER) ||
                (GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    // The low four style bits hold the button's type; the mask removes the other style flags.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_INTRO_ENABLE), GWL_STYLE) & 0xF,
              BS_AUTOCHECKBOX);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_INTRO_OK), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    SendMessageA(d, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(hm::introSeconds, 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(IntroDialog, FifteenSecondsAreKeptAndShownAgain) {
  // Zero seconds means the mode is off: box unchecked and field empty, not "0".
  expectShown(false, "");
  confirm(true, "15");
  EXPECT_EQ(hm::introSeconds, 15);
  expectShown(true, "15");
}

TEST_F(IntroDialog, ANegativeNumberIsRefusedAndTheDialogStaysOpen) {
  // Starts from 20, so a refused value can be told from one that reset the seconds to 0.
  hm::introSeconds = 20;
  bool stayedOpen = false;
  confirm(true, "-3", &stayedOpen);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(hm::introSeconds, 20);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "正しい数値を入力してください。");
  EXPECT_EQ(ui.shown[0].caption, "エラー");
  EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
  EXPECT_NE(ui.shown[0].owner, nullptr);  // the dialog
}

TEST_F(IntroDialog, TextThatIsNotANumberOrNothingSwitchesTheModeOff) {
  for (const char* text : {"abc", ""}) {
    // Set again in each round, because the round before leaves 0 and would hide a text that
    // changes nothing.
    hm::introSeconds = 30;
    confirm(true, text);
    EXPECT_EQ(hm::introSeconds, 0) << text;
    expectShown(false, "");
  }
}

TEST_F(IntroDialog, AnUncheckedBoxSwitchesTheModeOff) {
  hm::introSeconds = 12;
  // 30 would be accepted with the box checked, so the 0 comes from the unchecked box alone.
  confirm(false, "30");
  EXPECT_EQ(hm::introSeconds, 0);
}

TEST_F(IntroDialog, CancelAndCloseChangeNothing) {
  hm::introSeconds = 12;
  // The 0 stands for closing the window by WM_CLOSE instead of a command.
  for (int command : {IDC_INTRO_CANCEL, 0}) {
    runDialog([&](HWND d) {
      enter(d, true, "40");
      if (command) SendMessageA(d, WM_COMMAND, command, 0);
      else SendMessageA(d, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(hm::introSeconds, 12);
  }
}

}  // namespace
