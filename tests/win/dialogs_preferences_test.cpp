// The preferences dialog (107) and the colour picker (109), created from their resources and
// driven by messages: the record they write, the Run value, the stops of OK, the sliders.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>

#include "app/tray_win32.h"
#include "base/ports.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "catalogue/catalogue_win32.h"
#include "dialogs/colour_picker_win32.h"
#include "dialogs/dialogs_win32.h"
#include "dialogs/preferences_dialog_win32.h"
#include "dialogs/texts.h"
#include "display/display_win32.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "win/support.h"

namespace {

namespace prefs = hm::texts::prefs;
// Captions are how steps find their dialog: findDialog compares these bytes exactly with what
// GetWindowTextA returns, so they must stay equal to the captions in the dialog resources, in the
// same encoding.
constexpr char kPreferences[] = "環境設定";
constexpr char kPicker[] = "色の選択";

// Steps run inside the modal loops on a thread timer: each waits for a visible dialog of this
// thread with its caption and returns false to be tried again on the next tick.
struct Step {
  std::string caption;
  // Returns true when the step is finished. On false, onTick puts the step back at the front of
  // the queue, so the order of the script is kept.
  std::function<bool(HWND)> run;
};
// Global because a timer procedure gets no pointer from its caller: runDialog fills the queue and
// onTick empties it from inside the modal loop.
std::deque<Step> steps;
// Ticks since a step last finished. A step that keeps returning false counts towards the limit in
// the same way as a dialog that never appears.
int idleTicks = 0;

// Looks through the top-level windows of this thread, owned ones included, for a visible one with
// this exact caption. "#32770" is the system's class for dialogs and also for message boxes, so
// the restart question is found in the same way as the program's own dialogs. Returns null if
// there is none.
HWND findDialog(const std::string& caption) {
  struct Search {
    const std::string* caption;
    HWND found;
  } search = {&caption, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        char cls[16] = {}, text[128] = {};
        GetClassNameA(w, cls, sizeof cls);
        GetWindowTextA(w, text, sizeof text);
        if (std::string(cls) == "#32770" && IsWindowVisible(w) && *s->caption == text) {
          s->found = w;
          // FALSE ends the enumeration, so the first match wins.
          return FALSE;
        }
        return TRUE;
      },
      LPARAM(&search));
  return search.found;
}

// Ends whatever this thread still shows, so that a failing test returns.
void closeEverything() {
  // Each dialog gets both messages because they end different kinds: IDNO answers a Yes/No box,
  // which has no working close button, and WM_CLOSE ends the preferences and picker dialogs. They
  // are posted, not sent, so the timer callback returns before any modal loop starts to unwind.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM) CALLBACK -> BOOL {
        char cls[16] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) == "#32770") {
          PostMessageA(w, WM_COMMAND, IDNO, 0);
          PostMessageA(w, WM_CLOSE, 0, 0);
        }
        return TRUE;
      },
      0);
}

// Runs one step per tick at most. Once the script is empty it keeps watching for the restart
// question, because an unanswered box would block the modal loop for good. It answers No and fails
// the test, which is how tests prove that no question was asked.
void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
  if (steps.empty()) {
    if (HWND box = findDialog(hm::texts::kCaptionRestart)) {
      ADD_FAILURE() << "a restart question that nothing asked for";
      PostMessageA(box, WM_COMMAND, IDNO, 0);
    }
    return;
  }
  // 500 ticks of 10 ms each. Giving up empties the script and closes the dialogs, so
  // DialogBoxParamA returns and the rest of the test can go on.
  if (++idleTicks > 500) {  // about 5 s
    ADD_FAILURE() << "no window \"" << steps.front().caption << "\" for the next step";
    steps.clear();
    closeEverything();
    return;
  }
  HWND w = findDialog(steps.front().caption);
  if (!w) return;
  // Taken off before it runs: a step may open a nested loop that ticks again.
  Step step = steps.front();
  steps.pop_front();
  // The step may send a command that opens a message box. That box has its own message loop, so
  // onTick is entered again and runs the following step while this call is still waiting. For this
  // reason the queue must already show the next step here.
  if (step.run(w))
    idleTicks = 0;
  else
    steps.push_front(step);
}

// Shows the dialog modally and plays the script against it. Returns the value the dialog ended
// with, or -1 if it could not be created, so a result of 0 also shows that the template was
// loaded.
INT_PTR runDialog(int resource, DLGPROC procedure, HWND owner, std::deque<Step> script) {
  steps = std::move(script);
  idleTicks = 0;
  // With no window the timer belongs to the thread, and any modal loop on it dispatches the ticks.
  // It has to be set first, since DialogBoxParamA does not return until the dialog has ended.
  UINT_PTR timer = SetTimer(nullptr, 0, 10, onTick);
  // Registers the trackbar class. The picker's template holds trackbars, and a dialog with an
  // unregistered control class is not created.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  INT_PTR result = DialogBoxParamA(hm::appInstance, MAKEINTRESOURCEA(resource), owner, procedure, 0);
  KillTimer(nullptr, timer);
  // Steps left over mean that the dialog ended earlier than the script expected. They are dropped
  // below because their lambdas may refer to locals of the test that is about to finish.
  if (!steps.empty())
    ADD_FAILURE() << steps.size() << " steps left, next \"" << steps.front().caption << "\"";
  steps.clear();
  return result;
}


// A step that runs once: it reports itself finished whatever its checks found.
Step on(const std::string& caption, std::function<void(HWND)> run) {
  return {caption, [run](HWND w) {
            run(w);
            return true;
          }};
}
// A step that is run again on each tick until the condition holds. It is meant for results that
// come from a timer or from painting and so are not there at once.
Step until(const std::string& caption, std::function<bool(HWND)> condition) {
  return {caption, std::move(condition)};
}

// Builds the bytes of an expected record: each value becomes four bytes, lowest first. 10 gives 0A
// 00 00 00, and -9 gives F7 FF FF FF through the unsigned cast.
std::string words(std::initializer_list<int32_t> list) {
  std::string out;
  for (int32_t w : list)
    for (int i = 0; i < 4; ++i) out.push_back(char((uint32_t(w) >> (8 * i)) & 0xFF));
  return out;
}

std::string itemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// CheckDlgButton changes the mark without a WM_COMMAND to the dialog, so a changed box has no
// effect until OK reads it.
void setCheck(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}
// Sent, so it returns only after the dialog has handled the button, and the next line of a test
// can check the outcome. Where the button opens another modal window, sending keeps the calling
// step waiting until that window is gone; several tests post the command instead.
void command(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, WPARAM(id), 0); }
// The ids of red, green and blue follow one another, so the first id names the whole triple. The
// fields are read-only for the user, but setting their text from code still works.
void setColour(HWND dialog, int firstId, const char* r, const char* g, const char* b) {
  SetDlgItemTextA(dialog, firstId, r);
  SetDlgItemTextA(dialog, firstId + 1, g);
  SetDlgItemTextA(dialog, firstId + 2, b);
}
LONG style(HWND dialog, int id) { return GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE); }

// A pixel of a control's client area, as drawn on screen.
COLORREF pixel(HWND dialog, int id, int x, int y) {
  HWND control = GetDlgItem(dialog, id);
  HDC dc = GetDC(control);
  // The coordinates are relative to the control's client area. A point that is clipped or covered
  // gives CLR_INVALID, which matches none of the expected colours, so the check fails instead of
  // reading another window's pixel.
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(control, dc);
  return c;
}
RECT clientOf(HWND dialog, int id) {
  RECT r = {};
  GetClientRect(GetDlgItem(dialog, id), &r);
  return r;
}
// The left half of the sample has the bar colour and the right half the background. One pixel is
// read in the middle of each half: for a width of 100 these are x = 25 and x = 75.
bool sampleShows(HWND dialog, COLORREF bar, COLORREF background) {
  const RECT r = clientOf(dialog, IDC_PREF_SAMPLE);
  const int y = r.bottom - 3;  // below the text line
  return pixel(dialog, IDC_PREF_SAMPLE, r.right / 4, y) == bar &&
         pixel(dialog, IDC_PREF_SAMPLE, r.right * 3 / 4, y) == background;
}

// Returns false if the key or the value is missing, or if the data is longer than the buffer. On
// success `data` holds the raw stored bytes, including the terminating NUL if one was stored, so
// callers can check the exact size.
bool readRunValue(std::string& data, DWORD& type) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, prefs::kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  char buffer[1024] = {};
  DWORD size = sizeof buffer;
  const LONG r = RegQueryValueExA(key, prefs::kRunValueName, nullptr, &type,
                                  reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS) return false;
  data.assign(buffer, size);
  return true;
}
void writeRunValue(const std::string& text) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, prefs::kRunKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating NUL, as REG_SZ data should: a text of 10 characters is stored
  // as 11 bytes.
  RegSetValueExA(key, prefs::kRunValueName, 0, REG_SZ,
                 reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
  RegCloseKey(key);
}
// Does nothing if the key or the value is absent, so it can be called before and after a test
// without knowing what the test did. The value lives in the current user's registry and would
// otherwise outlast the test process.
void removeRunValue() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, prefs::kRunKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
    return;
  RegDeleteValueA(key, prefs::kRunValueName);
  RegCloseKey(key);
}

// The main window as far as the dialog sees it: a captioned window that counts close requests.
int closeRequests = 0;
LRESULT CALLBACK standInProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // The close request is counted and swallowed. DefWindowProcA would destroy the window, and the
  // tests still read its style afterwards.
  if (m == WM_CLOSE) {
    ++closeRequests;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// Runs this thread's messages until `condition` holds, at most 3 s.
bool pumpUntil(const std::function<bool()>& condition) {
  const DWORD end = GetTickCount() + 3000;
  for (;;) {
    // The condition is tested before any message is taken, so a state that already holds returns
    // at once.
    if (condition()) return true;
    if (GetTickCount() > end) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Sleeps until a message arrives, but 10 ms at most, so the loop does not spin and a condition
    // that changes without a message is still noticed.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Puts the program's global state in place for one test and resets it afterwards. SetUp does not
// create the window: a test first changes hm::settings and then calls start(), because the window
// style, its visibility and the drawing objects are made from the settings at that moment.
class Preferences : public testing::Test {
 protected:
  void SetUp() override {
    savedUi = hm::ports().ui;
    // Messages that go through the port are recorded in ui.shown and not displayed. The restart
    // question does not come this way: it is a real message box, which the script has to answer.
    hm::ports().ui = &ui;
    // The program folder is a temporary one, so preference.dat is read and written there.
    hm::programDir = dir.path();
    hm::settings = hm::Settings{};
    hm::restartNeeded = 0;
    removeRunValue();
    closeRequests = 0;
    // The three pop-up menus are made before the main menu that is built last.
    hm::folderMenu = CreatePopupMenu();
    hm::extensionMenu = hm::buildExtensionMenu();
    hm::volumeMenu = hm::buildVolumeMenu();
    hm::mainMenu = hm::buildMainMenu();
  }
  void TearDown() override {
    hm::deleteDrawingObjects();
    // DestroyMenu also destroys the submenus of a menu, so only the main menu is destroyed here
    // and the other handles are just cleared.
    DestroyMenu(hm::mainMenu);
    hm::mainMenu = hm::volumeMenu = hm::folderMenu = hm::extensionMenu = nullptr;
    // Null if the test never called start().
    if (window) DestroyWindow(window);
    hm::mainWindow = nullptr;
    // The port must point back to the earlier object before the member `ui` is destroyed with the
    // fixture.
    hm::ports().ui = savedUi;
    hm::settings = hm::Settings{};
    hm::restartNeeded = 0;
    removeRunValue();
  }
  // The running program as the settings made it at start.
  void start() {
    // May be called again within a test once the previous window is destroyed and the drawing
    // objects are deleted. Registering the class a second time fails because it already exists;
    // the result is not needed.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = standInProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PreferencesStandIn";
    RegisterClassA(&wc);
    window = CreateWindowExA(hm::windowExStyleFor(hm::settings), wc.lpszClassName, "",
                             WS_OVERLAPPED | WS_SYSMENU | WS_THICKFRAME, 0, 0, 200, 80, nullptr,
                             nullptr, wc.hInstance, nullptr);
    hm::mainWindow = window;
    // The flags have to agree with the real state of the window, which is created hidden and shown
    // only if the settings say so.
    hm::windowVisible = hm::hoverShown = hm::settings.showWindowAtStart != 0;
    if (hm::windowVisible) ShowWindow(window, SW_SHOW);
    hm::createDrawingObjects();
  }
  INT_PTR run(std::deque<Step> script) {
    return runDialog(IDD_PREFERENCES, hm::preferencesDialogProc, window, std::move(script));
  }
  std::string record() { return wintest::readAll(hm::programDir + "\\preference.dat"); }
  LONG exStyle() { return GetWindowLongA(window, GWL_EXSTYLE); }
  bool menuChecked(UINT id) {
    return (GetMenuState(hm::mainMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

  wintest::TempCurrentDir dir;
  fakes::ScriptedUi ui;
  hm::UiPort* savedUi = nullptr;
  // Null until start() has run. Tests with several cases look at it to see whether a window of the
  // previous case has to be destroyed.
  HWND window = nullptr;
};

TEST_F(Preferences, OpensFromTheSettingsAndTheRunKey) {
  hm::Settings& s = hm::settings;
  s.showWindowAtStart = 0;
  s.unpauseOnTrackChange = 0;
  s.ignoreMciErrors = 1;
  s.alwaysOnTop = 1;
  s.useSkin = 3;  // any non-zero word is on
  // The buttons for the left click begin at 1007 for action 0, those for the right click at 1013.
  // Left action 7 would be 1014, which belongs to the right group, so no left button may be
  // checked. Right action 4 is 1013 + 4 = 1017, the one button the loop below expects.
  s.trayLeftClickAction = 7;
  s.trayRightClickAction = 4;
  s.backgroundColour = {1, 2, 3};
  s.textColour = {4, 5, 6};
  // Channels outside 0 to 255 must appear in the fields as they are: the dialog does not clamp
  // them when it opens.
  s.barColour = {300, 8, -9};
  start();
  writeRunValue("anything at all");
  // Set beforehand to show that opening the dialog clears it, which is checked inside the step.
  hm::restartNeeded = 1;
  EXPECT_EQ(run({on(kPreferences,
                    [](HWND d) {
                      struct Box {
                        int id;
                        bool on;
                      } boxes[] = {{IDC_PREF_SHOW_AT_START, false}, {IDC_PREF_POP_UP, true},
                                   {IDC_PREF_SMALL_WINDOW, true},   {IDC_PREF_ALWAYS_ON_TOP, true},
                                   {IDC_PREF_AUTO_START, true},     {IDC_PREF_IGNORE_MCI_ERRORS, true},
                                   {IDC_PREF_UNPAUSE, false},       {IDC_PREF_TRANSPARENT, true},
                                   {IDC_PREF_USE_SKIN, true},       {IDC_PREF_LOCK_POSITION, false}};
                      for (const Box& b : boxes) {
                        EXPECT_EQ(isChecked(d, b.id), b.on) << b.id;
                        // The low four bits hold the button type. These boxes switch themselves
                        // when clicked; the radio buttons below are BS_RADIOBUTTON, which do not,
                        // so the dialog procedure has to move their mark.
                        EXPECT_EQ(style(d, b.id) & 0xF, BS_AUTOCHECKBOX) << b.id;
                        EXPECT_NE(style(d, b.id) & WS_TABSTOP, 0) << b.id;
                      }
                      for (int id = 1007; id <= 1018; ++id) {
                        EXPECT_EQ(isChecked(d, id), id == 1017) << id;
                        // A checked radio button gets a tab stop from the system.
                        EXPECT_EQ(style(d, id) & (0xF | WS_TABSTOP),
                                  BS_RADIOBUTTON | (id == 1017 ? WS_TABSTOP : 0))
                            << id;
                      }
                      const char* colours[] = {"1", "2", "3", "4", "5", "6", "300", "8", "-9"};
                      for (int i = 0; i < 9; ++i) {
                        const int id = IDC_PREF_BACKGROUND_RED + i;
                        EXPECT_EQ(itemText(d, id), colours[i]) << id;
                        // WS_VISIBLE is in the mask but not in the expected value: the nine number
                        // fields must be hidden.
                        EXPECT_EQ(style(d, id) & (WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL),
                                  ES_READONLY | ES_AUTOHSCROLL)
                            << id;
                      }
                      EXPECT_EQ(style(d, IDC_PREF_SAMPLE) & SS_TYPEMASK, 0);
                      EXPECT_NE(style(d, IDC_PREF_SAMPLE) & SS_SUNKEN, 0);
                      EXPECT_EQ(style(d, IDC_PREF_OK) & 0xF, BS_DEFPUSHBUTTON);
                      EXPECT_EQ(itemText(d, IDC_PREF_CANCEL), "ｷｬﾝｾﾙ");
                      EXPECT_EQ(itemText(d, IDC_PREF_USE_SKIN), "スキンを使用する(&M)　←");
                      EXPECT_EQ(itemText(d, 1011), "再生中の曲を一時停止");
                      // The size is given in dialog units. MapDialogRect converts it with the
                      // dialog's own font, so the comparison holds for any font metrics.
                      RECT units = {0, 0, 279, 275}, client;
                      MapDialogRect(d, &units);
                      GetClientRect(d, &client);
                      EXPECT_EQ(client.right, units.right);
                      EXPECT_EQ(client.bottom, units.bottom);
                      EXPECT_EQ(hm::restartNeeded, 0);
                      SendMessageA(d, WM_CLOSE, 0, 0);
                    })}),
            0);
  EXPECT_TRUE(ui.shown.empty());
  // Starts as true so that the check can only pass if readAll reports the file as missing: closing
  // the dialog writes no record.
  bool exists = true;
  wintest::readAll(hm::programDir + "\\preference.dat", &exists);
  EXPECT_FALSE(exists);
  EXPECT_EQ(hm::settings.trayLeftClickAction, 7);
}

TEST_F(Preferences, AutoStartBoxShowsWhetherTheRunValueIsThere) {
  start();
  struct Case {
    std::size_t bytes;  // 0: no value
    bool shown;
  } cases[] = {{0, false}, {10, true}, {300, true}};  // longer than the 256-byte buffer: there
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    removeRunValue();
    // Only the presence of the value counts, not its text, so a string of x is enough.
    if (c.bytes) writeRunValue(std::string(c.bytes, 'x'));
    run({on(kPreferences, [&](HWND d) {
      EXPECT_EQ(isChecked(d, IDC_PREF_AUTO_START), c.shown);
      command(d, IDC_PREF_CANCEL);
    })});
  }
}

TEST_F(Preferences, SkinSettingsButtonReportsADialogThatCannotOpen) {
  // The procedure is a replaceable global pointer. With null the skin dialog cannot open, and the
  // pointer is put back after the run so that later tests find it unchanged.
  const DLGPROC plugged = hm::skinSettingsDialogProc;
  hm::skinSettingsDialogProc = nullptr;
  start();
  run({on(kPreferences, [&](HWND d) {
    command(d, IDC_PREF_SKIN_SETTINGS);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, prefs::kSkinDialogNotOpened);
    EXPECT_EQ(ui.shown[0].caption, "エラー");
    EXPECT_EQ(ui.shown[0].owner, d);
    EXPECT_TRUE(IsWindowVisible(d));
    command(d, IDC_PREF_CANCEL);
  })});
  hm::skinSettingsDialogProc = plugged;
}

TEST_F(Preferences, OkWritesTheRecordAndAppliesItAtOnce) {
  start();
  EXPECT_EQ(run({on(kPreferences,
                    [](HWND d) {
                      // The small window box is left alone. It is on by default, so OK finds
                      // neither the small window newly on nor the skin changed, and no restart
                      // question may follow.
                      setCheck(d, IDC_PREF_POP_UP, false);
                      setCheck(d, IDC_PREF_ALWAYS_ON_TOP, true);
                      setCheck(d, IDC_PREF_UNPAUSE, false);
                      setCheck(d, IDC_PREF_IGNORE_MCI_ERRORS, true);
                      setCheck(d, IDC_PREF_LOCK_POSITION, true);
                      // The command stands for a click on the radio button. 1010 is left action 3,
                      // and the mark must leave 1008, the default action 1.
                      command(d, 1010);  // left click: PlayNext
                      EXPECT_TRUE(isChecked(d, 1010));
                      EXPECT_FALSE(isChecked(d, 1008));
                      setColour(d, IDC_PREF_BACKGROUND_RED, "10", "20", "30");
                      setColour(d, IDC_PREF_TEXT_RED, "0", "0", "255");
                      setColour(d, IDC_PREF_BAR_RED, "200", "0", "0");
                      command(d, IDC_PREF_OK);
                    })}),
            0);
  EXPECT_TRUE(ui.shown.empty());
  // 21 words, 84 bytes. After the first come shown at start 1, pop-up 0, small window 1, always on
  // top 1, left action 3 and right action 2, the untouched default. Then follow the background,
  // text and bar triples and five more switches.
  EXPECT_EQ(record(), words({60, 1, 0, 1, 1, 3, 2, 10, 20, 30, 0, 0, 255, 200, 0, 0, 1, 0, 1, 0, 1}));
  EXPECT_FALSE(wintest::readAll(hm::programDir + "\\preference.tmp").size());
  // Memory and file must agree: encoding the settings again gives the bytes just written.
  EXPECT_EQ(hm::encodeSettings(hm::settings), record());
  // Under Wine the window joins the topmost band once the dialog, its owned pop-up, has gone.
  EXPECT_TRUE(pumpUntil([&] { return (exStyle() & WS_EX_TOPMOST) != 0; }));
  EXPECT_TRUE(menuChecked(CMD_LOCK_POSITION));
  EXPECT_EQ(hm::restartNeeded, 0);
  // The panel's pen and brushes carry the new colours.
  LOGPEN pen;
  // GetObjectA returns the size of the structure for a live handle and 0 for a deleted one, so
  // this also shows that the pen exists.
  ASSERT_EQ(GetObjectA(hm::barPen, sizeof pen, &pen), int(sizeof pen));
  EXPECT_EQ(pen.lopnColor, RGB(200, 0, 0));
  EXPECT_EQ(pen.lopnWidth.x, 1);
  LOGBRUSH brush;
  ASSERT_EQ(GetObjectA(hm::backgroundBrush, sizeof brush, &brush), int(sizeof brush));
  EXPECT_EQ(brush.lbColor, RGB(10, 20, 30));
  ASSERT_EQ(GetObjectA(hm::barBrush, sizeof brush, &brush), int(sizeof brush));
  EXPECT_EQ(brush.lbColor, RGB(200, 0, 0));
}

TEST_F(Preferences, OkWithNothingChangedRewritesTheRecord) {
  // Right action 9 would be button 1022, which is not in the group. With no button checked, OK
  // must keep the stored number and not replace it with a default.
  hm::settings.trayRightClickAction = 9;  // no button shown; kept
  hm::settings.trayLeftClickAction = 2;
  start();
  // The old content is longer or shorter than a record and cannot be decoded as one: OK must
  // replace the whole file, not patch it.
  wintest::writeAll(hm::programDir + "\\preference.dat", "old bytes that are not a record");
  // Kept to show that OK replaces the drawing objects and frees the old ones, even when no colour
  // has changed.
  HGDIOBJ oldPen = hm::barPen;
  run({on(kPreferences, [](HWND d) { command(d, IDC_PREF_OK); })});
  EXPECT_EQ(record(), hm::encodeSettings(hm::settings));
  // Byte 24 is the start of word 6, the right click action.
  EXPECT_EQ(record().substr(24, 4), words({9}));
  EXPECT_TRUE(ui.shown.empty());
  LOGPEN pen;
  EXPECT_EQ(GetObjectA(oldPen, sizeof pen, &pen), 0) << "the old pen was deleted";
  ASSERT_EQ(GetObjectA(hm::barPen, sizeof pen, &pen), int(sizeof pen));
  EXPECT_EQ(pen.lopnColor, RGB(100, 100, 255));
}

TEST_F(Preferences, TheTrayActionCheckStopsBeforeAnythingIsWritten) {
  // Off at the start, so that a small window setting applied too early would show up as 1.
  hm::settings.smallWindow = 0;
  start();
  const std::string before = hm::encodeSettings(hm::settings);
  wintest::writeAll(hm::programDir + "\\preference.dat", before);
  run({on(kPreferences,
          [&](HWND d) {
            // With PlayNext on the left and Exit on the right, neither click would open the menu
            // any more, and OK has to refuse that pair.
            command(d, 1010);  // PlayNext
            command(d, 1018);  // Exit
            setCheck(d, IDC_PREF_POP_UP, false);
            setCheck(d, IDC_PREF_SMALL_WINDOW, true);
            setCheck(d, IDC_PREF_ALWAYS_ON_TOP, true);
            setColour(d, IDC_PREF_BACKGROUND_RED, "1", "1", "1");
            command(d, IDC_PREF_OK);
            EXPECT_TRUE(IsWindowVisible(d)) << "the dialog stays open";
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, prefs::kTrayActionsNeedMenu);
            EXPECT_EQ(ui.shown[0].caption, "警告");
            EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconWarning);
            EXPECT_EQ(ui.shown[0].owner, d);
            // The check boxes of step 2 took effect; nothing after the check did.
            EXPECT_EQ(hm::settings.popUpWindow, 0);
            EXPECT_EQ(hm::settings.smallWindow, 0);
            EXPECT_EQ(hm::settings.alwaysOnTop, 0);
            EXPECT_EQ(hm::settings.backgroundColour.red, 200);
            EXPECT_EQ(hm::restartNeeded, 1);
            // The restart flag is 1 at this point, yet Cancel must end the dialog without the
            // question. The script is now empty, so onTick would report a question as a failure.
            command(d, IDC_PREF_CANCEL);
          })});
  EXPECT_EQ(record(), before);
  EXPECT_EQ(hm::settings.popUpWindow, 0) << "Cancel keeps what was applied";
  EXPECT_EQ(exStyle() & WS_EX_TOPMOST, 0);
}

TEST_F(Preferences, AFailedWriteLeavesTheFileAndStopsAfterTheColours) {
  const std::string original = hm::encodeSettings(hm::Settings{});
  // A folder in the way of the temporary file, then in the way of the record itself.
  for (const char* blocked : {"preference.tmp", "preference.dat"}) {
    SCOPED_TRACE(blocked);
    hm::settings = hm::Settings{};
    ui.shown.clear();
    // One window serves both rounds; only the settings and the files are reset.
    if (!window) start();
    const std::string dat = hm::programDir + "\\preference.dat";
    DeleteFileA(dat.c_str());
    // In the first round an intact record exists and must survive. In the second the folder takes
    // the name of the record, so there can be no file.
    if (std::string(blocked) == "preference.tmp") wintest::writeAll(dat, original);
    const std::string folder = hm::programDir + "\\" + blocked;
    // A folder cannot be opened or replaced as a file. The first round therefore stops at creating
    // the temporary file, the second at moving the finished temporary file over the record.
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    run({on(kPreferences, [&](HWND d) {
      setColour(d, IDC_PREF_BAR_RED, "1", "2", "3");
      setCheck(d, IDC_PREF_ALWAYS_ON_TOP, true);
      command(d, IDC_PREF_OK);
      EXPECT_TRUE(IsWindowVisible(d));
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, prefs::kFileNotWritten);
      EXPECT_EQ(ui.shown[0].caption, "エラー");
      EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
      command(d, IDC_PREF_CANCEL);
    })});
    // Red is the lowest byte, as in a COLORREF: 1, 2, 3 gives 0x030201.
    EXPECT_EQ(hm::settings.barColour.value(), 0x030201u) << "the colours are in memory";
    EXPECT_EQ(hm::settings.alwaysOnTop, 0) << "nothing after the file was applied";
    EXPECT_EQ(exStyle() & WS_EX_TOPMOST, 0);
    if (std::string(blocked) == "preference.tmp") {
      EXPECT_EQ(wintest::readAll(dat), original);
    } else {
      // The temporary file was written in this round, so it has to be deleted again when the move
      // fails.
      EXPECT_FALSE(winfiles::fileExists(hm::programDir + "\\preference.tmp"));
    }
    // Frees the name for the next round.
    RemoveDirectoryA(folder.c_str());
  }
}

TEST_F(Preferences, AutoStartValueIsTheQuotedPathAndIsRemovedAgain) {
  // A folder with a space: unquoted, the system could start "...\Program.exe" instead.
  const std::string folder = dir.path() + "\\Program Files";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  // Two bytes are enough: the file has to exist but is never started.
  wintest::writeAll(folder + "\\Harmonaut.exe", "MZ");
  hm::programDir = folder;
  start();
  run({on(kPreferences, [](HWND d) {
    EXPECT_FALSE(isChecked(d, IDC_PREF_AUTO_START));
    setCheck(d, IDC_PREF_AUTO_START, true);
    command(d, IDC_PREF_OK);
  })});
  std::string data;
  DWORD type = 0;
  ASSERT_TRUE(readRunValue(data, type));
  EXPECT_EQ(type, DWORD(REG_SZ));
  // The NUL is appended as a string of length one, because a literal "\0" would be taken as empty
  // text and add nothing.
  EXPECT_EQ(data, "\"" + folder + "\\Harmonaut.exe\"" + std::string(1, '\0'));

  // The second dialog opens on the value that the first one wrote, so its box is already checked.
  run({on(kPreferences, [](HWND d) {
    EXPECT_TRUE(isChecked(d, IDC_PREF_AUTO_START));
    setCheck(d, IDC_PREF_AUTO_START, false);
    command(d, IDC_PREF_OK);
  })});
  EXPECT_FALSE(readRunValue(data, type));
  // Deleting a value that is not there is no error.
  run({on(kPreferences, [](HWND d) { command(d, IDC_PREF_OK); })});
  EXPECT_TRUE(ui.shown.empty());
}

// A program folder that programDir cannot name: the executable is found by the folder's wide
// path, and the Run value names it by that path.
TEST_F(Preferences, AutoStartInAProgramFolderOutsideCp932NamesItsWidePath) {
  wintest::UnnamedProgramFolder program(dir.path());
  const std::wstring executable = program.path() + L"\\Harmonaut.exe";
  if (FILE* f = _wfopen(executable.c_str(), L"wb")) {
    std::fputs("MZ", f);
    std::fclose(f);
  }
  // Makes sure that the file could be created under its wide name; otherwise a refusal by the
  // dialog would prove nothing.
  ASSERT_NE(GetFileAttributesW(executable.c_str()), INVALID_FILE_ATTRIBUTES);
  start();
  run({on(kPreferences, [](HWND d) {
    setCheck(d, IDC_PREF_AUTO_START, true);
    command(d, IDC_PREF_OK);
    if (IsWindowVisible(d)) command(d, IDC_PREF_CANCEL);  // refused: the dialog stayed open
  })});
  EXPECT_TRUE(ui.shown.empty());
  HKEY key;
  // Read back through the wide functions, since the ANSI ones would replace the characters that
  // the code page lacks and the comparison would be lost.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, hm::wide(prefs::kRunKey).c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  wchar_t data[512] = {};
  DWORD size = sizeof data, type = 0;
  const LONG r = RegQueryValueExW(key, hm::wide(prefs::kRunValueName).c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  ASSERT_EQ(r, ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_SZ));
  // The buffer is zero-filled and longer than the path, so the text ends at a NUL and the
  // comparison leaves the terminator out.
  EXPECT_EQ(std::wstring(data), L"\"" + executable + L"\"");
  removeRunValue();
}

TEST_F(Preferences, AutoStartIsRefusedWithoutAnExecutableOrForAFolderTooLong) {
  // 239 bytes of folder give a quoted path of 255 bytes; with 240 and 241 the path alone would
  // still fit, its quotes no longer do, and the message says that the path is too long.
  struct Case {
    std::size_t folderBytes;  // 0: the test folder without Harmonaut.exe
    bool accepted;
    const char* text;
  } cases[] = {{0, false, prefs::kAutoStartExecutableMissing},
               {239, true, nullptr},
               {240, false, prefs::kAutoStartPathTooLong},
               {241, false, prefs::kAutoStartPathTooLong}};
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderBytes);
    std::string folder = dir.path();
    if (c.folderBytes) {
      // Keeps the unsigned subtraction below from wrapping and leaves at least two characters for
      // the folder name.
      ASSERT_LT(folder.size() + 2, c.folderBytes);
      // Pads the path to the exact length. With a test folder of 60 bytes and a target of 239, the
      // backslash and 178 letters are added: 60 + 1 + 178. "\Harmonaut.exe" then adds 14 bytes and
      // the quotes 2, which makes 255; a folder of 240 gives 256.
      folder += "\\" + std::string(c.folderBytes - folder.size() - 1, c.accepted ? 'a' : 'b');
      ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
      wintest::writeAll(folder + "\\Harmonaut.exe", "MZ");
      ASSERT_TRUE(winfiles::fileExists(folder + "\\Harmonaut.exe"));
    }
    hm::programDir = folder;
    hm::settings.smallWindow = 0;
    // Takes the small window style off again, to match the setting above. Without this, a style
    // left by the previous case would pass the check for WS_EX_TOOLWINDOW.
    SetWindowLongA(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE);
    ui.shown.clear();
    removeRunValue();
    std::deque<Step> script = {on(kPreferences, [&](HWND d) {
      setCheck(d, IDC_PREF_AUTO_START, true);
      setCheck(d, IDC_PREF_SMALL_WINDOW, true);
      command(d, IDC_PREF_OK);
      // The command is sent, so the question opened by OK was answered by the next step while this
      // one was still waiting in it.
      if (c.accepted) return;  // the restart question follows
      EXPECT_TRUE(IsWindowVisible(d));
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.text);
      EXPECT_EQ(ui.shown[0].caption, "エラー");
      EXPECT_EQ(ui.shown[0].owner, d);
      // The record is written and applied before the Run key is touched.
      EXPECT_EQ(record().substr(12, 4), words({1}));
      EXPECT_NE(exStyle() & WS_EX_TOOLWINDOW, 0);
      // Cancel now asks no restart question (the tick would fail the test if it did).
      command(d, IDC_PREF_CANCEL);
    })};
    // A refused case turns the small window on as well, but its OK stops before the question, so
    // only the accepted case has a step for it.
    if (c.accepted)
      script.push_back(on(hm::texts::kCaptionRestart,
                          [](HWND box) { PostMessageA(box, WM_COMMAND, IDNO, 0); }));
    run(std::move(script));
    std::string data;
    DWORD type = 0;
    EXPECT_EQ(readRunValue(data, type), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(data.size(), 256u) << "255 bytes and the NUL";
    }
  }
}

TEST_F(Preferences, RestartQuestionAfterSmallWindowOnOrSkinChanged) {
  struct Case {
    const char* name;
    int32_t smallWindow, useSkin;
    int box;             // the control to flip
    bool question;
    int answer;
    LONG styleBits;      // small window bits after OK
  } cases[] = {
      {"small window on", 0, 0, IDC_PREF_SMALL_WINDOW, true, IDYES, WS_EX_TOOLWINDOW},
      {"small window off", 1, 0, IDC_PREF_SMALL_WINDOW, false, 0,
       WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE},
      {"skin on", 1, 0, IDC_PREF_USE_SKIN, true, IDNO, WS_EX_TOOLWINDOW},
      {"skin off", 1, 1, IDC_PREF_USE_SKIN, true, IDYES, WS_EX_TOOLWINDOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hm::settings = hm::Settings{};
    hm::settings.smallWindow = c.smallWindow;
    hm::settings.useSkin = c.useSkin;
    // The previous case's window and drawing objects go first, because start() makes new ones from
    // the settings of this case.
    if (window) DestroyWindow(window);
    hm::deleteDrawingObjects();
    start();
    closeRequests = 0;
    HWND dialog = nullptr;
    std::deque<Step> script = {on(kPreferences, [&](HWND d) {
      dialog = d;
      setCheck(d, c.box, !isChecked(d, c.box));
      // Posted, so this step is over and `dialog` is set before the question opens.
      PostMessageA(d, WM_COMMAND, IDC_PREF_OK, 0);
    })};
    if (c.question)
      script.push_back(on(hm::texts::kCaptionRestart, [&](HWND box) {
        char text[512] = {};
        // 65535 is the id that the system gives to the text of a message box.
        GetDlgItemTextA(box, 65535, text, sizeof text);
        EXPECT_STREQ(text, hm::texts::kRestartQuestion);
        EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
        PostMessageA(box, WM_COMMAND, WPARAM(c.answer), 0);
      }));
    run(std::move(script));
    // WS_EX_WINDOWEDGE is left out because the system sets it by itself for windows with a thick
    // frame. The tool window and client edge bits must exclude each other.
    EXPECT_EQ(exStyle() & (WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE), c.styleBits & ~WS_EX_WINDOWEDGE);
    // The exclusive or flips the old value only in the cases that change the skin box: 1 becomes 0
    // for "skin off", and the small window cases keep 0.
    EXPECT_EQ(hm::settings.useSkin, c.useSkin ^ (c.box == IDC_PREF_USE_SKIN));
    // Handles what is still queued for the main window, so that a posted close request is counted
    // before the check. Yes must give exactly one request, No or no question none.
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(closeRequests, c.answer == IDYES ? 1 : 0);
  }
}

TEST_F(Preferences, ShownAtStartShowsOrHidesTheWindowNow) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    hm::settings = hm::Settings{};
    // Each round starts from the opposite state, so the window has to change for the checks to
    // pass.
    hm::settings.showWindowAtStart = on ? 0 : 1;
    if (window) DestroyWindow(window);
    hm::deleteDrawingObjects();
    start();
    ASSERT_EQ(IsWindowVisible(window) != FALSE, !on);
    // The loop variable `on` hides the helper of the same name, hence the qualified call.
    run({::on(kPreferences, [&](HWND d) {
      setCheck(d, IDC_PREF_SHOW_AT_START, on);
      command(d, IDC_PREF_OK);
    })});
    EXPECT_EQ(IsWindowVisible(window) != FALSE, on);
    EXPECT_EQ(hm::windowVisible, on);
    EXPECT_EQ(menuChecked(CMD_SHOW_WINDOW), on);
  }
}

TEST_F(Preferences, SampleIsDrawnByItsTimerAndOnButtonRelease) {
  hm::settings.backgroundColour = {0, 200, 0};
  hm::settings.barColour = {0, 0, 200};
  start();
  const COLORREF bar = RGB(0, 0, 200), background = RGB(0, 200, 0);
  DWORD wiped = 0;
  run({until(kPreferences, [&](HWND d) { return sampleShows(d, bar, background); }),
       on(kPreferences,
          [&](HWND d) {
            // Wiped by its own painting, the sample comes back on a release over the dialog.
            HWND sample = GetDlgItem(d, IDC_PREF_SAMPLE);
            // RDW_UPDATENOW makes the control erase and repaint itself before the call returns, so
            // the pixels can be read on the next line.
            RedrawWindow(sample, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            EXPECT_FALSE(sampleShows(d, bar, background));
            wiped = GetTickCount();
          }),
       // The timer fired once: three of its periods later the sample is still wiped.
       until(kPreferences, [&](HWND) { return GetTickCount() - wiped > 300; }),
       on(kPreferences,
          [&](HWND d) {
            // Still wiped after the wait, so what restores the sample below is the button release
            // and not another tick of the dialog's timer.
            EXPECT_FALSE(sampleShows(d, bar, background));
            setColour(d, IDC_PREF_BAR_RED, "200", "0", "0");
            SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
          }),
       until(kPreferences, [&](HWND d) { return sampleShows(d, RGB(200, 0, 0), background); }),
       on(kPreferences, [](HWND d) { command(d, IDC_PREF_CANCEL); })});
  // The new red was only in the fields and the sample. Cancel leaves the settings as they were
  // before.
  EXPECT_EQ(hm::settings.barColour.red, 0);
}

TEST_F(Preferences, ColourPickFillsItsTripleAndTheSample) {
  start();
  // The picker is modal, so the command is posted and the step can end before the picker opens.
  run({on(kPreferences, [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_PREF_PICK_BAR, 0); }),
       until(kPicker,
             [](HWND p) {
               EXPECT_EQ(SendDlgItemMessageA(p, IDC_PICKER_RED, TBM_GETPOS, 0, 0), 100);
               EXPECT_EQ(SendDlgItemMessageA(p, IDC_PICKER_BLUE, TBM_GETPOS, 0, 0), 255);
               // Drawing the swatch sets the restart flag, which the tests use as the sign that
               // the picker has started up fully.
               return hm::restartNeeded == 1;  // the picker's first swatch
             }),
       on(kPicker,
          [](HWND p) {
            SendDlgItemMessageA(p, IDC_PICKER_RED, TBM_SETPOS, TRUE, 10);
            SendMessageA(p, WM_HSCROLL, TB_THUMBTRACK, LPARAM(GetDlgItem(p, IDC_PICKER_RED)));
            command(p, IDC_PICKER_OK);
          }),
       until(kPreferences,
             [](HWND d) {
               // The sample must follow without a click. Red comes from the moved slider, while
               // green 100 and blue 255 are the default bar colour passed through the picker.
               return itemText(d, IDC_PREF_BAR_RED) == "10" &&
                      itemText(d, IDC_PREF_BAR_GREEN) == "100" &&
                      sampleShows(d, RGB(10, 100, 255), RGB(200, 200, 200));
             }),
       on(kPreferences, [](HWND d) { command(d, IDC_PREF_CANCEL); })});
  EXPECT_EQ(hm::settings.barColour.red, 100) << "Cancel applies nothing";
}

TEST_F(Preferences, ACancelledPickerStillMakesOkAskForTheRestart) {
  start();
  // No colour is chosen here. The flag set by the picker's swatch survives its Cancel, and that
  // alone makes OK ask for the restart.
  run({on(kPreferences, [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_PREF_PICK_TEXT, 0); }),
       until(kPicker, [](HWND) { return hm::restartNeeded == 1; }),
       on(kPicker, [](HWND p) { command(p, IDC_PICKER_CANCEL); }),
       on(kPreferences, [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_PREF_OK, 0); }),
       on(hm::texts::kCaptionRestart,
          [](HWND box) { PostMessageA(box, WM_COMMAND, IDNO, 0); })});
  EXPECT_EQ(hm::settings.textColour.value(), 0u);
}

// The picker needs no window, menus or port. It works on hm::pickerColour, and the restart flag is
// the one piece of state reset around each test.
class ColourPicker : public testing::Test {
 protected:
  void SetUp() override { hm::restartNeeded = 0; }
  void TearDown() override { hm::restartNeeded = 0; }
  void runPicker(std::deque<Step> script) {
    runDialog(IDD_COLOUR_PICKER, hm::colourPickerDialogProc, nullptr, std::move(script));
  }
};

LRESULT position(HWND picker, int id) { return SendDlgItemMessageA(picker, id, TBM_GETPOS, 0, 0); }

// TBM_SETPOS moves the thumb without telling the dialog, so the WM_HSCROLL that a dragging user
// would cause is sent by hand, with the slider's handle in lParam.
void moveSlider(HWND picker, int id, int value) {
  SendDlgItemMessageA(picker, id, TBM_SETPOS, TRUE, value);
  SendMessageA(picker, WM_HSCROLL, TB_THUMBTRACK, LPARAM(GetDlgItem(picker, id)));
}

// Reads the middle of the swatch, away from its sunken border.
COLORREF swatch(HWND picker) {
  const RECT r = clientOf(picker, IDC_PICKER_SWATCH);
  return pixel(picker, IDC_PICKER_SWATCH, r.right / 2, r.bottom / 2);
}

TEST_F(ColourPicker, ShowsItsResourceWithSlidersClampedToTheirRange) {
  // One channel above the range, one below and one inside: the sliders must stand at 255, 0 and
  // 128.
  hm::pickerColour = {300, -5, 128};
  runPicker({until(kPicker, [](HWND p) { return hm::restartNeeded == 1; }),
             on(kPicker, [](HWND p) {
               for (int id : {IDC_PICKER_RED, IDC_PICKER_GREEN, IDC_PICKER_BLUE}) {
                 EXPECT_EQ(SendDlgItemMessageA(p, id, TBM_GETRANGEMIN, 0, 0), 0);
                 EXPECT_EQ(SendDlgItemMessageA(p, id, TBM_GETRANGEMAX, 0, 0), 255);
                 EXPECT_EQ(style(p, id) & (TBS_VERT | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP),
                           TBS_BOTH | TBS_NOTICKS | WS_TABSTOP);
               }
               EXPECT_EQ(position(p, IDC_PICKER_RED), 255);
               EXPECT_EQ(position(p, IDC_PICKER_GREEN), 0);
               EXPECT_EQ(position(p, IDC_PICKER_BLUE), 128);
               EXPECT_EQ(swatch(p), RGB(255, 0, 128)) << "filled by the start timer";
               EXPECT_EQ(style(p, IDC_PICKER_OK) & 0xF, BS_DEFPUSHBUTTON);
               EXPECT_NE(style(p, IDC_PICKER_SWATCH) & SS_SUNKEN, 0);
               RECT units = {0, 0, 223, 125}, client;
               MapDialogRect(p, &units);
               GetClientRect(p, &client);
               EXPECT_EQ(client.right, units.right);
               EXPECT_EQ(client.bottom, units.bottom);
               command(p, IDC_PICKER_OK);
             })});
  // OK returns the slider positions and not the numbers that came in: blue 0x80, green 0, red
  // 0xFF, so the 300 has become 255.
  EXPECT_EQ(hm::pickerColour.value(), 0x8000FFu);
  EXPECT_EQ(hm::pickerColour.red, 255);
}

TEST_F(ColourPicker, OnlyOkHandsTheColourBack) {
  struct Case {
    const char* name;
    std::function<void(HWND)> end;
    hm::Colour expected;
  } cases[] = {
      {"OK", [](HWND p) { command(p, IDC_PICKER_OK); }, {255, 128, 0}},
      {"Cancel", [](HWND p) { command(p, IDC_PICKER_CANCEL); }, {300, 0, 0}},
      {"close box", [](HWND p) { SendMessageA(p, WM_CLOSE, 0, 0); }, {300, 0, 0}},
      {"Esc, then Cancel",
       [](HWND p) {
         command(p, IDCANCEL);  // what the dialog manager sends for Esc: ignored
         EXPECT_TRUE(IsWindowVisible(p));
         command(p, IDC_PICKER_CANCEL);
       },
       {300, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Red 300 tells the two outcomes apart: OK returns the clamped 255, while the other ways out
    // must leave the 300 untouched.
    hm::pickerColour = {300, 0, 0};
    hm::restartNeeded = 0;
    runPicker({until(kPicker, [](HWND) { return hm::restartNeeded == 1; }),
               on(kPicker, [&](HWND p) {
                 // Cleared after the first swatch, so that the next check can only see the update
                 // caused by the slider.
                 hm::restartNeeded = 0;
                 moveSlider(p, IDC_PICKER_GREEN, 128);
                 EXPECT_EQ(hm::restartNeeded, 1) << "every slider update";
                 EXPECT_EQ(swatch(p), RGB(255, 128, 0));
                 c.end(p);
               })});
    EXPECT_EQ(hm::pickerColour.red, c.expected.red);
    EXPECT_EQ(hm::pickerColour.green, c.expected.green);
    EXPECT_EQ(hm::pickerColour.blue, c.expected.blue);
  }
}

}  // namespace
