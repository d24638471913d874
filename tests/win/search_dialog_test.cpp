// The search-and-play dialog (108) created from its resource, driven by messages, playing
// through the real MCI; the name match against the system's own comparison.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "playback/search.h"
#include "resources/ids.h"
#include "support/contains_text_cases.h"
#include "support/fakes.h"
#include "support/win_files.h"
#include "win/dialog_runner.h"
#include "win/support.h"

namespace {

TEST(SystemContainsText, CasesOfTheTable) {
  // The text bytes are CP932 ones, so under another ANSI code page the double-byte cases would
  // fail for a reason that has nothing to do with the match. The assertion stops the test before
  // that.
  ASSERT_EQ(GetACP(), 932u);
  for (const auto& c : testsupport::kContainsTextCases)
    EXPECT_EQ(hm::containsText(c.text, c.pattern), c.found) << c.text << " / " << c.pattern;
}

// A match needs equal length in CP932 bytes as well as equal letters. "AＢ" takes 1 + 2 bytes and
// "ＡB" takes 2 + 1, so three stand against three and they match, though each letter differs in
// width.
TEST(SystemContainsText, WidthAndCaseOfFullWidthLettersAreIgnored) {
  struct Case {
    const char* text;
    const char* pattern;
    bool found;
  } cases[] = {
      {"ＭＰ３ Mix.wav", "ｍｐ３", true},  // full-width letters, either case
      {"AＢ.wav", "ＡB", true},            // same byte length, widths swapped
      {"AＢ.wav", "AB", false},            // three bytes against two
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::containsText(c.text, c.pattern), c.found) << c.text << " / " << c.pattern;
}

// Stands in for the player's main window. A device notice that arrives here ends in the default
// handler, so the end of a track starts no other one from this window, and the tests can read
// hm::currentTrack as the dialog left it.
LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Reads through the ANSI call, so a character that CP932 cannot hold comes back as a substitute;
// wideText is for those. At most 255 bytes are returned, and a missing control gives an empty
// string.
std::string text(HWND dialog, int id) {
  char buffer[256] = {};
  GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// The entries in list order, duplicates included. CB_GETLBTEXT is not told the size of the buffer,
// so the names a test adds must stay below 256 bytes with their terminator. A count of CB_ERR (-1)
// skips the loop and gives an empty vector, the same as an empty list.
std::vector<std::string> results(HWND dialog) {
  std::vector<std::string> out;
  HWND list = GetDlgItem(dialog, IDC_SEARCH_RESULTS);
  const int n = int(SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buffer[256] = {};
    SendMessageA(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
    out.push_back(buffer);
  }
  return out;
}

// The counterpart of results for names outside CP932: the W messages return the UTF-16 text of an
// entry without a trip through the code page.
std::vector<std::wstring> wideResults(HWND dialog) {
  std::vector<std::wstring> out;
  HWND list = GetDlgItem(dialog, IDC_SEARCH_RESULTS);
  const int n = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t buffer[300] = {};
    SendMessageW(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
    out.push_back(buffer);
  }
  return out;
}

std::wstring wideText(HWND dialog, int id) {
  wchar_t buffer[300] = {};
  GetDlgItemTextW(dialog, id, buffer, 300);
  return buffer;
}

// Two clicks of the mouse on result `index`, as a user makes them.
void doubleClickResult(HWND d, int index) {
  // The list of a simple combo box is a window of its own inside the control. Its handle is needed
  // because the item rectangle is asked of the list and comes in that list's client coordinates.
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetComboBoxInfo(GetDlgItem(d, IDC_SEARCH_RESULTS), &info));
  RECT item = {};
  SendMessageA(info.hwndList, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
  // The middle of the item, so that a pixel lost in the conversion below still lands on the same
  // entry.
  POINT at = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(info.hwndList, &at);
  // Absolute mouse input counts the primary screen as 65536 units each way, whatever its size in
  // pixels. On a screen 1024 wide, x = 300 gives (300 * 65536 + 512) / 1024 = 19200, and 19200 *
  // 1024 / 65536 is 300 again.
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT input[4] = {};
  // Down, up, down, up: Windows makes the second press a double-click when it comes soon enough
  // after the first and at the same place. Each event therefore carries the same position.
  const DWORD buttons[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                            MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 4; ++i) {
    input[i].type = INPUT_MOUSE;
    input[i].mi.dx = (at.x * 65536 + w / 2) / w;
    input[i].mi.dy = (at.y * 65536 + h / 2) / h;
    input[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons[i];
  }
  // One call for all four events keeps other input from getting between them. It only queues them:
  // the caller must pump messages before the list sees a click, and the dialog must already be
  // visible under that point.
  EXPECT_EQ(SendInput(4, input, sizeof(INPUT)), 4u);
}

// The command's result code is dropped, so a failed command shows itself only as an answer other
// than the expected one. "music" in the commands is the alias of the open track.
std::string mciAnswer(const char* command) {
  std::string answer;
  hm::playbackPorts().mci->send(command, &answer, 64, nullptr);
  return answer;
}

// Runs the dialog over a small track table with real files and the real MCI, but with message
// boxes sent to a scripted port that collects them in ui.shown. SetUp fills rows 0 and 1 with the
// "Sine A.wav" of A and of B and row 2 with "Love Song.mp3"; tests that add a track get row 3
// onwards and rely on these numbers.
class SearchDialog : public testing::Test {
 protected:
  void SetUp() override {
    const char* music = std::getenv("HARMONAUT_MUSIC");
    ASSERT_NE(music, nullptr);
    // The port is global, so the real one is kept for TearDown to put back; WideCaptionBox below
    // needs it.
    savedUi_ = hm::ports().ui;
    hm::ports().ui = &ui;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = mainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HarmonautSearchTest";
    // The class outlives a test. When several run in one process, the later calls fail because the
    // name is taken, and the first registration goes on serving.
    RegisterClassA(&wc);
    window = CreateWindowA("HarmonautSearchTest", "", WS_OVERLAPPED, 0, 0, 100, 50, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    savedMain_ = hm::mainWindow;
    // Starting a track puts its name in this window's title, which is where a test looks for it.
    hm::mainWindow = window;
    hm::programDir = program.path();
    hm::settings = hm::Settings{};
    // The filter is global and one test switches .wav off, so each test starts with all kinds
    // enabled.
    for (int& on : hm::extensionEnabled) on = 1;
    // The count must be zero before the first add, which uses it as the number of the next row.
    // Clearing the table leaves the fields that add does not set at zero.
    hm::trackCount = 0;
    std::memset(hm::trackTable, 0, sizeof hm::trackTable);
    hm::resetPlaybackState();
    hm::paused = false;
    hm::playedCount = 0;
    // Two folders with a track of the same name, and one more track.
    for (const char* sub : {"A", "B"}) {
      const std::string dir = program.file(sub);
      CreateDirectoryA(dir.c_str(), nullptr);
      CopyFileA((std::string(music) + "\\Sine A.wav").c_str(), (dir + "\\Sine A.wav").c_str(),
                FALSE);
      add(dir, "Sine A.wav");
    }
    // This track has no file behind it: the tests list and find it but never play it.
    add(program.file("A"), "Love Song.mp3");
  }
  void TearDown() override {
    // Playback stops first, while the window it was given still exists.
    hm::stopPlayback();
    hm::mainWindow = savedMain_;
    hm::ports().ui = savedUi_;
    DestroyWindow(window);
    hm::trackCount = 0;
    hm::currentTrack = -1;
    // Wide names are registered by row number, and SetUp does not clear them. One left behind
    // would belong to whatever track the next test puts in that row.
    hm::clearWideNames();
  }
  // Appends a row without any check of length or room, so both strings must fit their fields.
  // hm::trackCount read just before the call is the number the new row gets.
  void add(const std::string& dir, const char* name) {
    hm::TrackEntry& row = hm::trackTable[hm::trackCount++];
    std::strcpy(row.folder, dir.c_str());
    std::strcpy(row.fileName, name);
  }
  // Shows the dialog modally and takes it through the steps in order. A step that returns false is
  // called again later, which lets it wait for a condition; true moves on to the next. When the
  // play button or a double-click closes the dialog, the result is 0.
  INT_PTR run(std::vector<wintest::DialogStep> steps) {
    return wintest::runDialog(IDD_SEARCH, hm::searchDialogProc, window, std::move(steps));
  }

  wintest::TempCurrentDir program;
  fakes::ScriptedUi ui;
  HWND window = nullptr;

 private:
  hm::UiPort* savedUi_ = nullptr;
  HWND savedMain_ = nullptr;
};

TEST_F(SearchDialog, ShowsItsResourceWithEveryTrackAndTheCurrentName) {
  // The last track is current, so its name must stand in the pattern field while the list still
  // holds all three tracks: the field is filled in but not used as a filter on opening.
  hm::currentTrack = 2;
  run({[&](HWND d) {
    char caption[64] = {};
    GetWindowTextA(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "検索して開く");
    RECT client;
    GetClientRect(d, &client);
    // 231 by 166 is the size in dialog units. The pixels depend on the dialog's font, so the
    // expected size is worked out from the dialog itself.
    const SIZE size = wintest::dialogUnits(d, 231, 166);
    EXPECT_EQ(client.right, size.cx);
    EXPECT_EQ(client.bottom, size.cy);
    // WS_MINIMIZEBOX is in the mask but not in the expected value, which makes its absence part of
    // the check.
    EXPECT_EQ(GetWindowLongA(d, GWL_STYLE) & (DS_MODALFRAME | WS_SYSMENU | WS_MINIMIZEBOX),
              DS_MODALFRAME | WS_SYSMENU);
    const LONG combo = GetWindowLongA(GetDlgItem(d, IDC_SEARCH_RESULTS), GWL_STYLE);
    // The two low style bits hold the kind of combo box as a number (1 simple, 2 drop-down, 3
    // drop-down list), so they are compared as a whole and not tested bit by bit.
    EXPECT_EQ(combo & 0x3, CBS_SIMPLE);
    EXPECT_NE(combo & CBS_DISABLENOSCROLL, 0);
    // Without sorting, the entries keep the order of the track table, which the index-based tests
    // below depend on.
    EXPECT_EQ(combo & CBS_SORT, 0);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_SEARCH_RUN), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(text(d, IDC_SEARCH_RANDOM), "ランダムセレクト");
    EXPECT_EQ(text(d, IDC_SEARCH_CLOSE), "閉じる");
    EXPECT_EQ(results(d), (std::vector<std::string>{"Sine A.wav", "Sine A.wav", "Love Song.mp3"}));
    EXPECT_EQ(text(d, IDC_SEARCH_RESULTS), "Sine A.wav");
    EXPECT_EQ(text(d, IDC_SEARCH_PATTERN), "Love Song.mp3");
    EXPECT_EQ(hm::searchResultCount, 3);
    return true;
  }});
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SearchDialog, SearchListsTwoSameNamedFilesAndPlaysTheFirst) {
  hm::extensionEnabled[hm::kWav] = 0;  // an explicit start ignores the filter
  EXPECT_EQ(run({[&](HWND d) {
                   // The pattern is in capitals and the names are not, so the search has to ignore
                   // case to find both files.
                   SetDlgItemTextA(d, IDC_SEARCH_PATTERN, "SINE");
                   SendDlgItemMessageA(d, IDC_SEARCH_RUN, BM_CLICK, 0, 0);
                   EXPECT_EQ(results(d), (std::vector<std::string>{"Sine A.wav", "Sine A.wav"}));
                   EXPECT_EQ(hm::searchResultCount, 2);
                   // No entry is chosen here: the search itself selected its first result, and
                   // that is row 0.
                   SendDlgItemMessageA(d, IDC_SEARCH_PLAY, BM_CLICK, 0, 0);
                   return true;
                 }}),
            0);
  EXPECT_EQ(hm::currentTrack, 0);
  EXPECT_TRUE(hm::trackOpen);
  EXPECT_TRUE(hm::selectionChecks);
  EXPECT_EQ(hm::playHistory[0], 0);
  EXPECT_EQ(mciAnswer("status music mode wait"), "playing");
  char title[128] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Lumeharp 6:Sine A.wav");
  EXPECT_TRUE(ui.shown.empty());
}

// Two clicks of the mouse on a result, as a user makes them: the list of the simple combo box
// tells a double-click, which plays that result as the play button would.
TEST_F(SearchDialog, DoubleClickOnAResultPlaysIt) {
  // A fourth track with a name of its own takes row 3 and, as the list is unsorted, entry 3.
  const std::string dir = program.file("B");
  ASSERT_TRUE(CopyFileA((dir + "\\Sine A.wav").c_str(), (dir + "\\Other.wav").c_str(), FALSE));
  add(dir, "Other.wav");
  bool clicked = false;
  // The first step only waits until the dialog is visible, because real mouse input goes to the
  // window under the pointer.
  EXPECT_EQ(run({[&](HWND d) { return IsWindowVisible(d) != FALSE; },
                 [&](HWND d) {
                   // pumpUntil further down runs the message loop from inside this step, and that
                   // calls the step again. The flag makes the nested call return at once instead
                   // of clicking a second time.
                   if (clicked) return false;  // a tick of the pump below
                   clicked = true;
                   COMBOBOXINFO info = {};
                   info.cbSize = sizeof info;
                   EXPECT_TRUE(GetComboBoxInfo(GetDlgItem(d, IDC_SEARCH_RESULTS), &info));
                   RECT item = {};
                   SendMessageA(info.hwndList, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
                   POINT at = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
                   ClientToScreen(info.hwndList, &at);
                   const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
                   INPUT input[4] = {};
                   const DWORD buttons[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
                                             MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
                   for (int i = 0; i < 4; ++i) {
                     input[i].type = INPUT_MOUSE;
                     input[i].mi.dx = (at.x * 65536 + w / 2) / w;
                     input[i].mi.dy = (at.y * 65536 + h / 2) / h;
                     input[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons[i];
                   }
                   EXPECT_EQ(SendInput(4, input, sizeof(INPUT)), 4u);
                   // The clicks are still queued at this point. Pumping delivers them, and an open
                   // track is the sign that the double-click was taken.
                   EXPECT_TRUE(wintest::pumpUntil([] { return hm::trackOpen; }, 5000));
                   return true;
                 }}),
            0);
  EXPECT_EQ(hm::currentTrack, 3);
  EXPECT_EQ(mciAnswer("status music mode wait"), "playing");
  EXPECT_TRUE(ui.shown.empty());
}

// The list holds "Sine A.wav" twice, for A\ and B\: the entry chosen is the track played, by
// the play button and by a double-click; a name typed over the choice goes by name.
TEST_F(SearchDialog, TheChosenOfTwoSameNamedEntriesPlaysItsOwnTrack) {
  enum How { kButton, kDoubleClick, kTypedOver };
  struct Case {
    How how;
    // `entry` is the place chosen in the list and `row` the track that must play. Entry 1 must
    // give row 1, which a lookup by name would miss by stopping at row 0; entry 0 guards against
    // the opposite mistake; typing "Other.wav" over entry 1 must give row 3.
    int entry, row;
  } cases[] = {{kButton, 1, 1}, {kDoubleClick, 1, 1}, {kButton, 0, 0}, {kTypedOver, 1, 3}};
  const std::string dir = program.file("B");
  ASSERT_TRUE(CopyFileA((dir + "\\Sine A.wav").c_str(), (dir + "\\Other.wav").c_str(), FALSE));
  add(dir, "Other.wav");
  for (const Case& c : cases) {
    // Tens give the way of choosing and units the entry: 11 is a double-click on entry 1, 21 the
    // name typed over entry 1.
    SCOPED_TRACE(int(c.how) * 10 + c.entry);
    // A track left open by the previous case would satisfy the wait for hm::trackOpen at once, and
    // an old hm::currentTrack could pass for the new one.
    hm::stopPlayback();
    hm::currentTrack = -1;
    bool clicked = false;
    EXPECT_EQ(run({[&](HWND d) { return IsWindowVisible(d) != FALSE; },
                   [&](HWND d) {
                     if (clicked) return false;  // a tick of the pump below
                     clicked = true;
                     EXPECT_EQ(results(d), (std::vector<std::string>{"Sine A.wav", "Sine A.wav",
                                                                     "Love Song.mp3",
                                                                     "Other.wav"}));
                     if (c.how == kDoubleClick) {
                       doubleClickResult(d, c.entry);
                     } else {
                       // Choosing by message fills the edit field with the entry's text but sends
                       // the dialog no selection notice, so the choice has to be read from the
                       // list when the play button is pressed.
                       SendDlgItemMessageA(d, IDC_SEARCH_RESULTS, CB_SETCURSEL, WPARAM(c.entry), 0);
                       // Both entries leave this same text in the field, so the name alone cannot
                       // tell which was chosen.
                       EXPECT_EQ(text(d, IDC_SEARCH_RESULTS), "Sine A.wav");
                       if (c.how == kTypedOver)
                         SetDlgItemTextA(d, IDC_SEARCH_RESULTS, "Other.wav");
                       SendDlgItemMessageA(d, IDC_SEARCH_PLAY, BM_CLICK, 0, 0);
                     }
                     // The button's click has been handled by now and the wait ends at once; a
                     // double-click is still queued and needs the pumping.
                     EXPECT_TRUE(wintest::pumpUntil([] { return hm::trackOpen; }, 5000));
                     return true;
                   }}),
              0);
    EXPECT_EQ(hm::currentTrack, c.row);
  }
  EXPECT_EQ(mciAnswer("status music mode wait"), "playing");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SearchDialog, NothingFoundAndAnUnknownNameAreToldAndTheDialogStays) {
  run({[&](HWND d) {
         SetDlgItemTextA(d, IDC_SEARCH_PATTERN, "zzz");
         SendDlgItemMessageA(d, IDC_SEARCH_RUN, BM_CLICK, 0, 0);
         EXPECT_TRUE(results(d).empty());
         EXPECT_EQ(hm::searchResultCount, 0);
         // The list is empty after the search, so the name typed here has no entry behind it.
         SetDlgItemTextA(d, IDC_SEARCH_RESULTS, "Nowhere.wav");
         SendDlgItemMessageA(d, IDC_SEARCH_PLAY, BM_CLICK, 0, 0);
         // Random select on an empty list selects nothing.
         SendDlgItemMessageA(d, IDC_SEARCH_RANDOM, BM_CLICK, 0, 0);
         EXPECT_EQ(SendDlgItemMessageA(d, IDC_SEARCH_RESULTS, CB_GETCURSEL, 0, 0), CB_ERR);
         return true;
       },
       // Still open: it shows itself once its loop is idle.
       [&](HWND d) { return IsWindowVisible(d) != FALSE; }});
  // One box from the search and one from the play button; the random button adds none.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "何も見つかりませんでした。");
  EXPECT_EQ(ui.shown[0].caption, "検索");
  EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconInformation);
  EXPECT_NE(ui.shown[0].owner, nullptr);
  EXPECT_EQ(ui.shown[1].text, "適切なファイル名が入力されていません。");
  EXPECT_EQ(ui.shown[1].caption, "Nowhere.wav");
  EXPECT_FALSE(hm::trackOpen);
}

// The box's caption is the name as it was typed, also where CP932 cannot hold it.
TEST_F(SearchDialog, AnUnknownNameOutsideTheCodePageIsToldAsTyped) {
  // The guitar lies beyond U+FFFF and takes two UTF-16 units, so the caption must keep a surrogate
  // pair together as well as the Hangul.
  const std::wstring typed = L"\ub178\ub798 \U0001F3B8.wav";  // 노래 and a guitar
  run({[&](HWND d) {
         SetDlgItemTextW(d, IDC_SEARCH_RESULTS, typed.c_str());
         SendDlgItemMessageA(d, IDC_SEARCH_PLAY, BM_CLICK, 0, 0);
         return true;
       },
       [&](HWND d) { return IsWindowVisible(d) != FALSE; }});
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "適切なファイル名が入力されていません。");
  // wchar_t is 16 bits on Windows, so the copy goes unit by unit and both halves of the pair
  // arrive unchanged.
  EXPECT_TRUE(ui.shown[0].wideCaption == std::u16string(typed.begin(), typed.end()));
  EXPECT_FALSE(hm::trackOpen);
}

// The program's message box port shows such a caption whole.
TEST(WideCaptionBox, ShowsTheCaptionAsGiven) {
  const std::wstring caption = L"\ub178\ub798.wav";  // 노래.wav; CP932 readers see ??.wav
  std::wstring shown, text;
  // The box is looked for by its caption as ANSI readers get it: each of the two Hangul syllables
  // becomes a question mark.
  wintest::Answerer answer("??.wav", [&](HWND box) {
    wchar_t buffer[256] = {};
    GetWindowTextW(box, buffer, 256);
    shown = buffer;
    // 0xFFFF is the control id that the system's message box gives its text.
    GetDlgItemTextW(box, 0xFFFF, buffer, 256);
    text = buffer;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(hm::ports().ui->messageBoxWideCaption(nullptr, "適切なファイル名が入力されていません。",
                                                 std::u16string(caption.begin(), caption.end()),
                                                 hm::kMbOk | hm::kMbIconInformation),
            hm::kIdOk);
  ASSERT_EQ(answer.answered(), 1);
  EXPECT_EQ(shown, caption);
  // The same sentence that went in as CP932 bytes, spelled in UTF-16: the text has to be converted
  // properly even though just the caption was passed wide.
  EXPECT_EQ(text, L"\u9069\u5207\u306a\u30d5\u30a1\u30a4\u30eb\u540d\u304c\u5165\u529b"
                  L"\u3055\u308c\u3066\u3044\u307e\u305b\u3093\u3002");
}

TEST_F(SearchDialog, ASearchThatFindsNothingKeepsTheNameFieldAndOnlyTheEntriesGo) {
  auto search = [](HWND d, const char* pattern) {
    SetDlgItemTextA(d, IDC_SEARCH_PATTERN, pattern);
    SendDlgItemMessageA(d, IDC_SEARCH_RUN, BM_CLICK, 0, 0);
  };
  EXPECT_EQ(run({[&](HWND d) {
              // The name that the opening's search selected, one that the user typed, one that
              // a search selected: each outlives a search that finds nothing.
              search(d, "zzz");
              EXPECT_TRUE(results(d).empty());
              EXPECT_EQ(text(d, IDC_SEARCH_RESULTS), "Sine A.wav");
              SetDlgItemTextA(d, IDC_SEARCH_RESULTS, "Typed name.wav");
              search(d, "zzz");
              EXPECT_EQ(text(d, IDC_SEARCH_RESULTS), "Typed name.wav");
              // A search that finds something does replace the typed name, because it selects its
              // first result.
              search(d, "love");
              EXPECT_EQ(results(d), (std::vector<std::string>{"Love Song.mp3"}));
              EXPECT_EQ(text(d, IDC_SEARCH_RESULTS), "Love Song.mp3");
              // An empty pattern matches all three tracks and selects the first again.
              search(d, "");
              EXPECT_EQ(results(d).size(), 3u);
              search(d, "zzz");
              EXPECT_TRUE(results(d).empty());
              EXPECT_EQ(hm::searchResultCount, 0);
              EXPECT_EQ(text(d, IDC_SEARCH_RESULTS), "Sine A.wav");
              // The kept name plays.
              SendDlgItemMessageA(d, IDC_SEARCH_PLAY, BM_CLICK, 0, 0);
              return true;
            }}),
            0);
  // One box for each of the three "zzz" searches; "love" and the empty pattern found something and
  // raised none.
  ASSERT_EQ(ui.shown.size(), 3u);
  for (const auto& shown : ui.shown) EXPECT_EQ(shown.text, "何も見つかりませんでした。");
  // With no entries left, the kept text is looked up by name, and the first of the two files
  // called "Sine A.wav" is row 0.
  EXPECT_EQ(hm::currentTrack, 0);
  EXPECT_TRUE(hm::trackOpen);
}

TEST_F(SearchDialog, RandomSelectWithOneResultTakesIt) {
  run({[&](HWND d) {
    SetDlgItemTextA(d, IDC_SEARCH_PATTERN, "love");
    SendDlgItemMessageA(d, IDC_SEARCH_RUN, BM_CLICK, 0, 0);
    for (int i = 0; i < 5; ++i) {
      // The search has already selected entry 0. Clearing the selection before each round makes
      // sure that the 0 read afterwards comes from the random button.
      SendDlgItemMessageA(d, IDC_SEARCH_RESULTS, CB_SETCURSEL, WPARAM(-1), 0);
      SendDlgItemMessageA(d, IDC_SEARCH_RANDOM, BM_CLICK, 0, 0);
      EXPECT_EQ(SendDlgItemMessageA(d, IDC_SEARCH_RESULTS, CB_GETCURSEL, 0, 0), 0);
    }
    return true;
  }});
}

TEST_F(SearchDialog, EscDoesNothingAndEnterSearches) {
  run({[&](HWND d) {
         HWND edit = GetDlgItem(d, IDC_SEARCH_PATTERN);
         SetFocus(edit);
         SetWindowTextA(edit, "love");
         // The keys are posted so that they pass through the dialog's message loop, where Esc and
         // Enter get their dialog meaning. Esc goes first: had it closed the dialog, Enter would
         // have nothing left to search and the next step would not see its single result.
         PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
         PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
         return true;
       },
       [&](HWND d) { return results(d).size() == 1 && IsWindowVisible(d); }});
  EXPECT_TRUE(ui.shown.empty());
}

// Tracks whose names CP932 cannot hold, one with a short name in the table and one without:
// each is listed by its own name, found by what the user types of it and played.
TEST_F(SearchDialog, AWideNamedTrackIsListedFoundAndPlayedByItsOwnName) {
  const char* music = std::getenv("HARMONAUT_MUSIC");
  const std::string dir = program.file("A");
  const std::wstring korean = L"\ub178\ub798.wav", emoji = L"Rock \U0001F3B8.wav";  // 노래
  for (const std::wstring& name : {korean, emoji})
    ASSERT_TRUE(CopyFileW(winfiles::widen(std::string(music) + "\\Sine A.wav").c_str(),
                          (winfiles::widen(dir) + L"\\" + name).c_str(), FALSE));
  // Needs a volume that makes short names; the assertion stops the test where there is none.
  const std::string shortName = winfiles::shortNameOf(dir, korean);
  ASSERT_FALSE(shortName.empty());
  const std::wstring wideDir = winfiles::widen(dir) + L"\\";
  const std::u16string folder(wideDir.begin(), wideDir.end());
  // Read before add raises the count, so this is the row that add fills and that the wide name
  // must be tied to.
  const int withShort = hm::trackCount;
  add(dir, shortName.c_str());
  // The full path goes in together with the length of its folder part, trailing backslash
  // included, which marks where the file name begins.
  hm::addWideName(withShort, folder + u"\uB178\uB798.wav", folder.size(), true, true);
  const int without = hm::trackCount;
  // A question mark cannot occur in a Windows file name, so this table entry opens no file: the
  // track plays only if the player goes by the wide name.
  add(dir, "Rock ?.wav");
  hm::addWideName(without, folder + u"Rock \U0001F3B8.wav", folder.size(), false, false);

  struct Case {
    std::wstring pattern;
    // The capitals in ".WAV" and the small "rock" show that the wide match ignores case too, while
    // a single syllable is enough for the Korean name.
    int row;
  } cases[] = {{L"\ub178", withShort}, {L"\U0001F3B8.WAV", without}, {L"rock \U0001F3B8", without}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    hm::stopPlayback();
    // The other wide-named track is made current, so the pattern field must open with that one's
    // name, and the row checked at the end cannot be right without a start.
    hm::currentTrack = c.row == withShort ? without : withShort;
    const std::wstring name = c.row == withShort ? korean : emoji;
    EXPECT_EQ(run({[&](HWND d) {
                     const std::wstring current = c.row == withShort ? emoji : korean;
                     EXPECT_EQ(wideText(d, IDC_SEARCH_PATTERN), current);
                     EXPECT_EQ(wideResults(d), (std::vector<std::wstring>{L"Sine A.wav",
                                                                          L"Sine A.wav",
                                                                          L"Love Song.mp3",
                                                                          korean, emoji}));
                     SetDlgItemTextW(d, IDC_SEARCH_PATTERN, c.pattern.c_str());
                     SendDlgItemMessageA(d, IDC_SEARCH_RUN, BM_CLICK, 0, 0);
                     EXPECT_EQ(wideResults(d), (std::vector<std::wstring>{name}));
                     EXPECT_EQ(wideText(d, IDC_SEARCH_RESULTS), name);
                     SendDlgItemMessageA(d, IDC_SEARCH_PLAY, BM_CLICK, 0, 0);
                     return true;
                   }}),
              0);
    EXPECT_EQ(hm::currentTrack, c.row);
    EXPECT_TRUE(hm::trackOpen);
    EXPECT_EQ(mciAnswer("status music mode wait"), "playing");
  }
  // The short name is not what the list shows, and a pattern CP932 cannot hold finds no track
  // of a CP932 name.
  run({[&](HWND d) {
    // "~1" is the usual tail of a short name, so it would find the Korean track if the table's
    // name were searched. The second pattern ends in " A", which "Sine A.wav" contains, but its
    // Hangul syllable must count as well.
    for (const wchar_t* pattern : {L"~1", L"\ub178 A"}) {
      SetDlgItemTextW(d, IDC_SEARCH_PATTERN, pattern);
      SendDlgItemMessageA(d, IDC_SEARCH_RUN, BM_CLICK, 0, 0);
      EXPECT_TRUE(wideResults(d).empty());
    }
    return true;
  }});
  // Both boxes come from this last run; the three searches in the loop found their track and told
  // nothing.
  ASSERT_EQ(ui.shown.size(), 2u);
  for (const auto& shown : ui.shown) EXPECT_EQ(shown.text, "何も見つかりませんでした。");
}

}  // namespace
