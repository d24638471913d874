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
#include "win/support.h"

namespace {

using wintest::descendant;

// Waits on another thread for the save dialog, reads the name it proposes, types `name` and
// confirms.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(std::string name) : name_(std::move(name)) {
    thread_ = std::thread([this] { run(); });
  }
  ~DialogAnswerer() { join(); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  std::string proposed;
  std::atomic<bool> answered{false};

 private:
  void run() {
    const DWORD begin = GetTickCount();
    while (GetTickCount() - begin < 20000) {
      HWND dialog = FindWindowA("#32770", "ファイルを保存");
      HWND combo = dialog ? descendant(dialog, "ComboBoxEx32") : nullptr;
      HWND edit = combo ? descendant(combo, "Edit") : nullptr;
      if (edit && IsWindowVisible(dialog)) {
        char text[MAX_PATH] = {};
        SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        proposed = text;
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name_.c_str()));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        answered = true;
        return;
      }
      Sleep(20);
    }
  }
  std::string name_;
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
  hm::playHistory[0] = 2;
  hm::playHistory[1] = 0;
  hm::playHistory[2] = 1;
  std::string proposed;
  bool answered = false;
  {
    DialogAnswerer answerer(program.file("list"));
    hm::savePlaylist(nullptr);
    answerer.join();
    answered = answerer.answered;
    proposed = answerer.proposed;
  }
  ASSERT_TRUE(answered);
  const std::string defaultName = "無題プレイリスト.txt";
  ASSERT_GE(proposed.size(), defaultName.size());
  EXPECT_EQ(proposed.substr(proposed.size() - defaultName.size()), defaultName);
  bool exists = false;
  EXPECT_EQ(wintest::readAll(program.file("list.txt"), &exists),
            "C:\\音楽\\three.wma\r\nC:\\音楽\\一.mp3\r\nC:\\音楽\\two.wav\r\n");
  EXPECT_TRUE(exists);
  hm::resetPlaybackState();
}

}  // namespace
