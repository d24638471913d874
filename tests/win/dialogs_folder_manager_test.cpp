// The folder manager dialog (111) created from its resource and driven by messages, with the real
// folder browser, the real open and save dialogs and real files.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/ports.h"
#include "base/program_dir.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "dialogs/dialogs_win32.h"
#include "dialogs/folder_manager_win32.h"
#include "dialogs/folder_set.h"
#include "dialogs/texts.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "win/dialog_runner.h"
#include "win/support.h"

namespace {

namespace t = hm::texts::folders;
using wintest::Answerer;
using wintest::chooseInBrowser;
using wintest::descendant;
using wintest::readAll;
using wintest::writeAll;
using Lines = std::vector<std::string>;

// Passed to Answerer as the caption of the window to answer in the tests that press
// IDC_FOLDERS_ADD.
const char kBrowserCaption[] = "フォルダーの参照";

// --- running the dialog modally with a script inside its message loop ---

// A script that leaves the dialog open has it cancelled, so that the test always returns.
INT_PTR runDialog(std::function<void(HWND)> script) {
  // The script becomes a single step that counts as done however it returns, so an ASSERT_* that
  // leaves the script early still lets the runner post IDC_FOLDERS_CANCEL. Ticks that arrive while
  // the script pumps messages are dropped by the runner's inStep flag, so the script is not
  // entered twice.
  return wintest::runDialogScript(IDD_FOLDER_MANAGER, hm::folderManagerDialogProc,
                                  std::move(script), IDC_FOLDERS_CANCEL);
}

// Dispatches this thread's messages until `condition` holds; false after 3 s.
bool pumpUntil(const std::function<bool()>& condition) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 0x20, that is 32 ms.
  const DWORD begin = GetTickCount();
  // The condition is tested before anything is dispatched, so one that already holds returns at
  // once, and one that came true during the last pass still wins over the deadline.
  while (!condition()) {
    if (GetTickCount() - begin > 3000) return false;
    MSG msg;
    // A null window takes the messages of every window of this thread, timers included. The edit
    // boxes follow the lists only while messages are dispatched, so a script has to pump here
    // instead of just sleeping.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Gives up the processor between polls; a message that arrives meanwhile waits up to about 5
    // ms.
    Sleep(5);
  }
  return true;
}

// Reads a list box through the ANSI messages, in list order. LB_GETTEXT is told no buffer size, so
// entries read this way must stay within 255 bytes and the terminator; the longest one in these
// tests is exactly 255. A count of 0 or LB_ERR (-1) gives an empty result.
Lines entries(HWND dialog, int id) {
  Lines out;
  HWND list = GetDlgItem(dialog, id);
  const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

// Gives the text in the ANSI code page, cut at 299 bytes. An empty control and a missing one both
// give "", so a test that expects "" does not prove that the control exists.
std::string itemText(HWND dialog, int id) {
  char text[300] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// LB_SETCURSEL sends the parent no LBN_SELCHANGE, so the dialog learns of the new selection only
// by looking itself. Callers that need the edit box to follow therefore wait with pumpUntil. An
// index of -1 clears the selection.
void select(HWND dialog, int id, int index) {
  SendDlgItemMessageA(dialog, id, LB_SETCURSEL, WPARAM(index), 0);
}

// Sent, not posted: the handler has finished when this returns, including any modal window it
// opened. Whatever is to answer such a window must therefore exist before the press, on another
// thread.
void press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// --- answering the modal windows the dialog opens, from another thread ---


void post(HWND window, int id) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }


// Answers a file dialog: remembers the name it proposes, types `name` and confirms.
struct FileDialogAnswer {
  // What the name box held before the answer overwrote it; stays empty when the box was not found.
  std::string proposed;
  // The text is sent, so it is in place before OK arrives. OK is posted, so this returns while the
  // dialog is still handling it; a caller can then look for a question that the dialog asks before
  // it closes.
  void operator()(HWND dialog, const std::string& name) {
    if (HWND edit = nameEdit(dialog)) {
      SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
      post(dialog, IDOK);
    }
  }
  // A name that CP932 may not hold.
  void operator()(HWND dialog, const std::wstring& name) {
    // WM_SETTEXT goes through the wide call here, since the ANSI one would lose the characters
    // that the code page lacks. The proposed name is still recorded in ANSI.
    if (HWND edit = nameEdit(dialog)) {
      SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
      post(dialog, IDOK);
    }
  }

 private:
  // Polls for up to about 5 s, since the dialog's controls may not exist yet when the answer
  // starts. The edit is looked for inside the ComboBoxEx32, so that another edit of the dialog is
  // not taken for the name box. The Sleep stands in the loop's increment, so one more 10 ms passes
  // after the edit is found.
  HWND nameEdit(HWND dialog) {
    HWND edit = nullptr;
    for (int i = 0; i < 500 && !edit; ++i, Sleep(10)) {
      HWND combo = descendant(dialog, "ComboBoxEx32");
      edit = combo ? descendant(combo, "Edit") : nullptr;
    }
    // On nullptr both callers neither type nor confirm.
    if (!edit) return nullptr;
    char text[MAX_PATH] = {};
    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    proposed = text;
    return edit;
  }
};

// Answers the restart question with No. That question is a real window and not a message through
// the ui port: tests that press OK expect answered() to be 1 while ui.shown stays empty. Create it
// before the dialog runs, because pressing OK does not return until the box is gone.
struct DeclinedRestart : Answerer {
  DeclinedRestart() : Answerer(hm::texts::kCaptionRestart, [](HWND box) { post(box, IDNO); }) {}
};

// Puts a scripted message port and a temporary program folder in place of two of the program's
// globals for one test. The dialog thus reads and writes its list files in `temp`, and messages
// sent through the port are recorded in `ui` and answered from `ui.answers`.
class FolderManager : public testing::Test {
 protected:
  // The old values are kept before they are replaced, because TearDown has nothing else to restore
  // them from.
  void SetUp() override {
    savedUi_ = hm::ports().ui;
    savedDir_ = hm::programDir;
    hm::ports().ui = &ui;
    hm::programDir = temp.path();
  }
  void TearDown() override {
    // The port points into this fixture, so it must be put back before the fixture is destroyed.
    hm::ports().ui = savedUi_;
    hm::programDir = savedDir_;
    // A test or a file dialog may have changed the current directory. This runs before the members
    // are destroyed, so `temp` ends with its own folder current.
    SetCurrentDirectoryA(temp.path().c_str());
  }
  // Requires exactly one message since `shown` was last cleared. The ASSERT guards the indexing
  // below but leaves only this helper, not the calling test. The owner must be some window, which
  // is the case for errors raised from the open dialog.
  void expectOnlyError(const std::string& text) {
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, text);
    EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
    EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
    EXPECT_NE(ui.shown[0].owner, nullptr);
  }
  // For functions called directly with a known owner. With a null owner expectOnlyError would
  // fail, as it demands a window.
  void expectOnlyErrorOwnedBy(HWND owner, const std::string& text) {
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, text);
    EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
    EXPECT_EQ(ui.shown[0].owner, owner);
  }
  // The empty first line is deliberate: reading skips it and writing leaves it out. A
  // directories.txt that still begins with it has therefore not been rewritten, which is how the
  // cancelling tests tell.
  void prepareLists() {
    writeAll(temp.file("directories.txt"), "\r\nC:\\A\r\nC:\\B\r\nC:\\C\r\n");
    writeAll(temp.file("disabledir.txt"), "C:\\D\r\n");
  }

  wintest::TempCurrentDir temp;
  fakes::ScriptedUi ui;

 private:
  hm::UiPort* savedUi_ = nullptr;
  std::string savedDir_;
};

TEST_F(FolderManager, ShowsItsResource) {
  struct Control {
    int id;
    const char* cls;
    const char* text;
    RECT at;  // dialog units: left, top, width, height
  } controls[] = {
      {IDC_FOLDERS_ENABLED, "ListBox", "", {10, 25, 130, 130}},
      {IDC_FOLDERS_DISABLED, "ListBox", "", {210, 25, 130, 130}},
      {IDC_FOLDERS_ENABLE, "Button", "< 有効 <", {145, 25, 60, 14}},
      {IDC_FOLDERS_DISABLE, "Button", "> 無効 >", {145, 40, 60, 14}},
      {IDC_FOLDERS_ENABLE_ALL, "Button", "<< すべて有効 <<", {145, 55, 60, 14}},
      {IDC_FOLDERS_DISABLE_ALL, "Button", ">> すべて無効 >>", {145, 70, 60, 14}},
      {IDC_FOLDERS_LOAD, "Button", "設定読み込み...", {145, 125, 60, 14}},
      {IDC_FOLDERS_SAVE, "Button", "設定書き出し...", {145, 140, 60, 14}},
      {IDC_FOLDERS_ENABLED_TEXT, "Edit", "", {10, 160, 130, 12}},
      {IDC_FOLDERS_DISABLED_TEXT, "Edit", "", {210, 160, 130, 12}},
      {IDC_FOLDERS_ADD, "Button", "フォルダを追加...", {10, 175, 52, 14}},
      {IDC_FOLDERS_DELETE_ENABLED, "Button", "フォルダを消去", {65, 175, 52, 14}},
      {IDC_FOLDERS_DELETE_DISABLED, "Button", "フォルダを消去", {290, 175, 52, 14}},
      {IDC_FOLDERS_OK, "Button", "OK", {281, 195, 50, 14}},
      {IDC_FOLDERS_CANCEL, "Button", "ｷｬﾝｾﾙ", {225, 195, 50, 14}},
  };
  // The result is 0 for a dialog that was closed. An ASSERT inside the script ends only the
  // script, after which the runner cancels the dialog.
  EXPECT_EQ(runDialog([&](HWND d) {
              // The rectangle starts at 0,0, so its mapped right and bottom are the width and
              // height to compare with the client area.
              RECT size = {0, 0, 350, 220};
              MapDialogRect(d, &size);
              RECT client;
              GetClientRect(d, &client);
              EXPECT_EQ(client.right, size.right);
              EXPECT_EQ(client.bottom, size.bottom);
              for (const Control& c : controls) {
                HWND w = GetDlgItem(d, c.id);
                ASSERT_NE(w, nullptr) << c.id;
                char cls[32] = {};
                GetClassNameA(w, cls, sizeof cls);
                // Window class names do not depend on case, so neither does the comparison.
                EXPECT_EQ(lstrcmpiA(cls, c.cls), 0) << c.id << " " << cls;
                EXPECT_EQ(itemText(d, c.id), c.text) << c.id;
                // The dialog manager maps the position and the size each on its own.
                RECT want = c.at;
                // Width and height stand in right and bottom, so each is rounded alone. With a
                // horizontal base unit of 7 pixels the cancel button has left 225*7/4 = 394 and
                // width 50*7/4 = 88, ending at 482; mapping the edge 275 itself would give 481.
                MapDialogRect(d, &want);
                RECT got;
                GetWindowRect(w, &got);
                // A RECT is read as two POINTs, hence the 2; null as the source means screen
                // coordinates.
                MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&got), 2);
                EXPECT_EQ(got.left, want.left) << c.id;
                EXPECT_EQ(got.top, want.top) << c.id;
                EXPECT_EQ(got.right - got.left, want.right) << c.id;
                EXPECT_EQ(got.bottom - got.top, want.bottom) << c.id;
                EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP, 0) << c.id;
              }
              for (int id : {IDC_FOLDERS_ENABLED, IDC_FOLDERS_DISABLED}) {
                const LONG style = GetWindowLongA(GetDlgItem(d, id), GWL_STYLE);
                const LONG want = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL |
                                  WS_VSCROLL;
                // Compared with the whole mask, since a plain non-zero test would pass with just
                // one of the styles set.
                EXPECT_EQ(style & want, want) << id;
                // Sorting would lose the order of the entries, which is the order written to the
                // files, and LB_SETCURSEL, on which select() rests, works on single-selection
                // lists only.
                EXPECT_EQ(style & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL), 0) << id;
              }
              for (int id : {IDC_FOLDERS_ENABLED_TEXT, IDC_FOLDERS_DISABLED_TEXT}) {
                const LONG style = GetWindowLongA(GetDlgItem(d, id), GWL_STYLE);
                EXPECT_EQ(style & (ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL),
                          ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL) << id;
              }
              // The low four bits hold the button type as a number, not as flags. BS_PUSHBUTTON is
              // 0, so only an equality test after masking can find it.
              EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_FOLDERS_OK), GWL_STYLE) & 0xF,
                        BS_DEFPUSHBUTTON);
              EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_FOLDERS_CANCEL), GWL_STYLE) & 0xF,
                        BS_PUSHBUTTON);
              // Centred on the screen.
              RECT r;
              GetWindowRect(d, &r);
              const int screenW = GetSystemMetrics(SM_CXSCREEN);
              // Only the horizontal position is compared; the 1 allows for the halves being
              // rounded.
              EXPECT_LE(std::abs((r.left + r.right) / 2 - screenW / 2), 1);
              SendMessageA(d, WM_CLOSE, 0, 0);
            }),
            0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManager, OpensWithBothFilesAndTheEditBoxesFollowTheSelections) {
  // 3 + 200 + 4 = 207 bytes: long enough to show a cut in the list or the edit box, yet within
  // what an entry holds.
  const std::string longPath = "C:\\" + std::string(200, 'x') + "\\end";
  writeAll(temp.file("directories.txt"), "\r\nC:\\A\r\n" + longPath + "\r\n");
  writeAll(temp.file("disabledir.txt"), "C:\\D\r\nC:\\E\r\n");
  // With another folder current, the lists can only be filled if the files are looked up through
  // programDir.
  SetCurrentDirectoryA("C:\\");  // a track start may have left another folder current
  runDialog([&](HWND d) {
    EXPECT_EQ(entries(d, IDC_FOLDERS_ENABLED), (Lines{"C:\\A", longPath}));
    EXPECT_EQ(entries(d, IDC_FOLDERS_DISABLED), (Lines{"C:\\D", "C:\\E"}));
    select(d, IDC_FOLDERS_ENABLED, 1);
    EXPECT_TRUE(pumpUntil([&] { return itemText(d, IDC_FOLDERS_ENABLED_TEXT) == longPath; }));
    // shownEnabledIndex follows the edit box: the index of the enabled entry it shows, and -1 once
    // it is empty.
    EXPECT_EQ(hm::shownEnabledIndex, 1);
    select(d, IDC_FOLDERS_DISABLED, 0);
    EXPECT_TRUE(pumpUntil([&] { return itemText(d, IDC_FOLDERS_DISABLED_TEXT) == "C:\\D"; }));
    select(d, IDC_FOLDERS_DISABLED, 1);
    EXPECT_TRUE(pumpUntil([&] { return itemText(d, IDC_FOLDERS_DISABLED_TEXT) == "C:\\E"; }));
    select(d, IDC_FOLDERS_ENABLED, -1);
    EXPECT_TRUE(pumpUntil([&] { return itemText(d, IDC_FOLDERS_ENABLED_TEXT).empty(); }));
    EXPECT_EQ(hm::shownEnabledIndex, -1);
    // Clearing one list's selection must leave the other list's edit box as it was.
    EXPECT_EQ(itemText(d, IDC_FOLDERS_DISABLED_TEXT), "C:\\E");
  });
  EXPECT_TRUE(ui.shown.empty());
}

// What a list shows of its entries, in UTF-16.
std::vector<std::wstring> shownEntries(HWND dialog, int id) {
  std::vector<std::wstring> out;
  HWND list = GetDlgItem(dialog, id);
  // The wide messages return characters outside the code page intact, where entries() would give
  // substitutes.
  const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    wchar_t text[300] = {};
    SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

// The size given to the wide call is in characters, not bytes, so it is 300 and not sizeof text.
std::wstring shownItemText(HWND dialog, int id) {
  wchar_t text[300] = {};
  GetDlgItemTextW(dialog, id, text, 300);
  return text;
}

// A list entry has two faces: the long name it shows and the path as stored in the file. The test
// moves such an entry and checks that the short form is what comes back to the files, since the
// long one could not be written in CP932.
TEST_F(FolderManager, AFolderStoredByItsShortNameIsListedByItsOwnAndWrittenBackAsStored) {
  // 노래 été: CP932 lacks it, so the files name it by its short name.
  const std::wstring name = L"\ub178\ub798 \u00e9t\u00e9";
  ASSERT_TRUE(winfiles::makeFolderWide(temp.path(), name));
  const std::string shortName = winfiles::shortNameOf(temp.path(), name);
  // Needs a file system that makes short names; without one there is nothing to store.
  ASSERT_FALSE(shortName.empty());
  const std::string stored = temp.file(shortName);
  const std::wstring shown = winfiles::widen(temp.path()) + L"\\" + name;
  writeAll(temp.file("directories.txt"), "C:\\A\r\n" + stored + "\r\n");
  writeAll(temp.file("disabledir.txt"), stored + "\r\n");
  DeclinedRestart restart;
  runDialog([&](HWND d) {
    EXPECT_EQ(shownEntries(d, IDC_FOLDERS_ENABLED), (std::vector<std::wstring>{L"C:\\A", shown}));
    EXPECT_EQ(shownEntries(d, IDC_FOLDERS_DISABLED), std::vector<std::wstring>{shown});
    select(d, IDC_FOLDERS_ENABLED, 1);
    EXPECT_TRUE(pumpUntil([&] { return shownItemText(d, IDC_FOLDERS_ENABLED_TEXT) == shown; }));
    // Moved, the entry keeps what it stands for.
    press(d, IDC_FOLDERS_DISABLE);
    // The same folder is now listed twice: moving does not merge duplicates, and both are written
    // below.
    EXPECT_EQ(shownEntries(d, IDC_FOLDERS_DISABLED), (std::vector<std::wstring>{shown, shown}));
    press(d, IDC_FOLDERS_OK);
  });
  EXPECT_EQ(readAll(temp.file("directories.txt")), "C:\\A\r\n");
  EXPECT_EQ(readAll(temp.file("disabledir.txt")), stored + "\r\n" + stored + "\r\n");
  EXPECT_TRUE(ui.shown.empty());
}

// The lists start as A, B, C and D. Disabling index 1 gives A, C and D, B, as a moved entry goes
// to the end. Disabling all gives D, B, A, C; enabling index 2 of those takes A back. OK then
// writes A to one file and D, B, C to the other.
TEST_F(FolderManager, MovesAndOkWriteBothFilesAndAskForTheRestart) {
  prepareLists();
  DeclinedRestart restart;
  EXPECT_EQ(runDialog([&](HWND d) {
              select(d, IDC_FOLDERS_ENABLED, 1);
              ASSERT_TRUE(
                  pumpUntil([&] { return !itemText(d, IDC_FOLDERS_ENABLED_TEXT).empty(); }));
              press(d, IDC_FOLDERS_DISABLE);
              EXPECT_EQ(entries(d, IDC_FOLDERS_ENABLED), (Lines{"C:\\A", "C:\\C"}));
              EXPECT_EQ(entries(d, IDC_FOLDERS_DISABLED), (Lines{"C:\\D", "C:\\B"}));
              // No messages are pumped between the press and this check, so the move itself must
              // clear the edit box and the index rather than leave it to a later tick.
              EXPECT_EQ(itemText(d, IDC_FOLDERS_ENABLED_TEXT), "");
              EXPECT_EQ(hm::shownEnabledIndex, -1);
              // Nothing selected in the source: nothing moves.
              select(d, IDC_FOLDERS_DISABLED, -1);
              press(d, IDC_FOLDERS_ENABLE);
              EXPECT_EQ(entries(d, IDC_FOLDERS_DISABLED), (Lines{"C:\\D", "C:\\B"}));
              press(d, IDC_FOLDERS_DISABLE_ALL);
              // The selection in the other list was cleared above and plays no part: moving
              // everything needs none.
              EXPECT_TRUE(entries(d, IDC_FOLDERS_ENABLED).empty());
              EXPECT_EQ(entries(d, IDC_FOLDERS_DISABLED),
                        (Lines{"C:\\D", "C:\\B", "C:\\A", "C:\\C"}));
              select(d, IDC_FOLDERS_DISABLED, 2);
              press(d, IDC_FOLDERS_ENABLE);
              EXPECT_EQ(entries(d, IDC_FOLDERS_ENABLED), Lines{"C:\\A"});
              press(d, IDC_FOLDERS_OK);
              // Ending a modal dialog from inside a handler hides it at once, but the window is
              // destroyed only when its message loop regains control. It may thus still exist
              // here, and hidden counts as closed.
              EXPECT_FALSE(IsWindow(d) && IsWindowVisible(d));
            }),
            0);
  EXPECT_EQ(readAll(temp.file("directories.txt")), "C:\\A\r\n");
  EXPECT_EQ(readAll(temp.file("disabledir.txt")), "C:\\D\r\nC:\\B\r\nC:\\C\r\n");
  EXPECT_EQ(restart.answered(), 1);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManager, EverythingDisabledGivesAnEmptyListOfSearchFolders) {
  prepareLists();
  DeclinedRestart restart;
  runDialog([&](HWND d) {
    press(d, IDC_FOLDERS_DISABLE_ALL);
    press(d, IDC_FOLDERS_OK);
  });
  // The flag tells an empty file from a missing one, which both read as "". The program must write
  // the empty list, not drop its file.
  bool exists = false;
  EXPECT_EQ(readAll(temp.file("directories.txt"), &exists), "");
  EXPECT_TRUE(exists);
  // The entry that was already disabled stays first, and the moved ones follow in their old order.
  EXPECT_EQ(readAll(temp.file("disabledir.txt")), "C:\\D\r\nC:\\A\r\nC:\\B\r\nC:\\C\r\n");
  EXPECT_EQ(restart.answered(), 1);
}

TEST_F(FolderManager, OkWithoutAChangeRewritesBothFilesAndStillAsks) {
  // The file starts with an empty line, its last line lacks a line end, and there is no
  // disabledir.txt. OK puts all three right: the empty line goes, the last entry gets its line
  // end, and the second file is created empty.
  writeAll(temp.file("directories.txt"), "\r\nC:\\A\r\nC:\\B");
  DeclinedRestart restart;
  runDialog([&](HWND d) { press(d, IDC_FOLDERS_OK); });
  EXPECT_EQ(readAll(temp.file("directories.txt")), "C:\\A\r\nC:\\B\r\n");
  bool exists = false;
  EXPECT_EQ(readAll(temp.file("disabledir.txt"), &exists), "");
  EXPECT_TRUE(exists);
  EXPECT_EQ(restart.answered(), 1);
}

TEST_F(FolderManager, DeleteAsksAndOnlyYesDeletes) {
  prepareLists();
  // One answer for each question, in order: B is kept, then B is deleted, then D is deleted. The
  // fourth press finds no selection and takes no answer, hence three messages below.
  ui.answers = {IDNO, IDYES, IDYES};
  runDialog([&](HWND d) {
    select(d, IDC_FOLDERS_ENABLED, 1);
    ASSERT_TRUE(pumpUntil([&] { return itemText(d, IDC_FOLDERS_ENABLED_TEXT) == "C:\\B"; }));
    press(d, IDC_FOLDERS_DELETE_ENABLED);
    EXPECT_EQ(entries(d, IDC_FOLDERS_ENABLED), (Lines{"C:\\A", "C:\\B", "C:\\C"}));
    // The edit box is emptied even though the answer was No.
    EXPECT_EQ(itemText(d, IDC_FOLDERS_ENABLED_TEXT), "");
    // The selection stays, so the next tick shows the entry again.
    EXPECT_TRUE(pumpUntil([&] { return itemText(d, IDC_FOLDERS_ENABLED_TEXT) == "C:\\B"; }));
    press(d, IDC_FOLDERS_DELETE_ENABLED);
    EXPECT_EQ(entries(d, IDC_FOLDERS_ENABLED), (Lines{"C:\\A", "C:\\C"}));
    select(d, IDC_FOLDERS_DISABLED, 0);
    press(d, IDC_FOLDERS_DELETE_DISABLED);
    EXPECT_TRUE(entries(d, IDC_FOLDERS_DISABLED).empty());
    // Without a selection nothing is asked.
    press(d, IDC_FOLDERS_DELETE_DISABLED);
  });
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].text, "C:\\B を消去してもよろしいですか？");
  EXPECT_EQ(ui.shown[0].caption, "消去確認");
  EXPECT_EQ(ui.shown[0].style, hm::kMbYesNo | hm::kMbIconQuestion);
  EXPECT_NE(ui.shown[0].owner, nullptr);
  EXPECT_EQ(ui.shown[2].text, "C:\\D を消去してもよろしいですか？");
  // Cancelled: no file changed.
  EXPECT_EQ(readAll(temp.file("directories.txt")), "\r\nC:\\A\r\nC:\\B\r\nC:\\C\r\n");
  EXPECT_EQ(readAll(temp.file("disabledir.txt")), "C:\\D\r\n");
}

TEST_F(FolderManager, CancelCloseAndEscChangeNoFile) {
  prepareLists();
  // 0 stands for WM_CLOSE. The files are prepared once for both passes, so the second also relies
  // on the first having left them alone.
  for (int command : {IDC_FOLDERS_CANCEL, 0}) {
    EXPECT_EQ(runDialog([&](HWND d) {
                // Changes the lists first, so that a file written by mistake would differ.
                press(d, IDC_FOLDERS_DISABLE_ALL);
                // IDCANCEL is not the id of the dialog's own cancel button, which is
                // IDC_FOLDERS_CANCEL; only the latter closes it.
                press(d, IDCANCEL);  // what Esc sends: ignored
                EXPECT_TRUE(IsWindowVisible(d));
                if (command) press(d, command);
                else SendMessageA(d, WM_CLOSE, 0, 0);
                EXPECT_FALSE(IsWindow(d) && IsWindowVisible(d));
              }),
              0);
    EXPECT_EQ(readAll(temp.file("directories.txt")), "\r\nC:\\A\r\nC:\\B\r\nC:\\C\r\n");
    bool exists = false;
    EXPECT_EQ(readAll(temp.file("disabledir.txt"), &exists), "C:\\D\r\n");
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManager, AListFileThatCannotBeWrittenKeepsTheDialogOpen) {
  writeAll(temp.file("directories.txt"), "C:\\A\r\n");
  // A folder in disabledir.txt's place: the written file cannot replace it.
  ASSERT_TRUE(CreateDirectoryA(temp.file("disabledir.txt").c_str(), nullptr));
  DeclinedRestart restart;
  runDialog([&](HWND d) {
    // Moves A to the disabled list, so both files would have to change.
    press(d, IDC_FOLDERS_DISABLE_ALL);
    press(d, IDC_FOLDERS_OK);
    EXPECT_TRUE(IsWindowVisible(d));
  });
  expectOnlyError(t::kDisabledNotWritten);
  // directories.txt is replaced first and already lacks A when disabledir.txt fails. A is then in
  // neither file, and only the two files checked below still carry the change.
  EXPECT_EQ(readAll(temp.file("directories.txt")), "");  // the order of the two renames
  // The rest of the change stays marked, so that the next start completes it.
  EXPECT_NE(GetFileAttributesA(temp.file("disabledir.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA(temp.file("dirpair.rdy").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(restart.answered(0), 0);
}

TEST_F(FolderManager, AddTakesTheFolderChosenInTheBrowser) {
  const std::string chosen = temp.file("Added");
  ASSERT_TRUE(CreateDirectoryA(chosen.c_str(), nullptr));
  // Declared before `pick`, which fills it from the browser's answer, so that it outlives it.
  std::string prompt;
  Answerer pick(kBrowserCaption, [&](HWND browser) {
    // The callback must be a plain function and cannot capture, so the string travels through
    // lParam. It is set only when a child's whole text equals the prompt, and otherwise stays
    // empty and fails the check after the dialog.
    EnumChildWindows(browser, [](HWND child, LPARAM lParam) CALLBACK -> BOOL {
      char text[256] = {};
      GetWindowTextA(child, text, sizeof text);
      if (std::strcmp(text, t::kPromptAddFolder) == 0)
        *reinterpret_cast<std::string*>(lParam) = text;
      return TRUE;
    }, reinterpret_cast<LPARAM>(&prompt));
    chooseInBrowser(browser, chosen);
  });
  writeAll(temp.file("directories.txt"), "C:\\A\r\n");
  runDialog([&](HWND d) {
    press(d, IDC_FOLDERS_ADD);
    const Lines now = entries(d, IDC_FOLDERS_ENABLED);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], "C:\\A");
    // Windows paths do not depend on case, and this one has passed through the shell.
    EXPECT_EQ(lstrcmpiA(now[1].c_str(), chosen.c_str()), 0) << now[1];
  });
  EXPECT_EQ(prompt, t::kPromptAddFolder);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManager, AnItemWithoutAPathIsNotAdded) {
  // The computer item is a virtual folder: the browser can select it, but no file system path
  // belongs to it. The shell allocates the item list, and the caller must free it.
  PIDLIST_ABSOLUTE computer = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
  SHFILEINFOA info = {};
  // With SHGFI_PIDL the first argument is an item list and not a path, hence the cast. The display
  // name is the one this system gives the item.
  SHGetFileInfoA(reinterpret_cast<const char*>(computer), 0, &info, sizeof info,
                 SHGFI_PIDL | SHGFI_DISPLAYNAME);
  const std::string computerName = info.szDisplayName;
  Answerer pick(kBrowserCaption, [&](HWND browser) {
    chooseInBrowser(browser, FALSE, reinterpret_cast<LPARAM>(computer), computerName);
  });
  runDialog([&](HWND d) {
    press(d, IDC_FOLDERS_ADD);
    EXPECT_TRUE(entries(d, IDC_FOLDERS_ENABLED).empty());
  });
  // Freed only after the dialog has ended, because the answer uses it while the browser is open.
  CoTaskMemFree(computer);
  expectOnlyError(t::kFolderNotSelectable);
}

TEST_F(FolderManager, AFolderWhosePathIsTooLongIsNotAdded) {
  // 255 bytes fit an entry; 257 would have to be cut, and then name another folder.
  const std::string outer = temp.file(std::string(150, 'o'));
  ASSERT_TRUE(CreateDirectoryA(outer.c_str(), nullptr));
  for (std::size_t size : {255u, 257u}) {
    ui.shown.clear();
    // Fills up to the exact length: with an outer path of 190 bytes, 255 needs 190 + 1 + 64.
    // `outer` has to be shorter than 254 bytes, or the unsigned subtraction gives nothing usable.
    const std::string chosen = outer + "\\" + std::string(size - 1 - outer.size(), 'i');
    ASSERT_EQ(chosen.size(), size);
    ASSERT_TRUE(CreateDirectoryA(chosen.c_str(), nullptr)) << GetLastError();
    Answerer pick(kBrowserCaption, [&](HWND browser) {
      chooseInBrowser(browser, chosen);
    });
    runDialog([&](HWND d) {
      press(d, IDC_FOLDERS_ADD);
      const Lines now = entries(d, IDC_FOLDERS_ENABLED);
      // With no directories.txt the list starts empty, so the accepted folder is its only entry.
      if (size == 255) {
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(lstrcmpiA(now[0].c_str(), chosen.c_str()), 0) << now[0];
      } else {
        EXPECT_TRUE(now.empty());
      }
    });
    if (size == 255) EXPECT_TRUE(ui.shown.empty());
    else expectOnlyError(t::kFolderNotSelectable);
    RemoveDirectoryA(chosen.c_str());
  }
}

TEST_F(FolderManager, AFolderSetIsSavedAndLoadedThroughTheFileDialogs) {
  prepareLists();
  FileDialogAnswer save;
  {
    // The name is typed without an extension; the set is expected in mine.qrv, so the program adds
    // it.
    Answerer answer(t::kSaveTitle, [&](HWND dialog) { save(dialog, temp.file("mine")); });
    runDialog([&](HWND d) { press(d, IDC_FOLDERS_SAVE); });
    EXPECT_EQ(answer.answered(), 1);
  }
  const std::string defaultName = "Untitled.qrv";
  ASSERT_GE(save.proposed.size(), defaultName.size());
  // Only the end is compared, as the dialog may put a folder before the name.
  EXPECT_EQ(save.proposed.substr(save.proposed.size() - defaultName.size()), defaultName);
  // The format of a set: the enabled folders, an empty line, then the disabled ones.
  EXPECT_EQ(readAll(temp.file("mine.qrv")), "C:\\A\r\nC:\\B\r\nC:\\C\r\n\r\nC:\\D\r\n");

  // Loading replaces both lists; only OK would write them.
  writeAll(temp.file("other.qrv"), "\r\nC:\\X\r\nC:\\Y\r\nC:\\Z");
  FileDialogAnswer open;
  Answerer answer(t::kOpenTitle, [&](HWND dialog) { open(dialog, temp.file("other.qrv")); });
  runDialog([&](HWND d) {
    press(d, IDC_FOLDERS_LOAD);
    // The file's first line is empty, so the enabled part ends before it holds anything and X and
    // Y count as disabled. Z has no line end and is not taken, unlike the last line of
    // directories.txt, which is.
    EXPECT_TRUE(entries(d, IDC_FOLDERS_ENABLED).empty());
    EXPECT_EQ(entries(d, IDC_FOLDERS_DISABLED), (Lines{"C:\\X", "C:\\Y"}));
  });
  // Without a backslash find_last_of gives npos, and npos + 1 is 0, so the whole text is compared.
  EXPECT_EQ(open.proposed.substr(open.proposed.find_last_of('\\') + 1), "*.qrv");
  EXPECT_EQ(readAll(temp.file("directories.txt")), "\r\nC:\\A\r\nC:\\B\r\nC:\\C\r\n");
  EXPECT_TRUE(ui.shown.empty());
}

// A program folder that programDir cannot name: both file dialogs still start in it.
TEST_F(FolderManager, TheFileDialogsStartInAProgramFolderOutsideCp932) {
  prepareLists();
  wintest::UnnamedProgramFolder program(temp.path());
  struct Case {
    int button;
    const char* title;
  } cases[] = {{IDC_FOLDERS_SAVE, t::kSaveTitle}, {IDC_FOLDERS_LOAD, t::kOpenTitle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::wstring folder;
    Answerer answer(c.title, [&](HWND dialog) {
      // The folder is asked for until the dialog names one, for up to about 5 s, because it may
      // not have settled on it when the answer starts. The wide message is needed, as the folder's
      // name does not fit the code page.
      wchar_t path[MAX_PATH] = {};
      for (int i = 0; i < 500 && !path[0]; ++i, Sleep(10))
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
      folder = path;
      // Cancelling keeps the test to the starting folder: nothing is saved or loaded.
      post(dialog, IDCANCEL);
    });
    runDialog([&](HWND d) { press(d, c.button); });
    ASSERT_EQ(answer.answered(), 1);
    EXPECT_EQ(lstrcmpiW(folder.c_str(), program.path().c_str()), 0) << hm::narrow(folder);
  }
  EXPECT_TRUE(ui.shown.empty());
}

// The names in `folder`, sorted.
Lines namesIn(const std::string& folder) {
  Lines names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
  // A folder that cannot be searched gives an empty list, just as an empty one does.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  // The order of FindNextFile depends on the file system, and the callers compare with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FolderManager, ASavedSetNeverTakesAFileBesideItAndLeavesNoOther) {
  const std::string folder = winfiles::makeTempFolder("harmonaut-sets");
  // The user's own file of the name that the set's temporary file once had.
  writeAll(folder + "\\mine.qrv.tmp", "the user's own");
  writeAll(folder + "\\mine.qrv", "C:\\Old\r\n\r\n");
  ASSERT_TRUE(hm::saveFolderSet(nullptr, folder + "\\mine.qrv", {{"C:\\A"}, {"C:\\B"}}));
  EXPECT_EQ(readAll(folder + "\\mine.qrv"), "C:\\A\r\n\r\nC:\\B\r\n");
  EXPECT_EQ(readAll(folder + "\\mine.qrv.tmp"), "the user's own");
  // The exact list shows that no temporary file was left beside the set; a check by name would
  // have to know what it is called.
  EXPECT_EQ(namesIn(folder), (Lines{"mine.qrv", "mine.qrv.tmp"}));
  // A set that cannot replace its file (a folder of its name stands there) leaves nothing
  // either.
  ASSERT_TRUE(CreateDirectoryA((folder + "\\held.qrv").c_str(), nullptr));
  EXPECT_FALSE(hm::saveFolderSet(nullptr, folder + "\\held.qrv", {{"C:\\A"}, {}}));
  expectOnlyErrorOwnedBy(nullptr, t::kFileNotOpened);
  EXPECT_EQ(namesIn(folder), (Lines{"held.qrv", "mine.qrv", "mine.qrv.tmp"}));
  RemoveDirectoryA((folder + "\\held.qrv").c_str());
  winfiles::removeTree(folder);
}

TEST_F(FolderManager, TheSaveDialogAddsTheExtensionAndRefusesNamesTooLong) {
  // 251 bytes, and 255 with the extension: the longest name that fits. Names beyond 259 bytes
  // are left out: Wine's dialog overruns its own buffer with them.
  const std::string base = temp.file("");
  // 251 bytes typed and 4 of ".qrv" make 255, which with the terminator just fills path[256].
  // `cut` has one byte more and comes to 256. The last case below is 258 bytes with its extension
  // already typed.
  const std::string fits = base + std::string(251 - base.size(), 'f');
  const std::string cut = base + std::string(252 - base.size(), 'c');
  ASSERT_LT(base.size(), 200u);
  struct Case {
    std::string typed;
    std::string saved;  // empty: refused
  } cases[] = {
      {base + "MINE.QRV", base + "MINE.QRV"},
      {fits, fits + ".qrv"},
      {cut, ""},
      {base + std::string(254 - base.size(), 'l') + ".qrv", ""},
  };
  for (const Case& c : cases) {
    ui.shown.clear();
    FileDialogAnswer save;
    Answerer answer(t::kSaveTitle, [&](HWND dialog) { save(dialog, c.typed); });
    char path[256] = "Untitled.qrv";
    // The call must succeed exactly for the cases that have a saved name. "MINE.QRV" shows that an
    // extension in capitals counts and gets no second one.
    EXPECT_EQ(hm::chooseFolderSetToSave(nullptr, path), !c.saved.empty()) << c.typed.size();
    EXPECT_EQ(answer.answered(), 1);
    if (!c.saved.empty()) {
      EXPECT_EQ(std::string(path), c.saved);
      EXPECT_TRUE(ui.shown.empty());
    } else {
      // A refusal must leave the caller's buffer as it was, without a shortened name in it.
      EXPECT_STREQ(path, "Untitled.qrv");
      ASSERT_EQ(ui.shown.size(), 1u) << c.typed.size();
      EXPECT_EQ(ui.shown[0].text, t::kFileNotOpened);
    }
  }
}

TEST_F(FolderManager, SavingOverASetWhoseExtensionWasAddedAsksFirst) {
  // "mine" passes the dialog's own overwrite question; mine.qrv is the file that would be lost.
  const std::string typed = temp.file("mine"), existing = typed + ".qrv";
  writeAll(existing, "C:\\Old\r\n\r\n");
  const std::string question = existing + " は既に存在します。\n上書きしますか？";
  for (int reply : {IDNO, IDYES}) {
    ui.shown.clear();
    // This question goes through the ui port, so its answer comes from here and not from an
    // Answerer.
    ui.answers = {reply};
    FileDialogAnswer save;
    Answerer answer(t::kSaveTitle, [&](HWND dialog) { save(dialog, typed); });
    char path[256] = "Untitled.qrv";
    EXPECT_EQ(hm::chooseFolderSetToSave(nullptr, path), reply == IDYES);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, question);
    EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionConfirm);
    // With No the proposed name stays in the buffer; with Yes it receives the name with the
    // extension added.
    EXPECT_EQ(std::string(path), reply == IDYES ? existing : std::string("Untitled.qrv"));
  }
}

// The visible dialog window of this process that `owner` owns (a message box over it), or nullptr.
HWND ownedBox(HWND owner) {
  struct Search {
    // Carries the owner into the callback and the result out of it, since the callback cannot
    // capture.
    HWND owner, found;
  } s = {owner, nullptr};
  EnumWindows([](HWND w, LPARAM param) CALLBACK -> BOOL {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    // EnumWindows passes the top-level windows of all processes, so the process is compared too.
    // "#32770" is the system's class for dialogs and message boxes; the owner then tells a box
    // over this dialog from the others.
    if (pid != GetCurrentProcessId() || w == s->owner || !IsWindowVisible(w) ||
        std::strcmp(cls, "#32770") != 0 || GetWindow(w, GW_OWNER) != s->owner)
      return TRUE;
    s->found = w;
    return FALSE;
  }, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

TEST_F(FolderManager, SavingOverASetNamedWithItsExtensionIsLeftToTheDialogsQuestion) {
  // The name as typed is the existing set: the save dialog itself asks before it is replaced,
  // and the program does not ask a second time.
  const std::string existing = temp.file("mine.qrv");
  writeAll(existing, "C:\\Old\r\n\r\n");
  for (int reply : {IDNO, IDYES}) {
    ui.shown.clear();
    bool asked = false;
    FileDialogAnswer save;
    Answerer answer(t::kSaveTitle, [&](HWND dialog) {
      save(dialog, existing);
      HWND box = nullptr;
      // Waits up to 3 s for the question. It stops early when the dialog closes, which means that
      // nothing was asked, and `asked` then stays false.
      for (int i = 0; i < 300 && !box && IsWindow(dialog); ++i, Sleep(10)) box = ownedBox(dialog);
      if (!box) return;
      asked = true;
      post(box, reply);
      // The dialog is disabled while its box is up, so the box must be gone before the dialog is
      // looked at or cancelled.
      for (int i = 0; i < 300 && IsWindow(box); ++i) Sleep(10);
      // After No the dialog waits for another name: it is cancelled.
      if (reply == IDNO && IsWindow(dialog)) post(dialog, IDCANCEL);
    });
    char path[256] = "Untitled.qrv";
    EXPECT_EQ(hm::chooseFolderSetToSave(nullptr, path), reply == IDYES) << reply;
    EXPECT_EQ(answer.answered(), 1);
    EXPECT_TRUE(asked) << reply;
    EXPECT_EQ(std::string(path), reply == IDYES ? existing : std::string("Untitled.qrv"));
    EXPECT_TRUE(ui.shown.empty());
  }
  // Even after Yes the old contents stand: choosing a name writes nothing, that is left to the
  // saving.
  EXPECT_EQ(readAll(existing), "C:\\Old\r\n\r\n");
}

TEST_F(FolderManager, ANewSetNamedOutsideCp932IsRefusedAndNothingIsWritten) {
  // "\u0100" is not in CP932, and a file not yet made has no short name to stand in for it.
  const std::wstring set = winfiles::widen(temp.path()) + L"\\\u0100.qrv";
  prepareLists();
  FileDialogAnswer answerName;
  Answerer answer(t::kSaveTitle, [&](HWND dialog) { answerName(dialog, set); });
  runDialog([&](HWND d) { press(d, IDC_FOLDERS_SAVE); });
  EXPECT_EQ(answer.answered(), 1);
  expectOnlyError(hm::texts::kFileOutsideCodePage);
  WIN32_FIND_DATAW found;
  // Searched with the wide call and a wildcard, so that a set written under a substitute name,
  // with the foreign letter replaced, would be found as well.
  const HANDLE find = FindFirstFileW((winfiles::widen(temp.path()) + L"\\*.qrv").c_str(), &found);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE);
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST_F(FolderManager, AnExistingSetNamedOutsideCp932IsTakenByItsShortPath) {
  const std::wstring name = L"\u0100 folder set.qrv";
  ASSERT_TRUE(winfiles::writeFileWide(temp.path(), name, "C:\\X\r\n\r\n"));
  // The short name is the only form of this file that CP932 can hold, so the test needs a file
  // system that provides one.
  ASSERT_FALSE(winfiles::shortNameOf(temp.path(), name).empty());
  FileDialogAnswer answerName;
  Answerer answer(t::kOpenTitle, [&](HWND dialog) {
    answerName(dialog, winfiles::widen(temp.path()) + L"\\" + name);
  });
  char path[256] = "*.qrv";
  // The result is an ANSI path in a 256-byte buffer; reading the file through it below proves that
  // it leads to the same file.
  EXPECT_TRUE(hm::chooseFolderSetToOpen(nullptr, path));
  EXPECT_EQ(answer.answered(), 1);
  EXPECT_TRUE(ui.shown.empty());
  // The path the program keeps names that very file.
  EXPECT_EQ(readAll(path), "C:\\X\r\n\r\n") << path;
}

TEST_F(FolderManager, AFolderSetWithALineTooLongIsNotLoaded) {
  prepareLists();
  // 256 bytes are one more than an entry holds. The bad line comes last, after a good enabled
  // entry, so a loader that filled the lists while reading would be caught with C:\\X in place.
  writeAll(temp.file("long.qrv"), "C:\\X\r\n\r\n" + std::string(256, 'y') + "\r\n");
  FileDialogAnswer open;
  Answerer answer(t::kOpenTitle, [&](HWND dialog) { open(dialog, temp.file("long.qrv")); });
  runDialog([&](HWND d) {
    press(d, IDC_FOLDERS_LOAD);
    // The set is refused as a whole, and both lists keep what they held before the load.
    EXPECT_EQ(entries(d, IDC_FOLDERS_ENABLED), (Lines{"C:\\A", "C:\\B", "C:\\C"}));
    EXPECT_EQ(entries(d, IDC_FOLDERS_DISABLED), Lines{"C:\\D"});
  });
  expectOnlyError(t::kFileNotOpened);
}

}  // namespace
