// The background player as a whole: first start, the failed set-up and its reset, and the exit.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <set>
#include <string>

#include "base/settings.h"
#include "base/texts.h"
#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

// Follows the player from first start to exit: a folder with music plays, a folder without any
// leads through a warning to the offer of a reset, and the close button ends the program without
// asking. Playing is recognised by the title, a fixed prefix plus the name of a fixture track. The
// reset is judged by whether the settings files are still there after the exit.
const std::set<std::string> kFixtureTitles = {"Lumeharp 6:Sine A.wav", "Lumeharp 6:Sine B.mp3",
                                              "Lumeharp 6:Sine C.wma", "Lumeharp 6:Tune D.mid"};

bool playingFixture(HWND window) { return kFixtureTitles.count(windowText(window)) != 0; }

const char* const kSettingsFiles[] = {"directories.txt", "preference.dat", "winloc.dat",
                                      "types.dat",       "disabledir.txt", "skin.cfg"};

TEST(Player, FirstStartOnAFolderWithMusicPlays) {
  ProgramFolder folder;
  folder.prepareWithMusic(musicFixtureDir());
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(waitUntil([&] { return playingFixture(window); }));
  // The first start writes skin.cfg itself; the test compares its exact text.
  EXPECT_EQ(folder.read("skin.cfg"), std::string("\x3c" "skin.bmp\n1\n0,0,100,50,"));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
}

class FailedSetUp : public testing::TestWithParam<bool> {};

TEST_P(FailedSetUp, NoPlayableFileOffersTheReset) {
  const bool reset = GetParam();
  ProgramFolder folder;
  const std::string empty = makeTempFolder("harmonaut-nomusic");
  writeFile(empty + "\\notes.txt", "not music");
  folder.prepareWithMusic(empty);
  // These three are written by hand so that all six settings files exist before the question is
  // answered; otherwise a missing file could pass for a deleted one.
  folder.write("winloc.dat", "0,0,200,80,");
  folder.write("disabledir.txt", "");
  folder.write("skin.cfg", std::string("\x3c" "skin.bmp\n1\n0,0,100,50,"));
  Player player(folder);

  HWND warning = player.waitForMessageBox(hm::texts::kCaptionWarning);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(messageBoxText(warning), hm::texts::kNoPlayableFile);
  EXPECT_EQ(messageBoxIcon(warning), unsigned(MB_ICONERROR));
  press(warning, IDOK);
  // Both boxes have the same caption, so the first must be gone before the next search, which
  // could otherwise find it again.
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(warning); }));

  HWND question = player.waitForMessageBox(hm::texts::kCaptionWarning);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(messageBoxText(question), hm::texts::kResetQuestion);
  EXPECT_EQ(messageBoxIcon(question), unsigned(MB_ICONWARNING));
  EXPECT_TRUE(hasButton(question, IDYES));
  EXPECT_TRUE(hasButton(question, IDNO));
  for (const char* name : kSettingsFiles) ASSERT_TRUE(folder.has(name)) << name;
  press(question, reset ? IDYES : IDNO);
  // Yes brings one more box to confirm, No ends directly; the exit code is 0 either way.
  if (reset) {
    EXPECT_TRUE(answer(player, hm::texts::kCaptionConfirm, hm::texts::kResetDone, IDOK));
  }
  EXPECT_EQ(player.waitForExit(), 0u);
  // After Yes every file must be gone, after No every file must still be there.
  for (const char* name : kSettingsFiles) EXPECT_EQ(folder.has(name), !reset) << name;
  removeTree(empty);
}

// Bool() runs the test with false and with true, that is, once for No and once for Yes.
INSTANTIATE_TEST_SUITE_P(YesAndNo, FailedSetUp, testing::Bool());

TEST(Player, CloseButtonEndsTheProgramWithoutAQuestion) {
  ProgramFolder folder;
  folder.prepareWithMusic(musicFixtureDir());
  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitUntil([&] { return playingFixture(window); }));
  // The system command that a click on the close button produces, one step earlier than WM_CLOSE.
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
  EXPECT_TRUE(player.visibleWindows("#32770").empty());
}

}  // namespace
}  // namespace e2e
