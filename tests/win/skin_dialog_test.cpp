// The skin settings dialog (114) created from its resource and driven by messages; skin.cfg as
// it writes it; the real open dialog of its browse button.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "base/ports.h"
#include "base/program_dir.h"
#include "base/shell_win32.h"
#include "base/wide_win32.h"
#include "display/panel_layout.h"
#include "display/skin_description.h"
#include "display/skin_dialog_win32.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "win/dialog_runner.h"
#include "win/support.h"

namespace {

using hm::PanelRect;
using wintest::itemText;

// Opens the dialog for one script and passes IDCANCEL as the runner's last argument.
// EnterSavesAndEscCancels passes kLeaveOpen instead, because there a key has to close the dialog.
INT_PTR runSkinDialog(std::function<void(HWND)> script) {
  return wintest::runDialogScript(IDD_SKIN, hm::skinDialogProc, std::move(script), IDCANCEL);
}

// Fills the fields of the dialog without confirming. The coordinates are strings, not numbers, so
// that a test can type something that is no number, such as "abc". CheckDlgButton sets the box
// without the WM_COMMAND of a click.
void enter(HWND d, const char* name, bool automatic, const char* left, const char* top,
           const char* right, const char* bottom) {
  SetDlgItemTextA(d, IDC_SKIN_FILE, name);
  CheckDlgButton(d, IDC_SKIN_AUTO, automatic ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(d, IDC_SKIN_LEFT, left);
  SetDlgItemTextA(d, IDC_SKIN_TOP, top);
  SetDlgItemTextA(d, IDC_SKIN_RIGHT, right);
  SetDlgItemTextA(d, IDC_SKIN_BOTTOM, bottom);
}

// The dialog works on globals of hm, so the fixture puts its own message port and a fresh program
// folder in their place and gives every test the same starting skin. The members are built before
// SetUp and destroyed after TearDown, so the globals point at `ui` and the folder just while both
// exist.
class SkinDialog : public testing::Test {
 protected:
  // The globals and skin.cfg are set to the same state: picture C:\skins\pic.bmp, no automatic
  // placing, rectangle 10,5,110,35. A test can therefore compare the file with kOriginal to see
  // whether anything was written.
  void SetUp() override {
    savedUi = hm::ports().ui;
    hm::ports().ui = &ui;
    savedProgramDir = hm::programDir;
    hm::programDir = program.path();
    hm::skinFileName = "C:\\skins\\pic.bmp";
    hm::statusRectAuto = false;
    hm::statusRect = {10, 5, 110, 35};
    hm::restartNeeded = 0;
    wintest::writeAll(program.file("skin.cfg"), kOriginal);
  }
  // The port and the program folder go back to the values saved in SetUp; the skin state is set to
  // fixed values instead, so a change made to it before SetUp is not brought back.
  void TearDown() override {
    hm::ports().ui = savedUi;
    hm::programDir = savedProgramDir;
    hm::skinFileName = "skin.bmp";
    hm::statusRectAuto = true;
    hm::statusRect = {0, 0, 100, 50};
    hm::restartNeeded = 0;
  }
  // Reads by full path, so the result does not depend on the current directory, which several
  // tests move away from the program folder.
  std::string skinCfg() { return wintest::readAll(program.file("skin.cfg")); }

  // The layout of skin.cfg: "<" and the picture's name, a line with 0 or 1 for automatic placing,
  // then left, top, right and bottom, each followed by a comma, with no line break at the end.
  const std::string kOriginal = "<C:\\skins\\pic.bmp\n0\n10,5,110,35,";
  const std::string kNameTooLong =
      "BMPファイルのパスが長すぎます。\nパスがShift_JISで255バイト以内になるファイルを選択してください。";
  hm::UiPort* savedUi = nullptr;
  // Collects the messages the dialog shows in `shown`, with owner, text, caption and style, so
  // that tests can check them; an empty list means that nothing was reported.
  fakes::ScriptedUi ui;
  wintest::TempCurrentDir program;
  std::string savedProgramDir;
};

TEST_F(SkinDialog, ShowsItsResourceAndTheSkinState) {
  runSkinDialog([](HWND d) {
    char caption[64] = {};
    GetWindowTextA(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "スキンの設定");
    const LONG style = GetWindowLongA(d, GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & DS_CENTER, 0);  // the system places it
    RECT client;
    GetClientRect(d, &client);
    // Sizes are given in dialog units and converted for this very dialog, so the expected pixels
    // follow its font.
    const RECT size = wintest::dialogUnits(d, 0, 0, 255, 115);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    struct Control {
      int id;
      const char* text;
      int x, y, w, h;
    } controls[] = {
        {IDC_SKIN_FILE, "C:\\skins\\pic.bmp", 15, 20, 136, 12},
        {IDC_SKIN_BROWSE, "参照...", 155, 20, 22, 14},
        {IDC_SKIN_AUTO, "自動的に計算する（中央）", 20, 55, 90, 10},
        {IDC_SKIN_LEFT, "10", 40, 70, 30, 12},
        {IDC_SKIN_TOP, "5", 90, 70, 30, 12},
        {IDC_SKIN_RIGHT, "110", 150, 70, 30, 12},
        {IDC_SKIN_BOTTOM, "35", 215, 70, 30, 12},
        {IDOK, "OK", 193, 90, 50, 14},
        {IDCANCEL, "ｷｬﾝｾﾙ", 133, 90, 50, 14},
    };
    for (const Control& c : controls) {
      EXPECT_EQ(itemText(d, c.id), c.text) << c.id;
      const RECT want = wintest::dialogUnits(d, c.x, c.y, c.w, c.h);
      const RECT got = wintest::controlRect(d, c.id);
      EXPECT_TRUE(EqualRect(&want, &got))
          << c.id << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom
          << " instead of " << want.left << "," << want.top << "," << want.right << ","
          << want.bottom;
    }
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_SKIN_AUTO), UINT(BST_UNCHECKED));
    // The low four bits of a button's style hold its type as one value, not as separate flags, so
    // they are masked out and compared whole.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_SKIN_AUTO), GWL_STYLE) & 0xF, BS_AUTOCHECKBOX);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDOK), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    // Without ES_AUTOHSCROLL a single-line edit control stops taking typed characters at its right
    // edge, and a long path could not be entered.
    for (int id : {IDC_SKIN_FILE, IDC_SKIN_LEFT, IDC_SKIN_TOP, IDC_SKIN_RIGHT, IDC_SKIN_BOTTOM})
      EXPECT_NE(GetWindowLongA(GetDlgItem(d, id), GWL_STYLE) & ES_AUTOHSCROLL, 0) << id;
    // The static texts of the dialog, in the order of the resource.
    std::string statics;
    // The dialog manager creates the controls in the order of the template, and this walk meets
    // them in that order, so the joined string checks both the texts and their sequence.
    for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = {}, text[64] = {};
      GetClassNameA(c, cls, sizeof cls);
      GetWindowTextA(c, text, sizeof text);
      if (lstrcmpiA(cls, "Static") == 0) statics += std::string(text) + "|";
    }
    EXPECT_EQ(statics, "スキンに使用するBMPファイル：|ステータスの表示位置：|LEFT:|TOP:|RIGHT:|BOTTOM:|");
  });
  // The first run saw statusRectAuto false from SetUp; a second dialog is needed for the other
  // value, since the box shows the state at the time the dialog opens.
  hm::statusRectAuto = true;
  runSkinDialog([](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_SKIN_AUTO), UINT(BST_CHECKED));
  });
}

TEST_F(SkinDialog, OkWritesTheFieldsAsTypedAndTheRectangleTakesTheirValues) {
  // With another current directory, skin.cfg can turn up in the program folder only if the dialog
  // writes it by that folder's path.
  SetCurrentDirectoryA("C:\\");  // as a file dialog may leave it
  EXPECT_EQ(runSkinDialog([](HWND d) {
              // Each coordinate tries one way of reading: " 12" keeps its space in the file and
              // counts as 12, "abc" is written as it is and counts as 0, and "1,2" is cut at its
              // comma to 1, as the comma separates the fields of the file.
              enter(d, "C:\\skins\\new.bmp", false, " 12", "abc", "1,2", "35");
              SendMessageA(d, WM_COMMAND, IDOK, 0);
              // SendMessage returns after the dialog procedure has handled OK, so the window must
              // be hidden already while the script still runs.
              EXPECT_FALSE(IsWindowVisible(d));
            }),
            0);
  EXPECT_EQ(skinCfg(), "<C:\\skins\\new.bmp\n0\n 12,abc,1,35,");
  EXPECT_EQ(hm::skinFileName, "C:\\skins\\new.bmp");
  EXPECT_FALSE(hm::statusRectAuto);
  // The right edge 1 lies left of the left edge 12 and stays so: the rectangle is taken without
  // sorting or correcting its edges.
  EXPECT_EQ(hm::statusRect, (PanelRect{12, 0, 1, 35}));
  EXPECT_EQ(hm::restartNeeded, 1);
  EXPECT_TRUE(ui.shown.empty());
  // The new contents go through skin.tmp, and a successful save leaves no such file behind.
  EXPECT_FALSE(winfiles::fileExists(program.file("skin.tmp")));
  // The next drawing of a skinned panel puts the text there.
  EXPECT_EQ(hm::textRectangle(200, 80, true, hm::statusRectAuto, hm::statusRect),
            (PanelRect{12, 0, 1, 35}));
}

TEST_F(SkinDialog, TheAutomaticBoxWritesOneAndPlacesTheTextAutomatically) {
  runSkinDialog([](HWND d) {
    CheckDlgButton(d, IDC_SKIN_AUTO, BST_CHECKED);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  });
  // The four numbers are still written when the box is checked, so they are there again once
  // automatic placing is turned off.
  EXPECT_EQ(skinCfg(), "<C:\\skins\\pic.bmp\n1\n10,5,110,35,");
  EXPECT_TRUE(hm::statusRectAuto);
  // The same rectangle 10,5,110,35 is passed in but has no effect while the automatic flag is
  // true; the result comes from the panel of 200 by 80.
  EXPECT_EQ(hm::textRectangle(200, 80, true, hm::statusRectAuto, hm::statusRect),
            (PanelRect{0, 20, 200, 80}));
  EXPECT_EQ(hm::restartNeeded, 0);  // same picture
}

TEST_F(SkinDialog, OnlyAnotherPictureAsksForTheRestart) {
  // The comparison that decides on the restart ignores case, as Windows file names do:
  // c:\SKINS\PIC.BMP is the same picture as C:\skins\pic.bmp and gives 0, while other.bmp gives 1.
  struct Case {
    const char* name;
    int restart;
  } cases[] = {{"c:\\SKINS\\PIC.BMP", 0}, {"C:\\skins\\pic.bmp", 0}, {"C:\\skins\\other.bmp", 1}};
  for (const Case& c : cases) {
    // OK stores the name of each case, so the starting name must be put back or the next case
    // would be compared with the previous one.
    hm::skinFileName = "C:\\skins\\pic.bmp";
    hm::restartNeeded = 0;
    runSkinDialog([&](HWND d) {
      SetDlgItemTextA(d, IDC_SKIN_FILE, c.name);
      SendMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(hm::restartNeeded, c.restart) << c.name;
    // The name is stored exactly as typed even where it counts as the same picture.
    EXPECT_EQ(hm::skinFileName, c.name);
  }
}

TEST_F(SkinDialog, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
  // The temporary file cannot be created where a folder of its name stands.
  ASSERT_TRUE(CreateDirectoryA(program.file("skin.tmp").c_str(), nullptr));
  bool stayedOpen = false;
  runSkinDialog([&](HWND d) {
    enter(d, "C:\\skins\\new.bmp", true, "1", "2", "3", "4");
    SendMessageA(d, WM_COMMAND, IDOK, 0);
    stayedOpen = IsWindowVisible(d) != FALSE;
    // A failed ASSERT leaves just the script, not the test. The check is therefore made again
    // after the dialog, before the test body reads shown[0].
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].owner, d);
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "skin.cfgに保存できません。");
  EXPECT_EQ(ui.shown[0].caption, "エラー");
  EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
  EXPECT_EQ(skinCfg(), kOriginal);
  // The name and the restart were taken before the file; the rectangle only with it.
  EXPECT_EQ(hm::skinFileName, "C:\\skins\\new.bmp");
  // After a failed save the restart is still asked for, because the new name has been taken, while
  // the automatic flag and the rectangle below keep their old values.
  EXPECT_EQ(hm::restartNeeded, 1);
  EXPECT_FALSE(hm::statusRectAuto);
  EXPECT_EQ(hm::statusRect, (PanelRect{10, 5, 110, 35}));
  RemoveDirectoryA(program.file("skin.tmp").c_str());
}

TEST_F(SkinDialog, CancelEscAndCloseChangeNothing) {
  // The 0 stands for closing the window by WM_CLOSE. Esc reaches the dialog procedure as IDCANCEL,
  // so the first round covers it as well. State is not reset between the rounds: the second also
  // relies on the first having changed nothing.
  for (int how : {IDCANCEL, 0}) {
    runSkinDialog([&](HWND d) {
      enter(d, "C:\\skins\\new.bmp", true, "1", "2", "3", "4");
      if (how) SendMessageA(d, WM_COMMAND, how, 0);
      else SendMessageA(d, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(skinCfg(), kOriginal) << how;
    EXPECT_EQ(hm::skinFileName, "C:\\skins\\pic.bmp");
    EXPECT_EQ(hm::statusRect, (PanelRect{10, 5, 110, 35}));
    EXPECT_EQ(hm::restartNeeded, 0);
  }
}

// A key as the keyboard gives it to the focused control; the dialog's own message loop turns
// Enter into its default button and Esc into IDCANCEL.
void pressKey(UINT key) {
  // GetFocus sees the focus of the calling thread alone, so this must be called from a script, on
  // the thread of the dialog.
  HWND focus = GetFocus();
  // The key is posted, not sent: a sent message would go straight to the edit control and pass by
  // the message loop that turns Enter and Esc into commands. The 1 is the repeat count; the top
  // two bits of the second value mark a key that was down and is now released.
  PostMessageA(focus, WM_KEYDOWN, key, 1);
  PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
}

TEST_F(SkinDialog, EnterSavesAndEscCancels) {
  // The posted key is handled after the script has returned, so the runner is told to leave the
  // dialog open; that it is closed afterwards is then the work of the key.
  wintest::runDialogScript(IDD_SKIN, hm::skinDialogProc, [](HWND d) {
    SetDlgItemTextA(d, IDC_SKIN_LEFT, "7");
    pressKey(VK_ESCAPE);
  }, wintest::kLeaveOpen);
  EXPECT_FALSE(wintest::dialogLeftOpen());
  EXPECT_EQ(skinCfg(), kOriginal);

  wintest::runDialogScript(IDD_SKIN, hm::skinDialogProc, [](HWND d) {
    SetDlgItemTextA(d, IDC_SKIN_LEFT, "7");
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_SKIN_FILE));  // the first field has the focus
    pressKey(VK_RETURN);
  }, wintest::kLeaveOpen);
  EXPECT_FALSE(wintest::dialogLeftOpen());
  EXPECT_EQ(skinCfg(), "<C:\\skins\\pic.bmp\n0\n7,5,110,35,");
}

TEST_F(SkinDialog, FieldsTakeAtMost255CharactersAndALongerNameIsRefusedNotCut) {
  // A name of a hand-edited skin.cfg, longer than any field; the next start would refuse it.
  const std::string longName = "C:\\" + std::string(300, 'x') + ".bmp";
  // 3 + 300 + 4 makes 307 characters. The limit of an edit control holds for typing, not for text
  // set by the program, so the whole name can stand in the field although the limit is 255.
  hm::skinFileName = longName;
  bool stayedOpen = false;
  runSkinDialog([&](HWND d) {
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_SKIN_FILE, EM_GETLIMITTEXT, 0, 0), 255);
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_SKIN_LEFT, EM_GETLIMITTEXT, 0, 0), 255);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
    stayedOpen = IsWindowVisible(d) != FALSE;
    // The field still holds all 307 characters after the refusal, so the user sees the full name
    // and can correct it.
    EXPECT_EQ(itemText(d, IDC_SKIN_FILE), longName);
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kNameTooLong);
  EXPECT_EQ(skinCfg(), kOriginal);
  // The length is checked before anything is taken over. This differs from a failed write, where
  // the new name has already replaced the old one.
  EXPECT_EQ(hm::skinFileName, longName);
  EXPECT_EQ(hm::restartNeeded, 0);
}

// A folder two levels down in `base`, named 音 and 楽 75 times each: 255 characters of a field
// hold the path of a picture there, 255 bytes of skin.cfg do not. (A longer name of one folder
// would not pass Wine's file dialog, which takes no name over 259 bytes in CP932.)
std::string makeLongJapaneseFolder(const std::string& base) {
  // Both characters take one UTF-16 unit but two bytes in CP932. The two folders add 2 * (1 + 75)
  // = 152 characters to the path, but 2 * (1 + 150) = 302 bytes, which alone is over 255.
  std::string path = base;
  for (wchar_t c : {L'\u97f3', L'\u697d'}) {
    const std::wstring name(75, c);
    // An empty string tells the caller that a folder could not be made; the tests assert on it
    // before they use the path.
    if (!winfiles::makeFolderWide(path, name)) return std::string();
    // The path is kept in CP932 bytes, so its size() counts bytes, and the second folder is made
    // inside the first.
    path += "\\" + hm::narrow(name);
  }
  return path;
}

TEST_F(SkinDialog, ANameOverTheBytesOfSkinCfgIsTakenByItsShortPathOrRefusedAtOk) {
  const std::string folder = makeLongJapaneseFolder(program.path());
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(winfiles::writeFileWide(folder, L"pic.bmp", "BM"));
  struct Case {
    std::string typed;
    bool taken;
  } cases[] = {
      {folder + "\\pic.bmp", true},     // a picture there: its short path names it
      {folder + "\\other.bmp", false},  // no such file, no short path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.size());
    // Makes sure that the name is over the limit in bytes, as a shorter one would be accepted
    // without its short path and the test would prove nothing.
    ASSERT_GT(c.typed.size(), 255u);
    // Both cases share one fixture, and the first one changes the name, the restart flag and
    // skin.cfg, so everything is put back before each.
    ui.shown.clear();
    hm::restartNeeded = 0;
    hm::skinFileName = "C:\\skins\\pic.bmp";
    wintest::writeAll(program.file("skin.cfg"), kOriginal);
    bool stayedOpen = false;
    runSkinDialog([&](HWND d) {
      SetDlgItemTextW(d, IDC_SKIN_FILE, winfiles::widen(c.typed).c_str());
      SendMessageA(d, WM_COMMAND, IDOK, 0);
      stayedOpen = IsWindowVisible(d) != FALSE;
    });
    EXPECT_EQ(stayedOpen, !c.taken);
    if (c.taken) {
      EXPECT_TRUE(ui.shown.empty());
      ASSERT_LE(hm::skinFileName.size(), 255u);
      // The stored name differs from the typed one, so it is checked by use: reading through it
      // must give the contents of the picture.
      EXPECT_EQ(wintest::readAll(hm::skinFileName), "BM") << hm::skinFileName;
      EXPECT_EQ(skinCfg(), "<" + hm::skinFileName + "\n0\n10,5,110,35,");
      EXPECT_EQ(hm::restartNeeded, 1);
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, kNameTooLong);
      EXPECT_EQ(ui.shown[0].caption, "エラー");
      EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
      EXPECT_EQ(skinCfg(), kOriginal);
      EXPECT_EQ(hm::skinFileName, "C:\\skins\\pic.bmp");
      EXPECT_EQ(hm::restartNeeded, 0);
    }
  }
}

// Waits on another thread for the open dialog "ビットマップファイルを開く", reads the name it
// proposes and either types `answer` and confirms or, when `answer` is empty, cancels.
class OpenDialogAnswerer {
 public:
  // Must be constructed before the browse button is pressed: that call does not return until the
  // open dialog has closed, so the answer has to come from another thread that is already waiting.
  explicit OpenDialogAnswerer(const std::string& answer)
      : OpenDialogAnswerer(winfiles::widen(answer)) {}
  // A name that CP932 may not hold.
  explicit OpenDialogAnswerer(std::wstring answer) : answer_(std::move(answer)) {
    // Started in the body, when all members are initialized, since run() reads answer_ and writes
    // the public fields.
    thread_ = std::thread([this] { run(); });
  }
  // A std::thread destroyed while joinable ends the program, so a test that stops early at an
  // ASSERT still waits here, for up to about 20 s if no dialog appears.
  ~OpenDialogAnswerer() { join(); }
  // Can be called twice: after a test has joined, the destructor finds nothing left to join.
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  // The plain fields are written by the other thread without a lock, so read them after join().
  std::string proposed;
  std::string folder;  // the folder the dialog lists
  std::wstring wideFolder;  // the same as the dialog gives it
  bool ownedBySkinDialog = false;
  // Stays false when no dialog was found in time; the other fields are then empty, which is why
  // tests assert this one first.
  std::atomic<bool> answered{false};

 private:
  // `found` carries the address of the caller's HWND. Returning FALSE ends the enumeration at the
  // first edit control, and with none found the handle stays null.
  static BOOL CALLBACK findEdit(HWND child, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") == 0) {
      *reinterpret_cast<HWND*>(found) = child;
      return FALSE;
    }
    return TRUE;
  }
  void run() {
    const DWORD begin = GetTickCount();
    // The unsigned difference stays right even when the tick count wraps around to 0 between the
    // two readings.
    while (GetTickCount() - begin < 20000) {
      HWND dialog = FindWindowA("#32770", "ビットマップファイルを開く");
      HWND edit = nullptr;
      if (dialog) EnumChildWindows(dialog, findEdit, reinterpret_cast<LPARAM>(&edit));
      // The window can be found before it is ready, so an invisible dialog or one without its edit
      // control is tried again 20 ms later.
      if (edit && IsWindowVisible(dialog)) {
        char text[MAX_PATH] = {};
        SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        proposed = text;
        // The folder comes in the dialog's own character set, which is UTF-16.
        wchar_t path[MAX_PATH] = {};
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
        // One UTF-16 unit becomes at most two bytes in CP932, so twice MAX_PATH is enough for any
        // path read above.
        char narrowed[2 * MAX_PATH] = {};
        WideCharToMultiByte(932, 0, path, -1, narrowed, sizeof narrowed, nullptr, nullptr);
        folder = narrowed;
        wideFolder = path;
        char ownerCaption[64] = {};
        GetWindowTextA(GetWindow(dialog, GW_OWNER), ownerCaption, sizeof ownerCaption);
        ownedBySkinDialog = std::string(ownerCaption) == "スキンの設定";
        if (answer_.empty()) {
          PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        } else {
          // The text is sent, so it stands in the field before the OK that follows. That command
          // is posted, so this thread does not wait while the dialog closes.
          SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer_.c_str()));
          PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }
        // Set last, after all the fields have been filled and the answer given.
        answered = true;
        return;
      }
      Sleep(20);
    }
  }
  std::wstring answer_;
  std::thread thread_;
};

TEST_F(SkinDialog, BrowseWithAnEmptyNameListsThePicturesOfTheProgramFolder) {
  wintest::writeAll(program.file("mine.bmp"), "BM");
  SetCurrentDirectoryA("C:\\");
  OpenDialogAnswerer answerer("mine.bmp");  // a bare name: the folder the dialog opened on
  std::string field;
  runSkinDialog([&](HWND d) {
    SetDlgItemTextA(d, IDC_SKIN_FILE, "");
    // Returns when the open dialog has been answered and closed, so the field can be read right
    // after it.
    SendMessageA(d, WM_COMMAND, IDC_SKIN_BROWSE, 0);
    EXPECT_TRUE(IsWindowVisible(d));  // the dialog stays open
    field = itemText(d, IDC_SKIN_FILE);
  });
  answerer.join();
  ASSERT_TRUE(answerer.answered);
  EXPECT_TRUE(answerer.ownedBySkinDialog);
  // Paths are compared without regard to case, as the dialog may spell a folder differently.
  EXPECT_EQ(lstrcmpiA(answerer.folder.c_str(), program.path().c_str()), 0) << answerer.folder;
  EXPECT_EQ(lstrcmpiA(field.c_str(), program.file("mine.bmp").c_str()), 0) << field;
  EXPECT_EQ(skinCfg(), kOriginal);  // nothing is written before OK
}

// A program folder that programDir cannot name: the browse of an empty name lists it all the same.
TEST_F(SkinDialog, BrowseWithAnEmptyNameListsAProgramFolderOutsideCp932) {
  // From here to the end of the test programDir holds '?' for the folder's name and programDirWide
  // its real name, so the browse can find the folder only through the wide one.
  wintest::UnnamedProgramFolder unnamed(program.path());
  SetCurrentDirectoryA("C:\\");
  OpenDialogAnswerer answerer(L"");  // cancels
  runSkinDialog([&](HWND d) {
    SetDlgItemTextA(d, IDC_SKIN_FILE, "");
    SendMessageA(d, WM_COMMAND, IDC_SKIN_BROWSE, 0);
  });
  answerer.join();
  ASSERT_TRUE(answerer.answered);
  EXPECT_EQ(answerer.proposed, "*.bmp");
  // Compared as UTF-16, because the folder's characters are lost in the CP932 copy, which serves
  // here just for the message.
  EXPECT_EQ(lstrcmpiW(answerer.wideFolder.c_str(), unnamed.path().c_str()), 0) << answerer.folder;
}

TEST_F(SkinDialog, BrowseReturnsAPathOfAFull255Characters) {
  // The longest path the name field holds; one character more would not fit its 256 bytes.
  const std::size_t stem = 255 - (program.path().size() + 1) - 4;
  // With a program folder of 30 bytes, for example, the stem has 255 - 31 - 4 = 220 characters,
  // the name 224, and the full path 30 + 1 + 224 = 255.
  const std::string name = std::string(stem, 'p') + ".bmp";
  ASSERT_EQ(program.file(name).size(), 255u);
  wintest::writeAll(program.file(name), "BM");
  OpenDialogAnswerer answerer(name);
  std::string field;
  runSkinDialog([&](HWND d) {
    SetDlgItemTextA(d, IDC_SKIN_FILE, "");
    SendMessageA(d, WM_COMMAND, IDC_SKIN_BROWSE, 0);
    field = itemText(d, IDC_SKIN_FILE);
  });
  answerer.join();
  ASSERT_TRUE(answerer.answered);
  EXPECT_EQ(lstrcmpiA(field.c_str(), program.file(name).c_str()), 0) << field;
}

TEST_F(SkinDialog, BrowseTakesAJapanesePathOverTheBytesOfSkinCfgByItsShortPath) {
  const std::string folder = makeLongJapaneseFolder(program.path());
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(winfiles::writeFileWide(folder, L"pic.bmp", "BM"));
  const std::string picture = folder + "\\pic.bmp";
  // These two checks pin the case down: the path fits the field counted in characters, but not
  // skin.cfg counted in bytes.
  ASSERT_LE(winfiles::widen(picture).size(), 255u);
  ASSERT_GT(picture.size(), 255u);
  OpenDialogAnswerer answerer(winfiles::widen(picture));
  std::string field;
  runSkinDialog([&](HWND d) {
    SendMessageA(d, WM_COMMAND, IDC_SKIN_BROWSE, 0);
    field = itemText(d, IDC_SKIN_FILE);
    // OK follows in the same dialog to show that the name left by the browse is accepted without a
    // message and goes unchanged into skin.cfg.
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  });
  answerer.join();
  ASSERT_TRUE(answerer.answered);
  EXPECT_LE(field.size(), 255u);
  EXPECT_EQ(wintest::readAll(field), "BM") << field;
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(hm::skinFileName, field);
  EXPECT_EQ(skinCfg(), "<" + field + "\n0\n10,5,110,35,");
}

TEST_F(SkinDialog, BrowseWithANameWithoutAFolderStartsInTheProgramFolder) {
  wintest::writeAll(program.file("skin.bmp"), "BM");
  hm::skinFileName = "skin.bmp";
  // Another folder with its own skin.bmp, current as a file dialog may have left it.
  const std::string elsewhere = winfiles::makeTempFolder("harmonaut-elsewhere");
  wintest::writeAll(elsewhere + "\\skin.bmp", "BM");
  // Both folders hold a skin.bmp, so the name alone cannot tell them apart; the folder and the
  // full path checked below do.
  SetCurrentDirectoryA(elsewhere.c_str());
  OpenDialogAnswerer answerer("skin.bmp");  // a bare name, as typed in the dialog
  std::string field;
  runSkinDialog([&](HWND d) {
    SendMessageA(d, WM_COMMAND, IDC_SKIN_BROWSE, 0);
    field = itemText(d, IDC_SKIN_FILE);
  });
  answerer.join();
  ASSERT_TRUE(answerer.answered);
  EXPECT_EQ(answerer.proposed, "skin.bmp");
  EXPECT_EQ(lstrcmpiA(answerer.folder.c_str(), program.path().c_str()), 0) << answerer.folder;
  EXPECT_EQ(lstrcmpiA(field.c_str(), program.file("skin.bmp").c_str()), 0) << field;
  // Windows does not remove a folder that is the current directory of a process, so the test
  // leaves it first.
  SetCurrentDirectoryA(program.path().c_str());
  winfiles::removeTree(elsewhere);
}

TEST_F(SkinDialog, APictureNamedOutsideCp932IsTakenByItsShortPath) {
  // skin.cfg holds CP932: "\u0100" is not in it, the file's short name is.
  const std::wstring name = L"\u0100 skin picture.bmp";
  ASSERT_TRUE(winfiles::writeFileWide(program.path(), name, "BM"));
  // A volume may be set up without short names. The test cannot work there, and this stops it with
  // a clear cause.
  ASSERT_FALSE(winfiles::shortNameOf(program.path(), name).empty());
  OpenDialogAnswerer answerer(winfiles::widen(program.path()) + L"\\" + name);
  std::string field;
  runSkinDialog([&](HWND d) {
    SendMessageA(d, WM_COMMAND, IDC_SKIN_BROWSE, 0);
    field = itemText(d, IDC_SKIN_FILE);
  });
  answerer.join();
  ASSERT_TRUE(answerer.answered);
  EXPECT_EQ(wintest::readAll(field), "BM") << field;
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SkinDialog, CancellingTheFileDialogLeavesTheNameAsItWas) {
  // The empty answer makes the helper cancel the open dialog after it has read the proposed name.
  OpenDialogAnswerer answerer("");
  std::string field;
  runSkinDialog([&](HWND d) {
    SendMessageA(d, WM_COMMAND, IDC_SKIN_BROWSE, 0);
    field = itemText(d, IDC_SKIN_FILE);
  });
  answerer.join();
  ASSERT_TRUE(answerer.answered);
  // The dialog shows the proposed name without its folder.
  EXPECT_EQ(answerer.proposed, "pic.bmp");
  // The field keeps its full path, not the bare name that the open dialog displayed.
  EXPECT_EQ(field, "C:\\skins\\pic.bmp");
}

}  // namespace
