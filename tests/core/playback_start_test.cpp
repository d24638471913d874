// Track start: the MCI conversation, played flags, the extension filter, errors, pictures,
// pause rules and the history.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/texts.h"
#include "core/playback_fixture.h"
#include "playback/search.h"
#include "playback/texts.h"
#include "volume/master_volume.h"

namespace {

using Commands = std::vector<std::string>;

// The commands of a start with nothing open and no pause, in the order they must be sent: the time
// format comes before the length, so that the length is in milliseconds. Tests with an open track
// put its stop and close in front.
const Commands kOpenAndPlay(const std::string& name) {
  return {"open \"" + name + "\" alias music wait", "set music time format milliseconds wait",
          "status music length wait", "play music notify"};
}

TEST_F(PlayerTest, FirstStartOpensPlaysAndShowsTheTrack) {
  const std::string music = folder("Music");
  addTrack(music, "Sine A.wav");
  mci.length = "2950";
  // The fixture does not reset this counter, so the test compares it with its value before the
  // start.
  const uint32_t starts = hm::trackStarts;
  ASSERT_TRUE(start(0));
  EXPECT_EQ(hm::trackStarts, starts + 1);

  EXPECT_EQ(mci.commands(), kOpenAndPlay("Sine A.wav"));
  // Only a play that names a window can report its end there, and that report is what asks for the
  // next track. The open is waited for and needs no window.
  EXPECT_EQ(mci.sent.back().notify, fakes::kMainWindow);
  EXPECT_EQ(mci.sent.front().notify, nullptr);
  EXPECT_TRUE(hm::trackOpen);
  EXPECT_EQ(hm::trackLengthMs, 2950);
  // A slot of -1 is empty, so the history now holds row 0 alone.
  EXPECT_EQ(hm::playHistory[0], 0);
  EXPECT_EQ(hm::playHistory[1], -1);
  EXPECT_EQ(hm::trackTable[0].played, 1);
  EXPECT_EQ(hm::playedCount, 1);
  EXPECT_EQ(shell.repaints, 1);
  ASSERT_EQ(shell.states.size(), 2u);
  EXPECT_EQ(shell.states[0].icon, 105);
  EXPECT_EQ(shell.states[0].tip, "Lumeharp 6:Loading");
  EXPECT_EQ(shell.states[1].icon, 104);
  EXPECT_EQ(shell.states[1].tip, "Lumeharp 6:Sine A.wav");
  // The track's folder for the relative open, then the program folder again.
  EXPECT_EQ(directory.changes, (Commands{music, temp.path()}));
  EXPECT_EQ(directory.currentDirectory(), temp.path());
  EXPECT_EQ(shell.pendingRequests, 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PlayerTest, NextStartClosesTheOldTrackFirst) {
  const std::string music = folder("Music");
  addTrack(music, "a.mp3");
  addTrack(music, "b.mp3");
  start(0);
  mci.sent.clear();
  start(1);
  // A playing track is paused before its stop: Wine's wave device stops a paused one at once.
  Commands expected = {"pause music", "stop music", "close music"};
  for (const std::string& c : kOpenAndPlay("b.mp3")) expected.push_back(c);
  EXPECT_EQ(mci.commands(), expected);
  EXPECT_EQ(hm::playHistory[1], 1);
}

TEST_F(PlayerTest, SuccessfulStartRearmsSelectionAndClearsTheRequestCount) {
  addTrack(folder("Music"), "a.mp3");
  hm::selectionChecks = false;
  // The count stands for requests since the last successful start. Without the return to 0,
  // requests spread over a long session would add up to the limit that ends the program.
  hm::nextRequestCount = 42;
  ASSERT_TRUE(start(0));
  EXPECT_TRUE(hm::selectionChecks);
  EXPECT_EQ(hm::nextRequestCount, 0);
}

TEST_F(PlayerTest, SingleTrackPlaysAgainAfterItsFlagsAreReset) {
  addTrack(folder("Music"), "only.wav");
  // With no random values queued the fake shell answers 0, which picks row 0.
  shell.pendingRequests = 1;
  deliverRequests(1);
  ASSERT_EQ(mci.count("play music notify"), 1);
  // The track ends: the pick lands on the played row, every flag is reset and a new request
  // follows, which plays the same track again.
  shell.pendingRequests = 1;
  deliverRequests(1);
  EXPECT_EQ(mci.count("play music notify"), 1);
  EXPECT_EQ(hm::trackTable[0].played, 0);
  EXPECT_EQ(hm::playedCount, 0);
  EXPECT_EQ(shell.pendingRequests, 1);
  // Row 0 also ended the round before. With more rows such a pick gives way to another, but here
  // no other row exists, and the same rule would keep the player silent.
  deliverRequests(1);
  EXPECT_EQ(mci.count("play music notify"), 2);
  EXPECT_EQ(hm::playedCount, 1);
  EXPECT_EQ(hm::playHistory[1], 0);
}

TEST_F(PlayerTest, ANewRoundNeverOpensWithTheTrackThatEndedTheLastOne) {
  const std::string music = folder("Music");
  for (int i = 0; i < 3; ++i) addTrack(music, "t" + std::to_string(i) + ".mp3");
  // Each pick uses the lowest random value that maps to its row: for row 1 of 3 that is 32767 / 3
  // + 1 = 10923. pickRow delivers one request only, so a follow-up request stays pending and can
  // be counted.
  for (int row : {0, 1, 2}) pickRow(row);
  ASSERT_EQ(mci.count("play music notify"), 3);
  // Track 2 ends the round; the pick on a played row resets the flags.
  pickRow(1);
  ASSERT_EQ(hm::playedCount, 0);
  // Picks of the track that just ended give way, unmarked, however often they come.
  for (int i = 0; i < 3; ++i) {
    // The pick asks for another one and leaves the row unmarked. Marking it would take away its
    // turn in the new round, which the pick of row 2 further down relies on.
    pickRow(2);
    EXPECT_EQ(mci.count("play music notify"), 3);
    EXPECT_EQ(hm::trackTable[2].played, 0);
    EXPECT_EQ(hm::playedCount, 0);
    EXPECT_EQ(shell.pendingRequests, 1);
  }
  pickRow(0);
  EXPECT_EQ(mci.count("play music notify"), 4);
  // Once the round is under way the track has its turn in it as any other.
  pickRow(2);
  EXPECT_EQ(mci.count("play music notify"), 5);
  EXPECT_EQ(hm::currentTrack, 2);
  EXPECT_EQ(hm::playedCount, 2);

  // An explicit choice is no random pick: it plays the track that ended the round.
  pickRow(1);  // the last of the round
  pickRow(0);  // played: the flags are reset
  ASSERT_EQ(mci.count("play music notify"), 6);
  ASSERT_EQ(hm::playedCount, 0);
  // A lowered flag is how a caller marks a start as an explicit choice. Left raised, this start of
  // row 1 would count as a pick of the track that just ended the round.
  hm::selectionChecks = false;
  ASSERT_TRUE(start(1));
  EXPECT_EQ(mci.count("play music notify"), 7);
  EXPECT_EQ(hm::playedCount, 1);
}

TEST_F(PlayerTest, EveryTrackPlaysOncePerCycle) {
  const std::string music = folder("Music");
  for (int i = 0; i < 5; ++i) addTrack(music, "t" + std::to_string(i) + ".mp3");
  // Picks that keep landing on rows already played until the generator gives a new one.
  for (int r : {0, 0, 9000, 0, 9000, 16000, 32767, 32767, 0, 25000}) shell.randoms.push_back(r);
  std::vector<int> started;
  shell.pendingRequests = 1;
  // A pick of a played row posts a new request, so the loop runs on until a fresh row comes up.
  // The bound of 40 ends the test if that does not happen, and the stop at five starts keeps it
  // within one round.
  for (int round = 0; round < 40 && shell.pendingRequests > 0 && started.size() < 5; ++round) {
    const int before = mci.count("play music notify");
    deliverRequests(1);
    if (mci.count("play music notify") > before) {
      started.push_back(hm::currentTrack);
      shell.pendingRequests = 1;  // the track ends
    }
  }
  // With five rows the values map to 0, 0, 1, 0, 1, 2, 4, 4, 0 and 3, so the tracks start in the
  // order 0, 1, 2, 4, 3. Only the set matters here, hence the sort.
  std::sort(started.begin(), started.end());
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PlayerTest, RandomValueMapsToARowAndTheTopValueToTheLastRow) {
  // The row is r * count / 32767 rounded down: of 3 rows, 10922 gives 32766 / 32767 = 0 and 10923
  // gives 32769 / 32767 = 1. The value 32767 would give the row count itself and is held to the
  // last row.
  struct Case {
    int count, r, row;
  } cases[] = {{3, 0, 0}, {3, 10922, 0}, {3, 10923, 1}, {3, 32766, 2}, {3, 32767, 2},
               {1, 32767, 0}, {2047, 32767, 2046}, {2047, 32766, 2046}};
  for (const Case& c : cases) {
    // A fresh state has no played row, so the first pick is also the one that starts and a single
    // random value is enough.
    reset();
    const std::string music = folder("Music");
    for (int i = 0; i < c.count; ++i) addTrack(music, "t.mp3");
    shell.randoms = {c.r};
    shell.pendingRequests = 1;
    deliverRequests(1);
    EXPECT_EQ(hm::currentTrack, c.row) << c.count << " rows, r=" << c.r;
    EXPECT_EQ(hm::lastBarWidth, -1);
  }
}

TEST_F(PlayerTest, OnlyACompletedPlayAsksForTheNextTrack) {
  addTrack(folder("Music"), "a.mp3");
  // These codes report something other than a completed play. They are turned away before they are
  // counted, so they cannot bring the program nearer to its request limit either.
  for (uintptr_t wParam : {2u, 4u, 8u}) {
    hm::handleNextTrackRequest(wParam);
    EXPECT_TRUE(mci.sent.empty()) << wParam;
    EXPECT_EQ(hm::nextRequestCount, 0) << wParam;
  }
  hm::handleNextTrackRequest(1);
  EXPECT_EQ(mci.count("play music notify"), 1);
}

TEST_F(PlayerTest, ATrackWhoseFolderVanishedIsSkippedSilently) {
  using catalogue_fakes::utf16;
  // How the scan names a track, and so where the start looks for its folder. The wide opens of
  // a file that is gone fail (275, as under Wine), so a start that tries them asks.
  enum Kind { kAnsi, kShortName, kWideNameOnly, kWideFolderOnly };
  struct Case {
    Kind kind;
    const char* label;
  } cases[] = {
      {kAnsi, "its own ANSI name"},
      {kShortName, "a short name beside its wide name"},
      {kWideNameOnly, "no short name, in an ANSI folder"},
      {kWideFolderOnly, "in a folder without a short name, whose ANSI form has '?'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    // The same name in the program folder, which is current when the start begins.
    testsupport::writeAll("a.wav", "RIFF");
    // This folder is not created. The track is opened by its bare name from its own folder, so a
    // start that went on after failing to enter it would play the file of the same name in the
    // program folder.
    const std::string gone = temp.path() + "/gone";
    switch (c.kind) {
      case kAnsi: addTrack(gone, "a.wav"); break;
      case kShortName: addWideTrack(gone, "A~1.WAV", utf16("노래.wav"), true); break;
      case kWideNameOnly: addWideTrack(gone, "a.wav", utf16("🎸.wav"), false); break;
      case kWideFolderOnly: {
        const int row = addTrack(temp.path() + "/??", "a.wav");
        const std::u16string folder = utf16(temp.path() + "/노래");
        // Called directly because addWideTrack passes the same value for both flags, and here they
        // differ. The name starts at folder.size() + 1, the position after the backslash.
        hm::addWideName(row, folder + u"\\a.wav", folder.size() + 1, true, false);
        break;
      }
    }
    // The plain ANSI row has no wide name and needs no scripted errors. For the others both forms
    // of the wide open fail, keyed by the marked text under which the fake looks them up.
    if (const hm::WideTrackName* wide = hm::wideNameOf(0)) {
      const std::u16string open = u"open \"" + wide->path + u"\"";
      for (const char* tail : {" alias music wait", " type mpegvideo alias music wait"})
        mci.errors[fakes::ScriptedMci::recorded(open + utf16(tail))] = 275;
    }
    hm::selectionChecks = false;  // an explicit choice skips the same way
    ASSERT_FALSE(start(0));
    // The fake records a command before it answers with an error, so an open that was tried and
    // failed would show up here as well.
    for (const std::string& sent : mci.commands()) {
      EXPECT_NE(sent.rfind("open ", 0), 0u) << sent;
      EXPECT_NE(sent.rfind("W:open ", 0), 0u) << sent;
    }
    EXPECT_FALSE(hm::trackOpen);
    EXPECT_TRUE(ui.shown.empty());
    // The skip asks for another track in place of a message, and the history stays empty because
    // nothing was played.
    EXPECT_EQ(shell.pendingRequests, 1);
    EXPECT_EQ(hm::playHistory[0], -1);
    EXPECT_TRUE(hm::selectionChecks);
  }
}

TEST_F(PlayerTest, ADeviceNoticeWhileTheTrackStillPlaysBeforeItsEndIsStale) {
  // lParam: 0 for the player's own requests, the device id for a notice of MCI. The track is
  // 3000 ms long.
  struct Case {
    intptr_t lParam;
    const char* mode;
    uint32_t modeError;
    const char* position;
    uint32_t positionError;
    bool movesOn;
  } cases[] = {
      {0, "playing", 0, "1333", 0, true},   // our own request never asks the device
      {1, "playing", 0, "1333", 0, false},  // the answer to a plain play of a paused track
      {1, "playing", 0, "0", 0, false},
      {1, "playing", 0, "2999", 0, false},
      {1, "playing", 0, "3000", 0, true},   // the real end, the device not yet stopped
      {1, "playing", 0, "3100", 0, true},
      {1, "playing", 0, "", 0, true},       // no position: a notice is taken as it says
      {1, "playing", 0, "1333", 263, true},
      {1, "stopped", 0, "1333", 0, true},   // the track did end
      {1, "paused", 0, "1333", 0, true},
      {1, "", 263, "1333", 0, true},        // no device open: handled as before
  };
  for (const Case& c : cases) {
    reset();
    addTrack(folder("Music"), "a.mp3");
    addTrack(folder("Music"), "b.mp3");
    start(0);
    ASSERT_EQ(hm::trackLengthMs, 3000);
    mci.mode = c.mode;
    mci.modeError = c.modeError;
    // The empty position differs from "0": read as a number it could pass for the very start of
    // the track, and a real end would be dropped as stale.
    mci.answers["status music position wait"] = c.position;
    if (c.positionError) mci.errors["status music position wait"] = c.positionError;
    mci.sent.clear();
    // The top value picks the last row, b.mp3, so a request that goes through can be told from the
    // track already open.
    shell.randoms = {32767};
    hm::handleNextTrackRequest(hm::kMciNotifySuccessful, c.lParam);
    const std::string label = std::to_string(c.lParam) + " " + c.mode + " " + c.position;
    EXPECT_EQ(mci.count("open \"b.mp3\" alias music wait"), c.movesOn ? 1 : 0) << label;
    EXPECT_EQ(hm::currentTrack, c.movesOn ? 1 : 0) << label;
    // The mode is asked once for each notice of the device, whatever the answer, and not at all
    // for a request of the player.
    EXPECT_EQ(mci.count("status music mode wait"), c.lParam != 0 ? 1 : 0) << label;
    // Holds in both outcomes: a stale notice is turned away before the count, and a successful
    // start sets the count back to 0.
    EXPECT_EQ(hm::nextRequestCount, 0) << "a stale notice is no request";
  }
}

TEST_F(PlayerTest, RequestsAreIgnoredWhileATrackIsChosenExplicitly) {
  addTrack(folder("Music"), "a.mp3");
  hm::selectionChecks = false;
  hm::handleNextTrackRequest(1);
  EXPECT_TRUE(mci.sent.empty());
  // The request is counted although it is ignored, so the count goes up before the flag is looked
  // at.
  EXPECT_EQ(hm::nextRequestCount, 1);
}

TEST_F(PlayerTest, FiveHundredFirstRequestEndsTheProgramAndDeletesTheFilter) {
  testsupport::writeAll("types.dat", std::string(4, '\0'));
  const std::string music = folder("Music");
  addTrack(music, "a.mp3");
  addTrack(music, "b.wav");
  // With both kinds switched off no pick can start a track, and each one posts the next request.
  // No start succeeds, so the count is not set back and keeps rising.
  for (int& on : hm::extensionEnabled) on = 0;
  shell.pendingRequests = 1;
  const int handled = deliverRequests(5000);

  // The first 500 requests each lead to another; the one after them shows the message and posts
  // nothing, which empties the queue. The limit of 5000 only ends the test if that stop does not
  // come.
  EXPECT_EQ(handled, 501);
  EXPECT_EQ(mci.count("play music notify"), 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, hm::texts::play::kBusyReset);
  EXPECT_EQ(ui.shown[0].caption, "ビジー");
  EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbOk | hm::kMbIconWarning));
  EXPECT_EQ(ui.shown[0].owner, fakes::kMainWindow);
  EXPECT_EQ(shell.destroyed, (std::vector<hm::WindowHandle>{fakes::kMainWindow}));
  // Set to true beforehand, so that only a read that reports the file as missing can turn it to
  // false.
  bool exists = true;
  testsupport::readAll(temp.path() + "/types.dat", &exists);
  EXPECT_FALSE(exists);
}

TEST_F(PlayerTest, SwitchedOffKindIsSkippedWhenPickedAndPlaysWhenChosen) {
  const std::string music = folder("Music");
  addTrack(music, "Loud.MP3");
  addTrack(music, "Quiet.wav");
  hm::extensionEnabled[hm::kMp3] = 0;
  // The selection flag is still raised, so this start passes the filter as a random pick does.
  // True means here that the row was dealt with, not that it plays. The ending is matched without
  // regard to case.
  EXPECT_TRUE(start(0));
  EXPECT_EQ(mci.count("play music notify"), 0);
  EXPECT_EQ(hm::trackTable[0].played, 1);  // marked, so the kind never holds the cycle up
  EXPECT_EQ(shell.pendingRequests, 1);
  EXPECT_EQ(hm::playHistory[0], -1);

  hm::selectionChecks = false;
  // Cleared so that the second start depends on the explicit choice alone and not on the mark the
  // skip left.
  hm::trackTable[0].played = 0;
  EXPECT_TRUE(start(0));
  EXPECT_EQ(mci.count("play music notify"), 1);
}

TEST_F(PlayerTest, UnknownEndingCountsAsSwitchedOn) {
  addTrack(folder("Music"), "song.ogg");
  // The switches cover only the endings the player knows. A file of another kind has no switch and
  // is left to MCI, even with all of them off.
  for (int& on : hm::extensionEnabled) on = 0;
  EXPECT_TRUE(start(0));
  EXPECT_EQ(mci.count("play music notify"), 1);
}

TEST_F(PlayerTest, OpenErrorsSkipToAnotherTrack) {
  struct Case {
    // Error 263 skips the track without a question; others ask unless the setting silences them.
    // The answer No is scripted in the last case too, where it would end the player if the
    // question were put after all.
    uint32_t error;
    bool ignoreErrors;
    int answer;
    bool asked, quits;
  } cases[] = {
      {263, false, hm::kIdYes, false, false},  // no device for the kind: silent
      {296, false, hm::kIdYes, true, false},
      {296, false, hm::kIdNo, true, true},
      {296, true, hm::kIdNo, false, false},
  };
  for (const Case& c : cases) {
    reset();
    addTrack(folder("Music"), "broken.wav");
    mci.openErrors["broken.wav"] = c.error;
    hm::settings.ignoreMciErrors = c.ignoreErrors;
    ui.answers = {c.answer};
    hm::selectionChecks = false;  // also after an explicit choice
    EXPECT_FALSE(start(0));
    const std::string label = std::to_string(c.error) + "/" + std::to_string(c.answer);
    ASSERT_EQ(ui.shown.size(), c.asked ? 1u : 0u) << label;
    if (c.asked) {
      EXPECT_EQ(ui.shown[0].text,
                "ＭＣＩデバイスよりエラーが返されました：error 296\n\n次の曲を再生しますか？");
      EXPECT_EQ(ui.shown[0].caption, "broken.wav");
      EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbYesNo | hm::kMbIconError));
      EXPECT_EQ(ui.shown[0].owner, fakes::kMainWindow);
    }
    EXPECT_FALSE(hm::trackOpen) << label;
    // Nothing is set on a device that failed to open: the start leaves right after the error.
    EXPECT_EQ(mci.count("set music time format milliseconds wait"), 0) << label;
    if (c.quits) {
      EXPECT_EQ(shell.destroyed.size(), 1u);
      EXPECT_EQ(shell.pendingRequests, 0);
    } else {
      EXPECT_TRUE(shell.destroyed.empty()) << label;
      // The close is sent although the open failed, so the alias is free for the next track. The
      // skip then raises the selection flag, without which the posted request would be ignored
      // after an explicit choice.
      EXPECT_EQ(mci.commands().back(), "close music") << label;
      EXPECT_TRUE(hm::selectionChecks) << label;
      EXPECT_EQ(shell.pendingRequests, 1) << label;
    }
    EXPECT_EQ(hm::playHistory[0], -1);
  }
}

TEST_F(PlayerTest, NameWithAQuoteIsSkippedWithoutReachingMci) {
  // The quote would end the name inside the open command and turn the rest of it into words of
  // that command. The start gives up before the open and then goes the way of a silent open error:
  // a close and a new request.
  addTrack(folder("Music"), "a\" alias x wait.wav");
  EXPECT_FALSE(start(0));
  EXPECT_EQ(mci.commands(), (Commands{"close music"}));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(shell.pendingRequests, 1);
}

TEST_F(PlayerTest, RowOutsideTheCatalogueOrWithoutANameStartsNothing) {
  addTrack(folder("Music"), "a.mp3");
  addTrack(folder("Music"), "");
  // Below the table, a row with an empty name, and the row count itself. Unlike a track that fails
  // to open, these post no request, so the player stays as it is.
  for (int row : {-1, 1, 2}) {
    EXPECT_FALSE(start(row));
    EXPECT_TRUE(mci.sent.empty());
    EXPECT_EQ(shell.pendingRequests, 0);
  }
}

TEST_F(PlayerTest, PausedPlayerKeepsThePauseUnlessTheSettingReleasesIt) {
  for (int unpause : {0, 1}) {
    reset();
    hm::settings.unpauseOnTrackChange = unpause;
    const std::string music = folder("Music");
    addTrack(music, "a.mp3");
    addTrack(music, "b.mp3");
    start(0);
    hm::togglePause(fakes::kMainWindow);
    ASSERT_TRUE(hm::paused);
    mci.sent.clear();
    mci.length = "4100";
    ASSERT_TRUE(start(1));
    EXPECT_EQ(hm::trackLengthMs, 4100);
    EXPECT_EQ(shell.states.back().tip, "Lumeharp 6:b.mp3");
    if (unpause) {
      Commands expected = {"status music position wait", "play music notify", "pause music",
                           "stop music", "close music"};
      for (const std::string& c : kOpenAndPlay("b.mp3")) expected.push_back(c);
      EXPECT_EQ(mci.commands(), expected);
      EXPECT_FALSE(hm::paused);
      EXPECT_EQ(shell.pauseCheck, 0);
    } else {
      EXPECT_EQ(mci.count("play music notify"), 0);
      EXPECT_TRUE(hm::paused);
      EXPECT_TRUE(hm::trackOpen);
      EXPECT_EQ(shell.pauseCheck, 1);
    }
  }
}

TEST_F(PlayerTest, HistoryDropsTheOldestEntryAtTheHundredAndFirstStart) {
  const std::string music = folder("Music");
  for (int i = 0; i < 101; ++i) addTrack(music, "t.mp3");
  for (int i = 0; i < 101; ++i) {
    // Lowered before each start because a successful start raises it again. As explicit choices
    // the rows play in order, with no rule for random picks in the way.
    hm::selectionChecks = false;
    start(i);
  }
  // The history holds 100 rows. The start of row 100 moves the others down one slot, so row 0 is
  // gone and slot i holds row i + 1.
  EXPECT_EQ(hm::playHistory[0], 1);
  EXPECT_EQ(hm::playHistory[98], 99);
  EXPECT_EQ(hm::playHistory[99], 100);
}

TEST_F(PlayerTest, StartWithoutHistoryAppendLeavesTheHistory) {
  addTrack(folder("Music"), "a.mp3");
  hm::skipHistoryAppend = true;
  start(0);
  EXPECT_EQ(hm::playHistory[0], -1);
}

TEST(PictureFileName, ReplacesTheLastExtension) {
  // Only the part from the last dot is replaced, so "a.b.wav" keeps its first dot. A name without
  // a dot gets the ending appended, and a name that is nothing but an ending leaves ".bmp".
  struct Case {
    const char *name, *picture;
  } cases[] = {{"song.mp3", "song.bmp"}, {"Intro", "Intro.bmp"}, {"a.b.wav", "a.b.bmp"},
               {".mid", ".bmp"}, {"", ".bmp"}};
  for (const Case& c : cases) EXPECT_EQ(hm::pictureFileName(c.name), c.picture) << c.name;
}

TEST_F(PlayerTest, PictureBesideTheTrackThenInTheProgramFolderThenDefault) {
  struct Case {
    bool beside, inProgramDir, fallback;
    const char* expected;  // relative to the program folder, or nullptr for none
  } cases[] = {{true, true, true, "Music/song.bmp"},
               {false, true, true, "song.bmp"},
               {false, false, true, "default.bmp"},
               {false, false, false, nullptr}};
  for (const Case& c : cases) {
    reset();
    const std::string music = folder("Music");
    if (c.beside) testsupport::writeAll(music + "/song.bmp", "BM");
    if (c.inProgramDir) testsupport::writeAll("song.bmp", "BM");
    if (c.fallback) testsupport::writeAll("default.bmp", "BM");
    addTrack(music, "song.mp3");
    start(0);
    if (c.expected) {
      // One load means that the search stopped at the first picture it found, although later
      // places may have one too.
      ASSERT_EQ(shell.loaded.size(), 1u) << c.expected;
      // The fake puts the current directory in front of the path it is given, so this checks both
      // at once: which file was loaded and that its path was relative.
      EXPECT_EQ(shell.loaded[0], temp.path() + "/" + c.expected);
      EXPECT_NE(hm::trackPicture, nullptr);
    } else {
      EXPECT_TRUE(shell.loaded.empty());
      EXPECT_EQ(hm::trackPicture, nullptr);
    }
    // reset() renews the player but not the folder on disk, and a picture left behind would be
    // found by the next case.
    std::remove((music + "/song.bmp").c_str());
    std::remove("song.bmp");
    std::remove("default.bmp");
  }
}

TEST_F(PlayerTest, NameWithoutDotLooksForItsPictureAndANewStartReleasesTheOld) {
  const std::string music = folder("Music");
  testsupport::writeAll(music + "/Intro.bmp", "BM");
  addTrack(music, "Intro");
  addTrack(music, "other.mp3");
  start(0);
  ASSERT_EQ(shell.loaded.size(), 1u);
  EXPECT_EQ(shell.loaded[0], music + "/Intro.bmp");
  hm::BitmapHandle first = hm::trackPicture;
  start(1);
  // The old picture is released once. The second track has none of its own and there is no
  // default, so the handle must be null and not the released one.
  EXPECT_EQ(shell.released, (std::vector<hm::BitmapHandle>{first}));
  EXPECT_EQ(hm::trackPicture, nullptr);
}

TEST_F(PlayerTest, StoredVolumeIsAppliedAtTheStartAndTheLastLineWins) {
  const std::string music = folder("Music");
  const std::string path = music + "\\x.mp3";
  // A line holds the full path with a backslash before the file name, then the volume in percent.
  testsupport::writeAll("volume.dat", path + ",50\n" + path + ",80\n");
  addTrack(music, "x.mp3");
  addTrack(music, "y.mp3");
  start(0);
  // Both lines are applied in file order, and so the last one stands: 50 * 65535 / 100 = 32767,
  // then 80 * 65535 / 100 = 52428.
  EXPECT_EQ(mixer.volumeSets, (std::vector<uint32_t>{32767, 52428}));
  EXPECT_EQ(hm::currentFileVolume, 80 * 65535 / 100);
  start(1);
  EXPECT_EQ(mixer.volumeSets.size(), 2u);  // no line: the volume stays as it was
  // The value -1 marks a track without a stored volume; keeping 52428 would tie this track to the
  // volume of the one before.
  EXPECT_EQ(hm::currentFileVolume, -1);
}

// A message handled while the start waits (on the tray's notice, or on MCI) may ask for another
// track. It is carried out once the start is done: the device is never asked to open the alias
// while it is open, and the track the request chose is the one left playing.
TEST_F(PlayerTest, ARequestThatComesWhileATrackStartsWaitsUntilTheStartIsDone) {
  enum Request { kNext, kPrevious, kNamed };
  enum Moment { kLoadingNotice, kOpen };
  const struct {
    Request request;
    Moment moment;
    const char* playing;  // the track open at the end
    std::vector<int> history;
  } cases[] = {
      {kNext, kLoadingNotice, "d.mp3", {0, 1, 2, 3}},
      {kNext, kOpen, "d.mp3", {0, 1, 2, 3}},
      {kPrevious, kLoadingNotice, "b.mp3", {0, 1}},
      {kPrevious, kOpen, "b.mp3", {0, 1}},
      {kNamed, kLoadingNotice, "d.mp3", {0, 1, 2, 3}},
      {kNamed, kOpen, "d.mp3", {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "request " << c.request << " at moment " << c.moment);
    reset();
    const std::string music = folder("Music");
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) addTrack(music, name);
    // Set after reset(), which replaces the fake. From here a second open without a close fails
    // with 289 and is counted, as it would be if a request ran inside the start.
    mci.keepsAlias = true;
    start(0);
    start(1);
    // Gives 3 * 32767 / 4 + 1 = 24576, the lowest value that maps to row 3 of 4. Only the
    // next-track request draws it; the other two choose their row themselves.
    shell.randoms.push_back(3 * 32767 / 4 + 1);  // the nested request's random pick: d.mp3
    bool asked = false;
    auto ask = [&] {
      // The start that carries out the request shows the loading notice and opens a track too, and
      // would ask again without this check.
      if (asked) return;
      asked = true;
      if (c.request == kNext) hm::handleNextTrackRequest(hm::kMciNotifySuccessful);
      if (c.request == kPrevious) hm::playPrevious(fakes::kMainWindow);
      // True although the track has not started yet: the name was found and the request is kept.
      if (c.request == kNamed) EXPECT_TRUE(hm::playTrackNamed(fakes::kMainWindow, u"d.mp3"));
      // Nothing of the running start was touched.
      EXPECT_EQ(hm::currentTrack, 2);
    };
    if (c.moment == kLoadingNotice)
      shell.whileShowing = [&] {
        // The fake adds the state before it calls the hook, so the last entry is the one being
        // shown. 105 is the icon of the loading notice; the notice of the playing track must not
        // ask.
        if (shell.states.back().icon == 105) ask();
      };
    else
      mci.whileSending = [&](const std::string& command) {
        if (command.rfind("open", 0) == 0) ask();
      };
    // Returns only after the kept request has been carried out as well, so the checks below see
    // the track that the request chose.
    EXPECT_TRUE(start(2));
    EXPECT_TRUE(asked);
    EXPECT_EQ(mci.duplicateOpens, 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(hm::trackOpen);
    EXPECT_EQ(hm::trackTable[hm::currentTrack].fileName, std::string(c.playing));
    std::vector<int> history;
    for (int i = 0; i < hm::kHistorySlots && hm::playHistory[i] != -1; ++i)
      history.push_back(hm::playHistory[i]);
    // Row 2 was started and entered in each case. The request for the previous track takes it out
    // again and goes back to row 1, which leaves {0, 1}; the others add row 3 behind it.
    EXPECT_EQ(history, c.history);
    EXPECT_EQ(shell.states.back().tip, "Lumeharp 6:" + std::string(c.playing));
  }
}

TEST_F(PlayerTest, AtMostEightRequestsWaitForARunningStart) {
  const std::string music = folder("Music");
  for (int i = 0; i < 12; ++i) addTrack(music, "t" + std::to_string(i) + ".mp3");
  mci.keepsAlias = true;
  // One value for each request that is kept, so the picks are rows 1 to 8 in turn: row 8 of 12 has
  // 8 * 32767 / 12 + 1 = 21845.
  for (int row = 1; row <= 8; ++row) shell.randoms.push_back(row * 32767 / 12 + 1);
  shell.whileShowing = [&] {
    // Only the first loading notice asks; the starts that follow show states as well and would
    // fill the queue again.
    if (shell.states.size() == 1)
      for (int i = 0; i < 11; ++i) hm::handleNextTrackRequest(hm::kMciNotifySuccessful);
  };
  start(0);
  // The first start finds nothing to close, and each of the eight kept requests closes the track
  // before it. The other three of the eleven are dropped, so the history ends at slot 8.
  EXPECT_EQ(mci.count("close music"), 8);
  EXPECT_EQ(mci.duplicateOpens, 0);
  EXPECT_EQ(hm::currentTrack, 8);
  EXPECT_EQ(hm::playHistory[8], 8);
  EXPECT_EQ(hm::playHistory[9], -1);
}

// Requests that wait for a start are forgotten when the player ends meanwhile (its message
// box answered No, or the window closed).
TEST_F(PlayerTest, RequestsThatWaitForAStartAreDroppedAtTearDown) {
  const std::string music = folder("Music");
  addTrack(music, "a.mp3");
  addTrack(music, "b.mp3");
  mci.keepsAlias = true;
  shell.randoms.push_back(32767 / 2 + 1);  // the request's pick would be b.mp3
  shell.whileShowing = [&] {
    if (shell.states.size() == 1) {
      hm::handleNextTrackRequest(hm::kMciNotifySuccessful);
      hm::stopPlayback();
    }
  };
  start(0);
  // Nor does the start itself go on to open its track.
  const auto opens = std::count_if(mci.sent.begin(), mci.sent.end(), [](const auto& c) {
    return c.command.rfind("open", 0) == 0;
  });
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(shell.randoms.size(), 1u);  // no pick was made
  EXPECT_EQ(mci.duplicateOpens, 0);
}

}  // namespace

// Tear-down ends a playing track with a pause before the stop, as a track change does; a paused
// track, or none, needs none.
TEST_F(PlayerTest, TearDownPausesOnlyAPlayingTrackBeforeItsStop) {
  struct Case {
    const char* name;
    bool pause;
    Commands expected;
  };
  const Case cases[] = {
      {"playing", false, {"pause music", "stop music", "close music"}},
      {"paused", true, {"stop music", "close music"}},
  };
  for (const Case& c : cases) {
    reset();
    addTrack(folder("Music"), "a.wav");
    start(0);
    if (c.pause) hm::togglePause(fakes::kMainWindow);
    mci.sent.clear();
    hm::stopPlayback();
    EXPECT_EQ(mci.commands(), c.expected) << c.name;
    EXPECT_FALSE(hm::trackOpen) << c.name;
    mci.sent.clear();
    hm::stopPlayback();
    EXPECT_EQ(mci.commands(), (Commands{"stop music", "close music"})) << c.name << ", again";
  }
}

// A close handled while the start waits on the shell or on MCI tears the player down first;
// the start then changes nothing of the system: no play, no stored volume, no title or tip, no
// picture, and the alias it opened is closed again.
TEST_F(PlayerTest, AStartThatWaitedThroughATearDownLeavesTheSystemAlone) {
  struct Case {
    const char* during;  // the command (or "Loading") inside whose wait the close comes
    bool opened;
  };
  const Case cases[] = {
      {"Loading", false},
      {"open \"x.wav\" alias music wait", true},
      {"status music length wait", true},
      {"play music notify", true},
  };
  for (const Case& c : cases) {
    reset();
    const std::string music = folder("Music");
    const std::string path = music + "\\x.wav";
    testsupport::writeAll("volume.dat", path + ",25\n");
    testsupport::writeAll(music + "/x.bmp", "BM");
    addTrack(music, "x.wav");
    bool tornDown = false;
    auto tearDown = [&] {
      if (tornDown) return;
      tornDown = true;
      hm::stopPlayback();
      mci.sent.clear();
    };
    shell.whileShowing = [&] {
      if (std::string(c.during) == "Loading") tearDown();
    };
    mci.whileSending = [&](const std::string& command) {
      if (command == c.during) tearDown();
    };
    EXPECT_FALSE(start(0)) << c.during;
    EXPECT_TRUE(tornDown) << c.during;
    EXPECT_TRUE(mixer.volumeSets.empty()) << c.during;
    EXPECT_EQ(shell.states.size(), 1u) << c.during;  // "Loading" only
    EXPECT_FALSE(hm::trackOpen) << c.during;
    EXPECT_EQ(hm::trackPicture, nullptr) << c.during;
    // After the tear-down: the command that waited, then the close of what it opened.
    const Commands after = c.opened ? Commands{c.during, "close music"} : Commands{};
    EXPECT_EQ(mci.commands(), after) << c.during;
    EXPECT_EQ(shell.pendingRequests, 0) << c.during;
  }
}
