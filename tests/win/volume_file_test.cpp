// volume.dat on a real Windows file system: a rewrite that the system refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/ports.h"
#include "base/program_dir.h"
#include "catalogue/track_table.h"
#include "volume/file_volume.h"
#include "volume/texts.h"
#include "win/support.h"

namespace {

struct RecordingUi final : hm::UiPort {
  std::vector<std::string> texts;
  int messageBox(hm::WindowHandle, const std::string& text, const std::string&,
                 unsigned) override {
    texts.push_back(text);
    return hm::kIdOk;
  }
};

// Another program holds volume.dat open for reading and writing without delete sharing: the
// file opens for update, but volume.tmp cannot be renamed over it. Its message says what failed:
// the track's old line could not be overwritten, or its first line not added.
TEST(VolumeFile, ARefusedRewriteSaysWhetherItOverwroteOrAdded) {
  struct Case {
    const char* content;
    const char* text;
  } cases[] = {
      {"C:\\A\\x.mp3,80\nC:\\B\\y.mp3,10\n", hm::texts::vol::kVolumeFileNotOverwritten},
      {"C:\\B\\y.mp3,10\n", hm::texts::vol::kVolumeFileNotAppended},
  };
  wintest::TempCurrentDir dir;
  const std::string savedProgramDir = hm::programDir;
  hm::programDir = dir.path();
  std::strcpy(hm::trackTable[0].folder, "C:\\A");
  std::strcpy(hm::trackTable[0].fileName, "x.mp3");
  hm::trackCount = 1;
  hm::currentTrack = 0;
  RecordingUi ui;
  hm::UiPort* previous = hm::ports().ui;
  hm::ports().ui = &ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ui.texts.clear();
    wintest::writeAll("volume.dat", c.content);
    HANDLE held = CreateFileW(L"volume.dat", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    hm::setFileVolume(nullptr, 30);
    CloseHandle(held);
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0], c.text);
    EXPECT_EQ(wintest::readAll("volume.dat"), c.content);
    EXPECT_EQ(GetFileAttributesW(L"volume.tmp"), INVALID_FILE_ATTRIBUTES);
  }
  hm::ports().ui = previous;
  hm::currentTrack = -1;
  hm::trackCount = 0;
  hm::programDir = savedProgramDir;
}

}  // namespace
