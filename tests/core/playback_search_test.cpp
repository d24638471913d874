// Search and play: the name match, the result list, random select and the explicit start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/text932.h"
#include "base/texts.h"
#include "core/playback_fixture.h"
#include "playback/search.h"
#include "playback/texts.h"
#include "support/contains_text_cases.h"

namespace {

// Checks finding a track by name and playing it, from plain functions up to a whole start. The
// substring match and the random index run without a player; the later tests fill the track table
// through the fixture, then search it or start a row. Those read their results from the player's
// global state and from the commands and message boxes that the scripted ports record. The fixture
// resets that state before each test, while the record of compared stretches is cleared by the
// test that uses it.
TEST(ContainsText, CasesOfTheTable) {
  for (const auto& c : testsupport::kContainsTextCases)
    EXPECT_EQ(hm::containsText(c.text, c.pattern), c.found) << c.text << " / " << c.pattern;
}

struct Stretch {
  std::string bytes;
  std::string pattern;
};
std::vector<Stretch> asked;

// Answering false keeps the search going, so the record holds each stretch it tried. The stretch
// comes with a length, hence the copy by count.
bool recordingEqual(const char* stretch, std::size_t bytes, const char* pattern) {
  asked.push_back({std::string(stretch, bytes), pattern});
  return false;
}

// Four bytes and a pattern of two leave 4 - 2 + 1 = 3 offsets. The middle one straddles two
// characters.
TEST(ContainsText, EveryByteOffsetIsTriedWithAPatternLongStretch) {
  asked.clear();
  EXPECT_FALSE(hm::containsText("\x83\x41\x83\x43", "xy", recordingEqual));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].bytes, "\x83\x41");
  EXPECT_EQ(asked[1].bytes, "\x41\x83");  // from the second byte of ア
  EXPECT_EQ(asked[2].bytes, "\x83\x43");
  EXPECT_EQ(asked[2].pattern, "xy");
  // An empty pattern is found and one longer than the text is not, both without a single
  // comparison.
  asked.clear();
  EXPECT_TRUE(hm::containsText("abc", "", recordingEqual));
  EXPECT_FALSE(hm::containsText("ab", "abc", recordingEqual));
  EXPECT_TRUE(asked.empty());
}

// The expected values fit r * count / 32767 rounded down: 4680 * 7 = 32760 gives 0, 4681 * 7 =
// 32767 gives 1. The top value would give 7, one past the end, so it is held to 6.
TEST(RandomSelect, EndsOfTheGeneratorWithOneAndManyResults) {
  struct Case {
    int r, count, index;
  } cases[] = {{0, 1, 0}, {32767, 1, 0}, {16383, 1, 0}, {0, 7, 0},
               {32767, 7, 6}, {32766, 7, 6}, {4680, 7, 0}, {4681, 7, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(hm::randomResultIndex(c.r, c.count), c.index) << c.r << " of " << c.count;
  EXPECT_EQ(hm::randomResultIndex(0, 0), -1);
  EXPECT_EQ(hm::randomResultIndex(32767, 0), -1);
}

class SearchTest : public PlayerTest {};

// Case is ignored and the match may lie inside a word, so "love" also finds GLOVES.wav. Rows come
// in table order.
TEST_F(SearchTest, ResultsFollowTheTableAndListSameNamesTwice) {
  const std::string a = folder("A"), b = folder("B");
  addTrack(a, "Love Song.mp3");
  addTrack(a, "rain.wav");
  addTrack(b, "GLOVES.wav");
  addTrack(b, "Love Song.mp3");
  EXPECT_EQ(hm::searchRows(u"love"), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(hm::searchRows(u""), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(hm::searchRows(u"snow").empty());
}

// Row 0 differs only in case and is passed over; row 1 wins over row 2, which is already playing.
TEST_F(SearchTest, PlayStartsTheFirstExactNameAgainAndOfASwitchedOffKind) {
  const std::string a = folder("A"), b = folder("B");
  addTrack(a, "love song.mp3");
  addTrack(a, "Love Song.mp3");
  addTrack(b, "Love Song.mp3");
  ASSERT_TRUE(start(2));
  // Row 2 was marked by its own start; marking row 1 by hand makes two, which the count below must
  // match.
  hm::trackTable[1].played = 1;
  hm::playedCount = 2;
  hm::extensionEnabled[hm::kMp3] = 0;
  // Drops the commands of the first start, so the count below sees only the second.
  mci.sent.clear();

  EXPECT_TRUE(hm::playTrackNamed(fakes::kMainWindow, u"Love Song.mp3"));
  EXPECT_EQ(hm::currentTrack, 1);
  EXPECT_EQ(mci.count("play music notify"), 1);
  EXPECT_TRUE(hm::trackOpen);
  EXPECT_EQ(hm::trackTable[1].played, 1);
  EXPECT_EQ(hm::playHistory[0], 2);
  EXPECT_EQ(hm::playHistory[1], 1);
  EXPECT_EQ(hm::lastBarWidth, -1);
  EXPECT_TRUE(hm::selectionChecks);
  EXPECT_EQ(shell.states.back().tip, "Lumeharp 6:Love Song.mp3");
  EXPECT_EQ(shell.pendingRequests, 0);
  EXPECT_TRUE(ui.shown.empty());
}

// Same-named entries stand for different rows: the chosen one plays while the field holds its
// text; any other text goes by name, to the first row of that name.
TEST_F(SearchTest, TheChosenEntryPlaysItsOwnRowWhileTheFieldHoldsItsText) {
  const std::string a = folder("A"), b = folder("B");
  addTrack(a, "Love Song.mp3");
  addTrack(b, "Love Song.mp3");
  addTrack(a, "love song.mp3");
  // Choice 2 holds "love song.mp3", which differs from the field, so the name decides and gives
  // row 0. Choices 3 and -7 lie outside the three rows and fall back to the name too.
  struct Case {
    const char16_t* field;
    int chosen, row;
  } cases[] = {
      {u"Love Song.mp3", 1, 1}, {u"Love Song.mp3", 0, 0},  {u"Love Song.mp3", -1, 0},
      {u"Love Song.mp3", 2, 0}, {u"love song.mp3", 1, 2},  {u"Love Song.mp", 1, -1},
      {u"Love Song.mp3", 3, 0}, {u"Love Song.mp3", -7, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::rowToPlay(c.field, c.chosen), c.row)
        << std::string(c.field, c.field + std::char_traits<char16_t>::length(c.field)) << " / "
        << c.chosen;

  // Without the chosen row, the same text would start row 0.
  EXPECT_TRUE(hm::playTrackNamed(fakes::kMainWindow, u"Love Song.mp3", 1));
  EXPECT_EQ(hm::currentTrack, 1);
  EXPECT_EQ(mci.count("play music notify"), 1);
  EXPECT_EQ(hm::playHistory[0], 1);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SearchTest, AnUnknownNameIsToldWithItselfAsCaption) {
  addTrack(folder("A"), "Love Song.mp3");
  const hm::WindowHandle dialog = reinterpret_cast<hm::WindowHandle>(0x2000);
  // The caption is the name as typed, also one that CP932 cannot hold (노래, an emoji).
  for (const std::u16string& name :
       {std::u16string(u"Love"), std::u16string(u"love song.mp3"), std::u16string(),
        std::u16string(u"\uB178\uB798.mp3"), std::u16string(u"Rock \U0001F3B8.wav")}) {
    SCOPED_TRACE(hm::narrow932(name));
    ui.shown.clear();
    EXPECT_FALSE(hm::playTrackNamed(dialog, name));
    // Stops here if no box was shown, since the checks below index the first one.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, hm::texts::play::kNoSuchFileName);
    EXPECT_TRUE(ui.shown[0].wideCaption == name);
    EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconInformation);
    EXPECT_EQ(ui.shown[0].owner, dialog);
  }
  EXPECT_TRUE(mci.sent.empty());
  EXPECT_TRUE(hm::selectionChecks);
}

// An explicit start that starts nothing must leave random selection working.
TEST_F(SearchTest, AnExplicitStartOfNoTrackRearmsSelection) {
  addTrack(folder("A"), "a.wav");
  for (int row : {1, -1, 0}) {
    // Row 0 comes last because blanking its name turns the only real track into one that cannot
    // start.
    if (row == 0) hm::trackTable[0].fileName[0] = '\0';
    hm::currentTrack = row;
    hm::selectionChecks = false;
    EXPECT_FALSE(hm::startTrack(fakes::kMainWindow)) << row;
    EXPECT_TRUE(hm::selectionChecks) << row;
  }
  EXPECT_TRUE(mci.sent.empty());
}

TEST_F(SearchTest, SetUpClearsTheResultCount) {
  // The fixture's reset leaves this count alone, so the zero below can only come from the call
  // under test.
  hm::searchResultCount = 12;
  hm::resetPlaybackState();
  EXPECT_EQ(hm::searchResultCount, 0);
}

}  // namespace
