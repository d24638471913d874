// Transport: pause and resume, restart, the previous-track walk and the playlist file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/playback_fixture.h"
#include "playback/texts.h"

namespace {

using Commands = std::vector<std::string>;

// The untouched values show that the call gives up before it has any effect: a pause that takes
// hold sends a command, sets the menu check to 0 or 1 and sets lastBarWidth to -1.
TEST_F(PlayerTest, PauseWithoutAnOpenTrackDoesNothing) {
  hm::togglePause(fakes::kMainWindow);
  EXPECT_FALSE(hm::paused);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_EQ(shell.pauseCheck, -1);
  EXPECT_EQ(hm::lastBarWidth, 0);
}

TEST_F(PlayerTest, PauseAndResumeFollowTheCheckMark) {
  addTrack(folder("Music"), "a.mp3");
  start(0);
  // Drops the commands of the start, so that the list below holds only the pause and the resume,
  // and sent[2] is the resume's play.
  mci.sent.clear();
  hm::togglePause(fakes::kMainWindow);
  EXPECT_TRUE(hm::paused);
  EXPECT_EQ(shell.pauseCheck, 1);
  EXPECT_EQ(hm::lastBarWidth, -1);
  // Scripted after the pause, which never asks for the position; only the resume does, to build
  // its "from".
  mci.answers["status music position wait"] = "1234";
  hm::togglePause(fakes::kMainWindow);
  EXPECT_FALSE(hm::paused);
  EXPECT_EQ(shell.pauseCheck, 0);
  // The resume is a play of its own from the place where the track stands, so that the device
  // arms the notice of the track's end.
  EXPECT_EQ(mci.commands(), (Commands{"pause music", "status music position wait",
                                      "play music from 1234 notify"}));
  EXPECT_EQ(mci.sent[2].notify, fakes::kMainWindow);
}

TEST_F(PlayerTest, ResumeWithoutAPositionIsAPlainPlay) {
  struct Case {
    const char* answer;
    // Non-zero makes the position query itself fail. The last case pairs it with a good number to
    // show that the answer of a failed query is not used.
    uint32_t error;
  } cases[] = {{"", 0}, {"x", 0}, {"-5", 0}, {"1234", 263}};
  for (const Case& c : cases) {
    reset();
    addTrack(folder("Music"), "a.mp3");
    start(0);
    hm::togglePause(fakes::kMainWindow);
    mci.answers["status music position wait"] = c.answer;
    if (c.error) mci.errors["status music position wait"] = c.error;
    mci.sent.clear();
    hm::togglePause(fakes::kMainWindow);
    EXPECT_EQ(mci.commands(), (Commands{"status music position wait", "play music notify"}))
        << c.answer;
    EXPECT_FALSE(hm::paused);
    mci.errors.clear();
  }
}

// With the setting on, a paused track is resumed first and then restarted, which gives two plays.
// The first has no "from" because no position is scripted here. With the setting off, only the
// seek goes out, since any play would end the pause.
TEST_F(PlayerTest, RestartReleasesThePauseOnlyWithTheSetting) {
  struct Case {
    bool paused;
    int unpause;
    Commands commands;
    bool pausedAfter;
  } cases[] = {
      {false, 1, {"seek music to 0", "play music notify"}, false},
      {true,
       1,
       {"status music position wait", "play music notify", "seek music to 0",
        "play music notify"},
       false},
      {true, 0, {"seek music to 0"}, true},
  };
  for (const Case& c : cases) {
    reset();
    addTrack(folder("Music"), "a.mp3");
    start(0);
    if (c.paused) hm::togglePause(fakes::kMainWindow);
    hm::settings.unpauseOnTrackChange = c.unpause;
    // Cleared after the optional pause, so its "pause music" does not show up in the expected
    // commands.
    mci.sent.clear();
    hm::seekAndPlay(fakes::kMainWindow, 0);
    EXPECT_EQ(mci.commands(), c.commands) << c.paused << c.unpause;
    EXPECT_EQ(hm::paused, c.pausedAfter);
  }
}

TEST_F(PlayerTest, SeekSendsThePosition) {
  // No track is open here: unlike togglePause, seekAndPlay sends its commands all the same.
  hm::seekAndPlay(fakes::kMainWindow, 123456);
  EXPECT_EQ(mci.commands(), (Commands{"seek music to 123456", "play music notify"}));
  // A device that refuses the seek (Wine's for mp3 and wma) plays from the place instead.
  mci.sent.clear();
  mci.errors["seek music to 0"] = 277;
  hm::seekAndPlay(fakes::kMainWindow, 0);
  EXPECT_EQ(mci.commands(), (Commands{"seek music to 0", "play music from 0 notify"}));
}

TEST_F(PlayerTest, APausedRestartStaysWhereItWasSoughtAndTheResumePlaysFromThere) {
  // Wine's device for mp3 and wma refuses "seek" but plays "from" a place; the wave device
  // takes the seek and stands at the place itself.
  struct Case {
    uint32_t seekError;
    // The fake device answers 1234 whatever it was sent, which tells the two sources apart: 0 can
    // only be the place the player kept after the refused seek, 1234 only the device's own answer.
    long shown;              // the place the paused track shows
    const char* resume;      // the command of the resume
  } cases[] = {{277, 0, "play music from 0 notify"}, {0, 1234, "play music from 1234 notify"}};
  for (const Case& c : cases) {
    reset();
    addTrack(folder("Music"), "a.mp3");
    start(0);
    hm::settings.unpauseOnTrackChange = 0;
    mci.answers["status music position wait"] = "1234";  // where the track was paused
    if (c.seekError) mci.errors["seek music to 0"] = c.seekError;
    hm::togglePause(fakes::kMainWindow);
    mci.sent.clear();
    hm::seekAndPlay(fakes::kMainWindow, 0);
    // The refused seek must not fall back to "play from" at once, as it does for a running track,
    // because that would start the sound during the pause. The place waits for the resume.
    EXPECT_EQ(mci.commands(), (Commands{"seek music to 0"}));
    EXPECT_TRUE(hm::paused);
    EXPECT_EQ(hm::devicePosition(), c.shown) << c.seekError;
    mci.sent.clear();
    hm::togglePause(fakes::kMainWindow);
    // Only the last command is compared, so a position query ahead of the play is allowed.
    EXPECT_EQ(mci.commands().back(), c.resume) << c.seekError;
    EXPECT_EQ(mci.sent.back().notify, fakes::kMainWindow);
    // Once resumed, the track is where the device says, also after the next pause.
    hm::togglePause(fakes::kMainWindow);
    mci.sent.clear();
    hm::togglePause(fakes::kMainWindow);
    EXPECT_EQ(mci.commands(), (Commands{"status music position wait",
                                        "play music from 1234 notify"}));
  }
}

TEST_F(PlayerTest, APlaceKeptWhilePausedBelongsToItsTrack) {
  const std::string music = folder("Music");
  addTrack(music, "a.mp3");
  addTrack(music, "b.mp3");
  start(0);
  hm::settings.unpauseOnTrackChange = 0;
  // The device gives 40 for either track, so a 2000 read after the change of track could only be
  // the place left over from a.mp3.
  mci.answers["status music position wait"] = "40";
  mci.errors["seek music to 2000"] = 277;
  hm::togglePause(fakes::kMainWindow);
  hm::seekAndPlay(fakes::kMainWindow, 2000);
  // Needed for the rest to mean anything: had the place never been kept, the 40 expected below
  // would appear anyway.
  ASSERT_EQ(hm::devicePosition(), 2000);
  start(1);  // opened paused, at its start
  EXPECT_TRUE(hm::paused);
  EXPECT_EQ(hm::devicePosition(), 40);
  mci.sent.clear();
  hm::togglePause(fakes::kMainWindow);
  EXPECT_EQ(mci.commands().back(), "play music from 40 notify");
}

TEST_F(PlayerTest, PreviousWalksBackAndDropsTheWalkedEntries) {
  const std::string music = folder("Music");
  addTrack(music, "A.mp3");
  addTrack(music, "B.mp3");
  start(0);
  start(1);
  mci.sent.clear();
  hm::playPrevious(fakes::kMainWindow);
  // The first three commands pause, stop and close the track that was open; the open of the
  // previous one follows.
  EXPECT_EQ(mci.sent[3].command, "open \"A.mp3\" alias music wait");
  EXPECT_EQ(hm::currentTrack, 0);
  EXPECT_EQ(hm::playHistory[0], 0);
  EXPECT_EQ(hm::playHistory[1], -1);
  EXPECT_TRUE(hm::selectionChecks);
  EXPECT_EQ(hm::lastBarWidth, -1);
  // The chosen row is marked and counted again.
  EXPECT_EQ(hm::trackTable[0].played, 1);
  // Counts plays and not rows: the two starts and the step back make 3, while the row's own mark
  // reads 1.
  EXPECT_EQ(hm::playedCount, 3);

  mci.sent.clear();
  // A single entry has nothing before it, so the walk ends here and the entry stays.
  hm::playPrevious(fakes::kMainWindow);
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_EQ(hm::playHistory[0], 0);
}

TEST_F(PlayerTest, PreviousFromAFullHistoryPlaysTheNinetyNinthEntry) {
  const std::string music = folder("Music");
  for (int i = 0; i < 120; ++i) addTrack(music, "t" + std::to_string(i) + ".wav");
  // More starts than the history has room for: the newest, row 109, still lands at index 99, so
  // older entries have moved out. Stepping back clears that slot to -1 and plays row 108 from
  // index 98.
  for (int i = 0; i < 110; ++i) {
    hm::selectionChecks = false;
    start(i);
  }
  ASSERT_EQ(hm::playHistory[99], 109);
  hm::playPrevious(fakes::kMainWindow);
  EXPECT_EQ(hm::currentTrack, 108);
  EXPECT_EQ(hm::playHistory[98], 108);
  EXPECT_EQ(hm::playHistory[99], -1);
  EXPECT_EQ(shell.states.back().tip, "Lumeharp 6:t108.wav");
}

TEST_F(PlayerTest, PreviousTrackOfASwitchedOffKindStillPlays) {
  const std::string music = folder("Music");
  addTrack(music, "A.mid");
  addTrack(music, "B.mp3");
  start(0);
  start(1);
  // Switched off only after both starts, so the row is already in the history; stepping back goes
  // by the history and does not ask whether the kind is enabled.
  hm::extensionEnabled[hm::kMid] = 0;
  mci.sent.clear();
  hm::playPrevious(fakes::kMainWindow);
  EXPECT_EQ(mci.count("play music notify"), 1);
}

TEST_F(PlayerTest, PlaylistHoldsTheHistoryOldestFirstWithCrLf) {
  const std::string music = folder("Music");
  addTrack(music, "one.mp3");
  addTrack(music, "two.wav");
  addTrack(music, "three.wma");
  // Started in an order other than the table's, so the file can only match if it is written from
  // the history.
  start(2);
  start(0);
  start(1);
  shell.dialogChoice = temp.path() + "/list";
  hm::savePlaylist(fakes::kMainWindow);
  EXPECT_EQ(shell.proposed, temp.path() + "\\無題プレイリスト.txt");
  EXPECT_EQ(testsupport::readAll(temp.path() + "/list.txt"),
            music + "\\three.wma\r\n" + music + "\\one.mp3\r\n" + music + "\\two.wav\r\n");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PlayerTest, ACompletedNameThatExistsIsOverwrittenOnlyAfterYes) {
  const std::string music = folder("Music");
  addTrack(music, "one.mp3");
  start(0);
  const std::string line = music + "\\one.mp3\r\n";
  struct Case {
    const char* chosen;
    bool exists;
    int answer;      // 0: no question expected
    bool written;
  } cases[] = {
      {"/list", true, hm::kIdNo, false},   // completed to list.txt, which exists: No keeps it
      {"/list", true, hm::kIdYes, true},
      {"/list", false, 0, true},           // nothing to overwrite
      {"/list.txt", true, 0, true},        // the dialog itself asked about this name
  };
  for (const Case& c : cases) {
    ui.shown.clear();
    // Removes what the pass before left behind; the case without an existing file depends on it.
    std::remove((temp.path() + "/list.txt").c_str());
    if (c.exists) testsupport::writeAll(temp.path() + "/list.txt", "mine");
    // Scripted only where a question is due; an unexpected one is caught by the count of boxes
    // below.
    if (c.answer) ui.answers = {c.answer};
    shell.dialogChoice = temp.path() + c.chosen;
    hm::savePlaylist(fakes::kMainWindow);
    EXPECT_EQ(testsupport::readAll(temp.path() + "/list.txt"), c.written ? line : "mine")
        << c.chosen << c.answer;
    ASSERT_EQ(ui.shown.size(), c.answer ? 1u : 0u) << c.chosen << c.exists;
    if (c.answer) {
      // The question names the completed path, not the name as it was chosen.
      EXPECT_EQ(ui.shown[0].text, temp.path() + "/list.txt は既に存在します。\n上書きしますか？");
      EXPECT_EQ(ui.shown[0].caption, "確認");
      EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbYesNo | hm::kMbIconWarning));
    }
  }
}

TEST_F(PlayerTest, CancelledPlaylistWritesNothing) {
  addTrack(folder("Music"), "one.mp3");
  start(0);
  shell.dialogAccepts = false;
  hm::savePlaylist(fakes::kMainWindow);
  // Starts as true, so the test fails unless readAll itself reports the file as absent.
  bool exists = true;
  testsupport::readAll(temp.path() + "/無題プレイリスト.txt", &exists);
  EXPECT_FALSE(exists);
}

TEST_F(PlayerTest, PlaylistThatCannotBeCreatedIsReported) {
  // The name already ends in .txt, so it is neither completed nor asked about, and the failed
  // creation gives the only message.
  shell.dialogChoice = folder("taken.txt");  // a folder stands where the file should go
  hm::savePlaylist(fakes::kMainWindow);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "ファイルを作成できません。");
  EXPECT_EQ(ui.shown[0].caption, "エラー");
  EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbOk | hm::kMbIconError));
  EXPECT_EQ(ui.shown[0].owner, nullptr);
}

// Only the last four characters count, in either case: "txt" lacks the dot and becomes "txt.txt",
// and a ".txt" in the middle does not help "a.txt.bak". An empty name becomes ".txt".
TEST(PlaylistName, TxtIsAppendedUnlessTheNameEndsSo) {
  struct Case {
    const char *chosen, *saved;
  } cases[] = {{"list", "list.txt"},        {"LIST.TXT", "LIST.TXT"}, {"a.Txt", "a.Txt"},
               {"txt", "txt.txt"},          {"a.txt.bak", "a.txt.bak.txt"},
               {"", ".txt"}};
  for (const Case& c : cases) EXPECT_EQ(hm::withTxtEnding(c.chosen), c.saved) << c.chosen;
}

}  // namespace
