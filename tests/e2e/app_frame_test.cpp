// The program's start-up, settings files and main window, driven from outside.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/settings.h"
#include "base/texts.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

// Runs the player as a separate process on a prepared program folder and judges it by its windows,
// its files and its exit code. A test that needs certain settings or a placement writes the file
// before it constructs the Player, because the program reads them while starting. It then waits
// for the main window or a message box and drives it with window messages. Posted messages return
// before the player has acted, so their effects are polled with waitUntil, while SendMessageA
// returns once the handler has run. The mask limits style comparisons to four bits, so other
// extended styles cannot disturb them.
constexpr LONG kExStyleMask = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;

std::string defaultRecord() { return hm::encodeSettings(hm::Settings{}); }

// Takes a plain function pointer, so the lambdas passed in cannot capture. The change starts from
// default settings, which leaves every field the lambda does not touch at its default.
std::string recordWith(void (*change)(hm::Settings&)) {
  hm::Settings s;
  change(s);
  return hm::encodeSettings(s);
}

// GoogleTest builds a new fixture for each test, so tests do not share a folder object. The loops
// inside one test do reuse it: files from one round are still there in the next unless that round
// overwrites them.
class AppFrame : public testing::Test {
 protected:
  void SetUp() override { folder.prepareWithMusic(musicFixtureDir()); }
  ProgramFolder folder;
};

// Closes the player through its close button path and checks that it ended normally.
void closeAndExpectZero(Player& player, HWND window) {
  // Posted rather than sent, so the test does not block inside the player's shutdown; waitForExit
  // does the waiting and yields the exit code.
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

TEST_F(AppFrame, FirstStartCreatesDefaultsAndShowsTheToolWindow) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // The window exists before it is shown, so having its handle does not yet mean that it is
  // visible.
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  EXPECT_EQ(folder.read("preference.dat"), defaultRecord());
  // A placement file appears on the save command; starting alone must not create one.
  EXPECT_FALSE(folder.has("winloc.dat"));

  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  // Without a placement file the window sits at 0,0 and measures 200 by 80.
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 80);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME | WS_CAPTION),
            WS_SYSMENU | WS_THICKFRAME | WS_CAPTION);
  // 0x180 is WS_EX_TOOLWINDOW (0x80) plus WS_EX_WINDOWEDGE (0x100), so the default window is
  // neither topmost nor sunken.
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & kExStyleMask, 0x180);
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, ExtendedStyleFollowsSmallWindowAndTopmost) {
  // The bits add up per case: 0x88 is tool window 0x80 plus topmost 0x08, 0x300 is client edge
  // 0x200 plus window edge 0x100, and 0x308 adds topmost to that. The small-window case becomes
  // 0x188 once the loop below has added the window edge.
  struct Case {
    int32_t smallWindow, alwaysOnTop;
    LONG expected;
  } cases[] = {{1, 1, 0x88}, {0, 0, 0x300}, {0, 1, 0x308}};
  // The system adds WS_EX_WINDOWEDGE to every captioned window; only the framed form asks for it.
  for (Case& c : cases)
    if (c.smallWindow) c.expected |= WS_EX_WINDOWEDGE;
  for (const Case& c : cases) {
    hm::Settings s;
    s.smallWindow = c.smallWindow;
    s.alwaysOnTop = c.alwaysOnTop;
    folder.write("preference.dat", hm::encodeSettings(s));
    Player player(folder);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & kExStyleMask, c.expected)
        << c.smallWindow << "," << c.alwaysOnTop;
    closeAndExpectZero(player, window);
  }
}

TEST_F(AppFrame, PlacementFileGivesPositionAndSize) {
  // The text holds left, top, right and bottom, while the expected values are position and size.
  // "-10,20,190,100," gives a width of 190 + 10 = 200 and a height of 100 - 20 = 80. The second
  // case shows that a line break after the last comma does no harm. In the third the final number
  // has no comma after it and its minus sign has no effect: 400 - 20 = 380.
  struct Case {
    const char* text;
    LONG left, top, width, height;
  } cases[] = {
      {"-10,20,190,100,", -10, 20, 200, 80},
      {"100,200,400,280,\r\n", 100, 200, 300, 80},
      {"10,20,300,-400", 10, 20, 290, 380},
  };
  for (const Case& c : cases) {
    folder.write("winloc.dat", c.text);
    Player player(folder);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, c.left) << c.text;
    EXPECT_EQ(r.top, c.top) << c.text;
    EXPECT_EQ(r.right - r.left, c.width) << c.text;
    EXPECT_EQ(r.bottom - r.top, c.height) << c.text;
    closeAndExpectZero(player, window);
  }
}

TEST_F(AppFrame, OutdatedRecordsAreReplacedAfterTheirMessage) {
  // A record cut to 80 bytes is too short and brings the first message; a record of full length
  // whose first byte is changed brings the second.
  struct Case {
    std::string record;
    const char* text;
  } cases[] = {
      {defaultRecord().substr(0, 80), hm::texts::kSettingsOutdatedCode1},
      {recordWith([](hm::Settings&) {}).replace(0, 1, "\x3b"), hm::texts::kSettingsOutdatedCode2},
  };
  for (const Case& c : cases) {
    folder.write("preference.dat", c.record);
    Player player(folder);
    HWND box = player.waitForMessageBox(hm::texts::kCaptionUpdate);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), c.text);
    EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONINFORMATION));
    // The box comes up before there is a main window to own it, so its owner is null.
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    press(box, IDOK);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The main window follows once the box is confirmed, and by then the rejected record has been
    // overwritten with the defaults.
    EXPECT_EQ(folder.read("preference.dat"), defaultRecord());
    closeAndExpectZero(player, window);
  }
}

TEST_F(AppFrame, LongerRecordIsAcceptedAndKept) {
  // Two tolerances in one record: 5 in showWindowAtStart counts as on, because the window shows,
  // and the four extra bytes are not a reason to reject the file. The later comparison proves that
  // the start did not rewrite it, neither to 1 nor to the normal length.
  std::string record = recordWith([](hm::Settings& s) { s.showWindowAtStart = 5; }) + "tail";
  folder.write("preference.dat", record);
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  EXPECT_EQ(folder.read("preference.dat"), record);
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, HiddenAtStartWhenTheSettingIsOff) {
  // popUpWindow has to be off as well. It is on by default, and a hidden window then shows itself
  // when the cursor lies over its place, which would make the result depend on where the cursor
  // happens to be.
  folder.write("preference.dat", recordWith([](hm::Settings& s) {
                 s.showWindowAtStart = 0;
                 s.popUpWindow = 0;
               }));
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // Give the loop time to run its first ticks; the window must stay hidden.
  EXPECT_FALSE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }, 1000));
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, UncreatableSettingsFileEndsWithMinusOne) {
  // A folder that already bears the file's name makes creating the file fail, without any need to
  // change access rights.
  ASSERT_TRUE(CreateDirectoryA(folder.path("preference.dat").c_str(), nullptr));
  Player player(folder);
  HWND box = player.waitForMessageBox(hm::texts::kCaptionError);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), hm::texts::kSettingsNotCreated);
  EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONERROR));
  // Checked while the box is still open: the failure must be reported before any main window
  // shows.
  EXPECT_TRUE(player.visibleWindows("Lumeharp Class").empty());
  press(box, IDOK);
  // Exit codes are unsigned, so -1 arrives as 0xFFFFFFFF.
  EXPECT_EQ(player.waitForExit(), 0xFFFFFFFFu);
}

TEST_F(AppFrame, SecondCopyEndsAtOnceWithoutWindow) {
  Player first(folder);
  HWND window = first.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // Started while the first copy is still running, with the same folder. It has to end by itself
  // with 0, as nobody sends it a message.
  Player second(folder);
  EXPECT_EQ(second.waitForExit(), 0u);
  closeAndExpectZero(first, window);
  // The mutex went with the first process: a new start succeeds.
  Player third(folder);
  HWND again = third.waitForMainWindow();
  ASSERT_NE(again, nullptr);
  closeAndExpectZero(third, again);
}

// A quit as early as another program can send one: during the set-up, while the audio
// driver's start on its worker thread may still be under way. Each ends the process with 0.
TEST_F(AppFrame, QuitDuringStartUpEndsWithZero) {
  struct Quit {
    UINT message;
    WPARAM wParam;
    const char* name;
  };
  const Quit quits[] = {{WM_CLOSE, 0, "WM_CLOSE"}, {WM_COMMAND, CMD_EXIT, "exit command"}};
  for (const Quit& quit : quits) {
    // How far the set-up has come when the message arrives varies from run to run, so each way of
    // quitting is tried three times. There is deliberately no wait for visibility here, since that
    // would let the set-up finish first.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(std::string(quit.name) + ", round " + std::to_string(round + 1));
      Player player(folder);
      HWND window = player.waitForMainWindow();
      ASSERT_NE(window, nullptr);
      PostMessageA(window, quit.message, quit.wParam, 0);
      EXPECT_EQ(player.waitForExit(), 0u);
    }
  }
}

// What the start-up benchmark reads: the audio worker's time and the main thread's wait for it.
TEST_F(AppFrame, WindowTellsTheAudioStartFigures) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // GetPropW gives null for a missing property, so a stored figure of 0 would look the same as
  // none; both values must be non-zero for the wait to end.
  EXPECT_TRUE(waitUntil([&] {
    return GetPropW(window, L"Harmonaut.AudioWarmupUs") != nullptr &&
           GetPropW(window, L"Harmonaut.AudioWaitUs") != nullptr;
  }));
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, FilesLiveBesideTheProgramWhateverTheStartFolder) {
  // The player is started with this other folder as its start folder; a file opened by a bare
  // relative name would land here instead of beside the program.
  const std::string elsewhere = makeTempFolder("harmonaut-elsewhere");
  {
    // The inner block destroys the Player before the folder is removed. Windows refuses to delete
    // a folder that a running process has as its current one.
    Player player(folder, elsewhere);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(folder.has("preference.dat"));
    EXPECT_FALSE(fileExists(elsewhere + "\\preference.dat"));
    closeAndExpectZero(player, window);
  }
  removeTree(elsewhere);
}

// A program folder renamed while the program starts can no longer be entered: the start ends
// with its message before it reads, removes or creates any file in the folder it was started
// from (System32 for the Run value, the profile for a shortcut).
TEST_F(AppFrame, AProgramFolderThatCannotBeEnteredEndsTheStartBeforeAnyFile) {
  const std::string elsewhere = makeTempFolder("harmonaut-elsewhere");
  const std::string shortRecord(80, '\0');
  writeFile(elsewhere + "\\winloc.tmp", "not the program's");
  writeFile(elsewhere + "\\preference.dat", shortRecord);
  // The folder goes back to its name at the end, whatever the test found, to be removed.
  struct Renamed {
    std::string from, to;
    bool done = false;
    ~Renamed() {
      if (done) MoveFileA(to.c_str(), from.c_str());
    }
  } renamed{folder.dir(), folder.dir() + "-moved"};
  {
    Player player(folder, elsewhere, Player::Held{});
    renamed.done = MoveFileA(renamed.from.c_str(), renamed.to.c_str()) != FALSE;
    ASSERT_TRUE(renamed.done);
    player.resume();
    HWND box = player.waitForMessageBox(hm::texts::kCaptionError);
    ASSERT_NE(box, nullptr);
    std::string expected = hm::texts::kProgramFolderNotEntered;
    expected.replace(expected.find("%s"), 2, folder.dir());
    EXPECT_EQ(messageBoxText(box), expected);
    EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONERROR));
    EXPECT_TRUE(player.visibleWindows("Lumeharp Class").empty());
    press(box, IDOK);
    EXPECT_EQ(player.waitForExit(), 0xFFFFFFFFu);
  }
  EXPECT_EQ(readFile(elsewhere + "\\winloc.tmp"), "not the program's");
  EXPECT_EQ(readFile(elsewhere + "\\preference.dat"), shortRecord);
  for (const char* name : {"directories.txt", "types.dat", "skin.cfg", "winloc.dat"})
    EXPECT_FALSE(fileExists(elsewhere + "\\" + name)) << name;
  removeTree(elsewhere);
}

// A program folder that CP932 cannot name (a user profile in Korean, say): the program finds,
// reads and writes its files there, and its tidy-up touches that folder only.
TEST(AppFrameFolder, FilesLiveBesideTheProgramInAFolderCp932CannotName) {
  ProgramFolder folder(L"\ub178\ub798 Harmonaut");  // 노래 Harmonaut
  ASSERT_FALSE(folder.dir().empty());
  folder.prepareWithMusic(musicFixtureDir());
  // A leftover of the same name is put in both folders. The start must delete the one beside the
  // program and leave the other with its text unchanged, which shows that the tidy-up does not go
  // by the current folder.
  folder.write("preference.tmp", "left by a killed start");
  const std::string elsewhere = makeTempFolder("harmonaut-elsewhere");
  writeFile(elsewhere + "\\preference.tmp", "not the program's");
  {
    Player player(folder, elsewhere);
    HWND window = player.waitForMainWindow();
    ASSERT_NE(window, nullptr);
    // rfind with position 0 matches only at the beginning, so this tests for a prefix. Both
    // prefixes are accepted because the test does not rely on which fixture track comes first.
    EXPECT_TRUE(waitUntil([&] { return windowText(window).rfind("Lumeharp 6:Sine", 0) == 0 ||
                                       windowText(window).rfind("Lumeharp 6:Tune", 0) == 0; }))
        << windowText(window);
    EXPECT_TRUE(folder.has("preference.dat"));
    EXPECT_FALSE(folder.has("preference.tmp"));
    EXPECT_EQ(readFile(elsewhere + "\\preference.tmp"), "not the program's");
    EXPECT_FALSE(fileExists(elsewhere + "\\preference.dat"));
    // #32770 is the window class of system dialogs, message boxes included.
    EXPECT_TRUE(player.visibleWindows("#32770").empty()) << "no error on the way";
    closeAndExpectZero(player, window);
  }
  removeTree(elsewhere);
}

TEST_F(AppFrame, SaveAndRestorePlacement) {
  folder.write("winloc.dat", "30,40,250,140,");
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // The file was read at start; remove it so that the wait below sees the save itself.
  DeleteFileA(folder.path("winloc.dat").c_str());
  PostMessageA(window, WM_COMMAND, CMD_SAVE_PLACEMENT, 0);
  // The saved text is compared in full: four edges, a comma after the last one too, and no line
  // break.
  ASSERT_TRUE(waitUntil([&] { return folder.read("winloc.dat") == "30,40,250,140,"; }));
  // SetWindowPos takes a size, not edges, so the window now spans 300,310 to 450,400. Every edge
  // differs from the saved one, and a restore that did nothing could not pass.
  SetWindowPos(window, nullptr, 300, 310, 150, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(waitUntil([&] {
    RECT r;
    GetWindowRect(window, &r);
    return r.left == 300;
  }));
  PostMessageA(window, WM_COMMAND, CMD_RESTORE_PLACEMENT, 0);
  RECT r;
  // r lives outside the lambda so that a timeout can print the last rectangle seen.
  EXPECT_TRUE(waitUntil([&] {
    GetWindowRect(window, &r);
    return r.left == 30 && r.top == 40 && r.right == 250 && r.bottom == 140;
  })) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  // No temporary file may remain beside the saved placement.
  EXPECT_FALSE(folder.has("winloc.tmp"));
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, UnwritablePlacementFileIsReported) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // Created after the start, so that the start finds no placement file and the save is the step
  // that fails.
  ASSERT_TRUE(CreateDirectoryA(folder.path("winloc.dat").c_str(), nullptr));
  PostMessageA(window, WM_COMMAND, CMD_SAVE_PLACEMENT, 0);
  HWND box = player.waitForMessageBox(hm::texts::kCaptionError);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), hm::texts::kPlacementNotWritten);
  // Unlike the boxes of the start-up, this one belongs to the main window.
  EXPECT_EQ(GetWindow(box, GW_OWNER), window);
  press(box, IDOK);
  closeAndExpectZero(player, window);
}

// Presses the left button on the client area, moves the cursor by (dx, dy) with the button held
// and releases it there.
// The window follows the cursor's screen position, which reaches it through the X server: wait
// until the move has arrived before the message that reads it.
static void moveCursorTo(int x, int y) {
  SetCursorPos(x, y);
  // The result is dropped on purpose of simplicity of use: if the cursor cannot reach the point,
  // for example beyond the screen's edge, the call waits out its timeout and the test's own checks
  // then fail.
  waitUntil([&] {
    POINT now;
    return GetCursorPos(&now) && now.x == x && now.y == y;
  });
}

static void dragClientArea(HWND window, int dx, int dy) {
  // A point in client coordinates; ClientToScreen turns it into the screen position that the
  // cursor needs.
  const POINT grab = {20, 20};
  POINT screen = grab;
  ClientToScreen(window, &screen);
  moveCursorTo(screen.x, screen.y);
  // Sent, not posted: the press has been handled with the cursor at the grab point before the
  // cursor moves on, so the drag starts from the right place.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
  moveCursorTo(screen.x + dx, screen.y + dy);
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab.x + dx, grab.y + dy));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(grab.x + dx, grab.y + dy));
}

TEST_F(AppFrame, LockedPositionTurnsTheCaptionIntoNowhere) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  RECT r;
  GetWindowRect(window, &r);
  TITLEBARINFO info = {};
  info.cbSize = sizeof info;
  // WM_NCHITTEST takes screen coordinates. For a window at 0,0 of 200 by 80 the caption point is
  // 100,5 and the border point 199,40.
  const LPARAM caption = MAKELPARAM(r.left + (r.right - r.left) / 2, r.top + 5);
  const LPARAM border = MAKELPARAM(r.right - 1, r.top + (r.bottom - r.top) / 2);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, caption), HTCAPTION);
  // The border's answer is recorded, not prescribed: what matters is that locking leaves it as it
  // was and changes the caption alone.
  const LRESULT borderHit = SendMessageA(window, WM_NCHITTEST, 0, border);
  SendMessageA(window, WM_COMMAND, CMD_LOCK_POSITION, 0);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, caption), HTNOWHERE);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, border), borderHit);
  // A locked window does not follow a drag of its client area, moved while the button is held.
  dragClientArea(window, 50, 30);
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, r.left);
  EXPECT_EQ(after.top, r.top);
  // The same command toggles the lock, so a second one frees the window.
  SendMessageA(window, WM_COMMAND, CMD_LOCK_POSITION, 0);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, caption), HTCAPTION);
  // Unlocked again, the same drag moves it.
  dragClientArea(window, 50, 30);
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, r.left + 50);
  EXPECT_EQ(after.top, r.top + 30);
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, DraggingTheClientAreaMovesTheWindow) {
  folder.write("winloc.dat", "100,100,300,180,");
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // The window shows once its set-up has placed it; a drag before that would be undone.
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  RECT r;
  GetWindowRect(window, &r);
  // From 100,100 the window must land at 150,130, and its width of 200 must not change.
  dragClientArea(window, 50, 30);
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, r.left + 50);
  EXPECT_EQ(after.top, r.top + 30);
  EXPECT_EQ(after.right - after.left, r.right - r.left);
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, HelpWithoutReadMeIsReported) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // The test puts no read-me into the folder, so opening the help has to fail with a message.
  PostMessageA(window, WM_COMMAND, CMD_HELP, 0);
  HWND box = player.waitForMessageBox(hm::texts::kCaptionError);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(messageBoxText(box), hm::texts::kHelpNotOpened);
  EXPECT_EQ(messageBoxIcon(box), unsigned(MB_ICONERROR));
  press(box, IDOK);
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, ShowWindowCommandTogglesVisibility) {
  // With pop-up off, the cursor's position cannot bring the hidden window back between the two
  // commands.
  folder.write("preference.dat", recordWith([](hm::Settings& s) { s.popUpWindow = 0; }));
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  PostMessageA(window, WM_COMMAND, CMD_SHOW_WINDOW, 0);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) == FALSE; }));
  PostMessageA(window, WM_COMMAND, CMD_SHOW_WINDOW, 0);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
  // Esc pauses; it never hides the window.
  PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(waitUntil([&] { return IsWindowVisible(window) == FALSE; }, 500));
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, HiddenWindowPopsUpUnderTheCursor) {
  folder.write("winloc.dat", "300,300,500,380,");
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // Pop-up is left at its default, on. The cursor is first parked outside the window's place
  // (300,300 to 500,380), as it would otherwise bring the window straight back; 400,340 is the
  // middle of that place, and leaving it hides the window again.
  SetCursorPos(10, 700);
  PostMessageA(window, WM_COMMAND, CMD_SHOW_WINDOW, 0);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) == FALSE; }));
  SetCursorPos(400, 340);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }, 3000));
  SetCursorPos(10, 700);
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(window) == FALSE; }, 3000));
  closeAndExpectZero(player, window);
}

TEST_F(AppFrame, ExitCommandEndsTheProgram) {
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  // The command must end the program with the same code as closing the window.
  PostMessageA(window, WM_COMMAND, CMD_EXIT, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
