// The main window procedure on a real window without set-up: its keys, the routing of commands
// 210 and 600..606, and the handlers that make the program folder current before they touch a
// settings file.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/window_win32.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/folder_list.h"
#include "catalogue/track_table.h"
#include "display/display_win32.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/transport.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "volume/file_volume.h"
#include "volume/master_volume.h"
#include "win/mixer_check.h"
#include "win/support.h"

namespace {

// WM_CREATE and WM_DESTROY are answered here and never reach the main window procedure, so a test
// starts from the state it sets itself. The 0 for WM_CREATE lets CreateWindowA go on; -1 would
// cancel it.
LRESULT CALLBACK withoutSetUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE || message == WM_DESTROY) return 0;
  return hm::mainWindowProc(window, message, wParam, lParam);
}

// A hidden window run by the main window procedure, made the main window for the test.
class PlainMainWindow {
 public:
  PlainMainWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = withoutSetUp;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WindowRoutingTest";
    // A window class outlives its windows, so from the second test on this call fails and
    // CreateWindowA uses the first registration, which has the same procedure.
    RegisterClassA(&wc);
    window = CreateWindowA("WindowRoutingTest", "", WS_OVERLAPPED, 10, 20, 200, 80, nullptr,
                           nullptr, wc.hInstance, nullptr);
    hm::mainWindow = window;
  }
  // The pointer goes to null, not back to an earlier value, so two of these objects must not
  // overlap.
  ~PlainMainWindow() {
    DestroyWindow(window);
    hm::mainWindow = nullptr;
  }
  // The messages posted to the window so far, taken off the queue.
  std::vector<MSG> posted() const {
    // The messages are not dispatched, so a posted command never runs and the next case finds an
    // empty queue. The window has to stay hidden: PM_REMOVE does not remove a WM_PAINT while an
    // area is still to be painted, and the loop would not end.
    std::vector<MSG> out;
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) out.push_back(msg);
    return out;
  }
  HWND window = nullptr;
};

// An MCI device that records the commands and answers nothing.
struct RecordingMci final : hm::MciPort {
  std::vector<std::string> sent;
  // 0 is MCI's success code, so the caller carries on as if the device had obeyed; a query gets an
  // empty answer.
  uint32_t send(const std::string& command, std::string* answer, std::size_t,
                hm::WindowHandle) override {
    sent.push_back(command);
    if (answer) answer->clear();
    return 0;
  }
  // Wide commands succeed too but are not recorded, so an empty `sent` tells nothing about them.
  uint32_t sendWide(const std::u16string&, hm::WindowHandle) override { return 0; }
  std::string errorText(uint32_t) override { return {}; }
};

TEST(WindowKeys, EachKeyDoesWhatItsRowSays) {
  enum Effect { kNext, kPause, kPost, kNothing };
  struct Case {
    const char* key;
    WPARAM vk;
    // Bit 30 of a WM_KEYDOWN's lParam is set when the key was already down. The second Enter row
    // sets it and expects the same effect as a first press.
    LPARAM lParam;
    Effect effect;
    int command;
  } cases[] = {
      {"Enter", VK_RETURN, 0, kNext, 0},
      {"Enter, auto-repeated", VK_RETURN, LPARAM(1) << 30, kNext, 0},
      {"Right", VK_RIGHT, 0, kNext, 0},
      {"C", 'C', 0, kNext, 0},
      {"F5", VK_F5, 0, kNext, 0},
      {"P", 'P', 0, kPause, 0},
      {"Esc", VK_ESCAPE, 0, kPause, 0},
      {"Left", VK_LEFT, 0, kPost, CMD_PLAY_FROM_START},
      {"Up", VK_UP, 0, kPost, CMD_PREVIOUS_TRACK},
      {"M", 'M', 0, kPost, CMD_CONTROLLER},
      {"V", 'V', 0, kPost, CMD_VOLUME_DIALOG},
      {"A (no key of the window)", 'A', 0, kNothing, 0},
      {"Down (no key of the window)", VK_DOWN, 0, kNothing, 0},
  };
  PlainMainWindow main;
  RecordingMci mci;
  // A copy of the whole set of ports, put back at the end because `mci` is a local that the global
  // pointer must not outlive.
  hm::PlaybackPorts saved = hm::playbackPorts();
  hm::playbackPorts().mci = &mci;
  for (const Case& c : cases) {
    mci.sent.clear();
    // Each row starts from an open track that is not paused. Without this the Esc row would
    // inherit the pause of the P row and could not expect "pause music" again.
    hm::trackOpen = true;
    hm::paused = false;
    // SendMessageA returns after the procedure has run, so whatever the key posts is already in
    // the queue when it is read.
    SendMessageA(main.window, WM_KEYDOWN, c.vk, c.lParam);
    const std::vector<MSG> posted = main.posted();
    switch (c.effect) {
      case kNext:
        ASSERT_EQ(posted.size(), 1u) << c.key;
        // The key posts the notification that MCI sends when a track has played to its end. MCI
        // puts the device's id in lParam; here it is 0.
        EXPECT_EQ(posted[0].message, UINT(MM_MCINOTIFY)) << c.key;
        EXPECT_EQ(posted[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL)) << c.key;
        EXPECT_EQ(posted[0].lParam, 0) << c.key;
        EXPECT_TRUE(mci.sent.empty()) << c.key;
        break;
      case kPause:
        // Directly, not through a posted command.
        EXPECT_TRUE(posted.empty()) << c.key;
        EXPECT_TRUE(hm::paused) << c.key;
        EXPECT_EQ(mci.sent, std::vector<std::string>{"pause music"}) << c.key;
        break;
      case kPost:
        ASSERT_EQ(posted.size(), 1u) << c.key;
        EXPECT_EQ(posted[0].message, UINT(WM_COMMAND)) << c.key;
        EXPECT_EQ(posted[0].wParam, WPARAM(c.command)) << c.key;
        EXPECT_TRUE(mci.sent.empty()) << c.key;
        break;
      case kNothing:
        EXPECT_TRUE(posted.empty()) << c.key;
        EXPECT_TRUE(mci.sent.empty()) << c.key;
        EXPECT_FALSE(hm::paused) << c.key;
        break;
    }
  }
  hm::trackOpen = false;
  hm::paused = false;
  hm::playbackPorts() = saved;
}

// What the intro dialog saw of the program while it was open.
struct SeenInDialog {
  bool found = false;
  std::string caption;
  HWND owner = nullptr;
  // This and the next field start at the value the test does not expect, so a record that was
  // never filled in cannot pass.
  bool ownerEnabled = true;
  bool guardFree = true;
};
// Globals, because a timer callback receives no pointer of the caller's.
SeenInDialog seen;
int ticksWithoutDialog = 0;

// Dialogs have the window class #32770. A hidden one is passed over, so the look waits until the
// dialog is shown. FALSE ends the enumeration at the first match.
BOOL CALLBACK findVisibleDialog(HWND w, LPARAM out) {
  char cls[16] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
  }
  return TRUE;
}

// Runs from the dialog's own message loop, while the SendMessageA that opened the dialog is still
// waiting in the test.
void CALLBACK lookAtTheDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findVisibleDialog, LPARAM(&dialog));
  if (!dialog) {
    if (++ticksWithoutDialog > 500) {  // about 5 s
      KillTimer(nullptr, id);
      ADD_FAILURE() << "no dialog appeared";
    }
    return;
  }
  // Stopped before the look, so that later ticks do not fill the record again or post a second
  // cancel.
  KillTimer(nullptr, id);
  char caption[64] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  seen.found = true;
  seen.caption = caption;
  seen.owner = GetWindow(dialog, GW_OWNER);
  seen.ownerEnabled = IsWindowEnabled(hm::mainWindow) != FALSE;
  seen.guardFree = hm::mainDialogFree;
  // Closing the dialog is what lets the test's SendMessageA return.
  PostMessageA(dialog, WM_COMMAND, IDC_INTRO_CANCEL, 0);
}

TEST(WindowCommands, IntroPlayOpensItsDialogOwnedByTheMainWindowUnderTheSharedGuard) {
  PlainMainWindow main;
  hm::mainDialogFree = true;
  seen = SeenInDialog{};
  ticksWithoutDialog = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, lookAtTheDialog);
  SendMessageA(main.window, WM_COMMAND, CMD_INTRO_PLAY, 0);
  // Needed when the command returned without a dialog: no message loop ran then, so the callback
  // had no chance to stop the timer.
  KillTimer(nullptr, timer);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.caption, "イントロ再生");
  EXPECT_EQ(seen.owner, main.window);
  EXPECT_FALSE(seen.ownerEnabled);
  EXPECT_FALSE(seen.guardFree);
  EXPECT_TRUE(hm::mainDialogFree);
  // With the guard taken by another dialog, the command opens nothing.
  hm::mainDialogFree = false;
  seen = SeenInDialog{};
  SendMessageA(main.window, WM_COMMAND, CMD_INTRO_PLAY, 0);
  EXPECT_FALSE(seen.found);
  hm::mainDialogFree = true;
}

TEST(WindowCommands, VolumePresetsAndMuteReachTheMixer) {
  PlainMainWindow main;
  uint16_t savedVolume = 0;
  uint32_t savedMute = 0;
  ASSERT_TRUE(hm::getMasterVolume(savedVolume));
  ASSERT_TRUE(hm::getMute(savedMute));
  // The expected volumes are shares of 65535 with the fraction cut off: 75 % is 49151.25, so
  // 49151, and 25 % is 16383.75, so 16383.
  struct Case {
    int command;
    uint16_t volume;
  } cases[] = {{CMD_VOLUME_100, 65535}, {CMD_VOLUME_75, 49151}, {CMD_VOLUME_50, 32767},
               {CMD_VOLUME_25, 16383},  {CMD_VOLUME_0, 0}};
  for (const Case& c : cases) {
    SendMessageA(main.window, WM_COMMAND, c.command, 0);
    EXPECT_TRUE(wintest::mixerVolumeIs(c.volume)) << c.command;
  }
  uint32_t mute = 0;
  SendMessageA(main.window, WM_COMMAND, CMD_MUTE, 0);
  ASSERT_TRUE(hm::getMute(mute));
  // The first command must flip whatever state the machine was in, and the second must bring it
  // back. A nonzero value counts as muted, hence the comparisons with 0.
  EXPECT_EQ(mute != 0, savedMute == 0);
  SendMessageA(main.window, WM_COMMAND, CMD_MUTE, 0);
  ASSERT_TRUE(hm::getMute(mute));
  EXPECT_EQ(mute != 0, savedMute != 0);
  hm::setMasterVolume(savedVolume);
  hm::setMute(savedMute);
}

struct ChosenFolder final : hm::FolderBrowser {
  bool browse(hm::WindowHandle, const char*, std::string& path) override {
    path = "C:\\Added";
    return true;
  }
};

// The names in a folder, "." and ".." left out.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
  // A folder that cannot be listed gives the same empty result as an empty one.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return names;
}

// Each handler runs while a different folder is current. Its settings file in the program folder
// must change as the row says, and the other folder must stay empty.
TEST(ProgramFolder, HandlersMakeItCurrentBeforeTheyTouchASettingsFile) {
  wintest::TempCurrentDir program;
  const std::string elsewhere = winfiles::makeTempFolder("harmonaut-elsewhere");
  PlainMainWindow main;
  fakes::ScriptedUi ui;
  hm::UiPort* savedUi = hm::ports().ui;
  hm::ports().ui = &ui;
  hm::programDir = program.path();
  ChosenFolder browser;

  struct Case {
    const char* handler;
    std::function<void()> run;
    const char* file;
    std::string before;
    std::string after;  // "" = the file is gone
  } cases[] = {
      {"busy reset",
       [] {
         // Without a main window, so that the reset does not destroy the test's one.
         const HWND keep = hm::mainWindow;
         hm::mainWindow = nullptr;
         // With the count already at the limit, a single request sets off the reset, which deletes
         // types.dat.
         hm::nextRequestCount = hm::kBusyRequestLimit;
         hm::handleNextTrackRequest(hm::kMciNotifySuccessful);
         hm::mainWindow = keep;
       },
       "types.dat", std::string(4, '\1'), ""},
      {"add folder", [&] { hm::addFolderLine(main.window, browser); }, "directories.txt",
       "C:\\A\r\n", "C:\\A\r\n\r\nC:\\Added\r\n"},
      {"remove folder",
       [&] {
         // The answer is given inside the handler's function because the loop replaces `ui` before
         // each case and would drop one set earlier.
         ui.answers = {hm::kIdYes};
         hm::removeFolderLine(main.window, 0);
       },
       "directories.txt", "C:\\A\r\nC:\\B\r\n", "C:\\B\r\n"},
      {"drop",
       [&] {
         ui.answers = {hm::kIdYes};
         hm::addDroppedFolderLines(main.window, {{"C:\\Dropped", true}});
       },
       "directories.txt", "C:\\A\r\n", "C:\\A\r\n\r\nC:\\Dropped\r\n"},
      {"extension toggle", [&] { hm::flipExtension(main.window, hm::kWma); }, "types.dat",
       std::string(4, '\1'), std::string("\1\1\0\1", 4)},
      {"placement", [] { hm::savePlacement(); }, "winloc.dat", "0,0,1,1,", ""},
      {"volume.dat", [&] { hm::setFileVolume(main.window, 30); }, "volume.dat",
       "C:\\B\\y.mp3,10\n", "C:\\B\\y.mp3,10\nC:\\A\\x.mp3,30\n"},
  };
  // The placement is the window's rectangle.
  RECT r;
  GetWindowRect(main.window, &r);
  // Index 5 is the "placement" row, counted from 0; a row added or moved above it changes this
  // number. The text is filled in here because the rectangle is known only once the window exists.
  cases[5].after = hm::formatPlacement(r.left, r.top, r.right, r.bottom);

  for (Case& c : cases) {
    // Assigning keeps the object's address, so the pointer in the ports still holds.
    ui = fakes::ScriptedUi{};
    wintest::writeAll(program.file(c.file), c.before);
    // The folder list as set-up read it, and the track whose volume is stored.
    for (int& on : hm::extensionEnabled) on = 1;
    // The row for removal has both folders in its file and gets both in the list, so removing row
    // 0 leaves C:\B. The other rows get the one folder C:\A.
    hm::readFolderRows(c.before.find("C:\\B\r\n") != std::string::npos ? c.before : "C:\\A\r\n");
    std::snprintf(hm::trackTable[0].folder, hm::kNameBytes, "C:\\A");
    std::snprintf(hm::trackTable[0].fileName, hm::kNameBytes, "x.mp3");
    hm::trackCount = 1;
    hm::currentTrack = 0;
    // A track start left another folder current.
    ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.c_str()));
    c.run();
    bool exists = false;
    // `exists` tells a deleted file from an empty one, which would both read as "".
    const std::string now = wintest::readAll(program.file(c.file), &exists);
    if (c.after.empty())
      EXPECT_FALSE(exists) << c.handler;
    else
      EXPECT_EQ(now, c.after) << c.handler;
    EXPECT_TRUE(namesIn(elsewhere).empty()) << c.handler << " wrote beside the track";
    DeleteFileA(program.file(c.file).c_str());
  }
  hm::nextRequestCount = 0;
  hm::trackCount = 0;
  hm::currentTrack = -1;
  hm::ports().ui = savedUi;
  // Windows does not remove a folder that is a process's current one, so the test leaves it first.
  SetCurrentDirectoryA(program.path().c_str());
  winfiles::removeTree(elsewhere);
}

}  // namespace

namespace {

// A window that comes onto a display of another scale takes the rectangle the system suggests;
// with a skin it keeps the suggested corner and takes the picture's size and shape at the scale.
TEST(WindowScale, ADisplayOfAnotherScaleGivesTheSuggestedOrTheSkinsSize) {
  PlainMainWindow main;
  // 144 dpi is one and a half times the standard 96. Without a skin the window must take this
  // rectangle unchanged.
  RECT suggested = {30, 40, 330, 160};
  SendMessageA(main.window, WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  RECT r;
  GetWindowRect(main.window, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 330);
  EXPECT_EQ(r.bottom, 160);

  // A 40 x 20 picture with no key colour in it: its region is the whole picture. A skinned
  // window is a frameless pop-up, which has no smallest size.
  SetWindowLongPtrW(main.window, GWL_STYLE, WS_POPUP);
  // A new frame style takes effect only after a SetWindowPos with SWP_FRAMECHANGED; the other
  // flags keep place, size and order.
  SetWindowPos(main.window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  HDC screen = GetDC(nullptr);
  // Made from the screen's DC to get the display's colours; a new memory DC would give a
  // monochrome bitmap.
  hm::skinBitmap = CreateCompatibleBitmap(screen, 40, 20);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(hm::skinBitmap, nullptr);
  // One pixel in size on purpose: the corner 50, 60 must be used, while the size comes from the
  // picture, 40 x 20 times 1.5, so 60 x 30.
  suggested = {50, 60, 51, 61};
  SendMessageA(main.window, WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  GetWindowRect(main.window, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right - r.left, 60);
  EXPECT_EQ(r.bottom - r.top, 30);
  // GetWindowRgn copies into a region that must already exist. The copy belongs to the test, which
  // deletes it.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(main.window, region), SIMPLEREGION);
  RECT box = {};
  GetRgnBox(region, &box);
  // A window's region is measured from the window's own corner, so these are the width and height
  // again.
  EXPECT_EQ(box.right, 60);
  EXPECT_EQ(box.bottom, 30);
  DeleteObject(region);
  DeleteObject(hm::skinBitmap);
  hm::skinBitmap = nullptr;
}

}  // namespace
