// The playlist through the real save dialog: its proposed name and the file's bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "base/program_dir.h"
#include "catalogue/track_table.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "support/win_files.h"
#include "win/support.h"

namespace {

using wintest::descendant;

// Waits on another thread for the save dialog, reads the name it proposes, types `name` and
// confirms.
class DialogAnswerer {
 public:
  // The thread starts in the constructor's body, when all members are initialised, so run() may
  // use them at once.
  explicit DialogAnswerer(std::wstring name) : name_(std::move(name)) {
    thread_ = std::thread([this] { run(); });
  }
  // Destroying a std::thread that is still joinable ends the process, so the destructor joins too;
  // a second join() does nothing.
  ~DialogAnswerer() { join(); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  std::string proposed;
  // Stays false when no dialog came in time. The plain string `proposed` has no such protection
  // between threads and must be read only after join().
  std::atomic<bool> answered{false};

 private:
  void run() {
    const DWORD begin = GetTickCount();
    // Polls for up to 20 s. The dialog builds its controls step by step, so a missing one at any
    // level just means another try.
    while (GetTickCount() - begin < 20000) {
      HWND dialog = FindWindowA("#32770", "ファイルを保存");
      HWND combo = dialog ? descendant(dialog, "ComboBoxEx32") : nullptr;
      HWND edit = combo ? descendant(combo, "Edit") : nullptr;
      if (edit && IsWindowVisible(dialog)) {
        char text[MAX_PATH] = {};
        // Read before the next call overwrites it. The typed name goes in as wide text, so it can
        // hold characters outside the code page.
        SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        proposed = text;
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name_.c_str()));
        // Posted, not sent: a sent message would hold this thread until the dialog had dealt with
        // the confirmation.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        answered = true;
        return;
      }
      Sleep(20);
    }
  }
  std::wstring name_;
  std::thread thread_;
};

TEST(Playlist, SavedThroughTheDialogWithOneCrLfLinePerStart) {
  wintest::TempCurrentDir program;
  hm::programDir = program.path();
  std::memset(hm::trackTable, 0, 3 * sizeof hm::trackTable[0]);
  const char* names[] = {"一.mp3", "two.wav", "three.wma"};
  for (int i = 0; i < 3; ++i) {
    std::strcpy(hm::trackTable[i].folder, "C:\\音楽");
    std::strcpy(hm::trackTable[i].fileName, names[i]);
  }
  hm::resetPlaybackState();
  // The history holds indexes into trackTable in the order of the starts: 2, 0, 1 gives three.wma,
  // 一.mp3, two.wav in the file.
  hm::playHistory[0] = 2;
  hm::playHistory[1] = 0;
  hm::playHistory[2] = 1;
  std::string proposed;
  bool answered = false;
  {
    // Must be waiting before savePlaylist, which blocks this thread until the dialog closes. The
    // name is typed without an extension, yet the file expected below is list.txt.
    DialogAnswerer answerer(winfiles::widen(program.file("list")));
    hm::savePlaylist(nullptr);
    answerer.join();
    answered = answerer.answered;
    proposed = answerer.proposed;
  }
  ASSERT_TRUE(answered);
  const std::string defaultName = "無題プレイリスト.txt";
  ASSERT_GE(proposed.size(), defaultName.size());
  // Only the end is compared, so a folder in front of the proposed name is accepted.
  EXPECT_EQ(proposed.substr(proposed.size() - defaultName.size()), defaultName);
  bool exists = false;
  EXPECT_EQ(wintest::readAll(program.file("list.txt"), &exists),
            "C:\\音楽\\three.wma\r\nC:\\音楽\\一.mp3\r\nC:\\音楽\\two.wav\r\n");
  EXPECT_TRUE(exists);
  hm::resetPlaybackState();
}

// A chosen path CP932 cannot hold is named by its folder's short form, or refused.
TEST(Playlist, APathOutsideTheCodePageIsSavedByItsShortFormOrRefused) {
  wintest::TempCurrentDir program;
  hm::programDir = program.path();
  std::memset(hm::trackTable, 0, sizeof hm::trackTable[0]);
  std::strcpy(hm::trackTable[0].folder, "C:\\M");
  std::strcpy(hm::trackTable[0].fileName, "one.mp3");
  ASSERT_TRUE(winfiles::makeFolderWide(program.path(), L"Caf\u00e9"));
  const std::string shortFolder = winfiles::shortNameOf(program.path(), L"Caf\u00e9");
  ASSERT_FALSE(shortFolder.empty());
  struct Case {
    std::wstring typed;
    // The folder Café exists and so has a short name to use, while the Korean file name belongs to
    // a file not yet created, which has none.
    bool refused;
  } cases[] = {{L"Caf\u00e9\\list.txt", false}, {L"\ub178\ub798.txt", true}};  // 노래.txt
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    hm::resetPlaybackState();
    hm::playHistory[0] = 0;
    std::wstring told;
    // Set up before the save so that it can answer the error box while savePlaylist waits. `told`
    // is declared first and so outlives the callback that writes it.
    wintest::Answerer error("エラー", [&](HWND box) {
      wchar_t text[512] = {};
      GetDlgItemTextW(box, 0xFFFF, text, 512);
      told = text;
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    bool answered = false;
    {
      DialogAnswerer answerer(winfiles::widen(program.path()) + L"\\" + c.typed);
      hm::savePlaylist(nullptr);
      answerer.join();
      answered = answerer.answered;
    }
    ASSERT_TRUE(answered);
    if (c.refused) {
      ASSERT_EQ(error.answered(), 1);
      EXPECT_EQ(told.substr(0, 6), L"\u9078\u629e\u3057\u305f\u30d5\u30a1");  // 選択したファ
      // A refusal must not leave a file under the typed name.
      EXPECT_EQ(GetFileAttributesW((winfiles::widen(program.path()) + L"\\" + c.typed).c_str()),
                INVALID_FILE_ATTRIBUTES);
    } else {
      // Reads the file back through the short folder name, which the narrow file functions can
      // express.
      EXPECT_EQ(wintest::readAll(program.path() + "\\" + shortFolder + "\\list.txt"),
                "C:\\M\\one.mp3\r\n");
    }
  }
  hm::resetPlaybackState();
}

}  // namespace
