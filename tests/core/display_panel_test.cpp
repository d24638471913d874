// Layout and texts of the status panel.
#include <gtest/gtest.h>

#include <string>

#include "display/panel_layout.h"

namespace {

using hm::PanelRect;

// The skin's rectangle is used only when the skin is on and its automatic flag is off. With the
// skin off the flag has no effect, so three of the four combinations give the automatic rectangle.
TEST(TextRectangle, FollowsTheSkinSettingAndItsAutomaticFlag) {
  const PanelRect skin{10, 5, 110, 35};
  const PanelRect automatic{0, 20, 200, 80};
  struct Case {
    bool useSkin, rectAuto;
    PanelRect expected;
  } cases[] = {
      {false, false, automatic},
      {false, true, automatic},
      {true, true, automatic},
      {true, false, skin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::textRectangle(200, 80, c.useSkin, c.rectAuto, skin), c.expected)
        << c.useSkin << c.rectAuto;
}

// With no skin, width and height are already display pixels, so only the offset of 20 scales: at
// 144 DPI it is 30, and half of 120 less 30 gives a top of 30. A skin rectangle scales at each
// edge, halves rounding up: 5 becomes 7.5, then 8, and 35 becomes 52.5, then 53.
TEST(TextRectangle, ScalesTheSkinRectangleAndTheOffsetWithTheDisplay) {
  const PanelRect skin{10, 5, 110, 35};
  struct Case {
    int dpi;
    bool useSkin;
    int width, height;
    PanelRect expected;
  } cases[] = {
      {96, false, 200, 80, {0, 20, 200, 80}},
      {144, false, 300, 120, {0, 30, 300, 120}},
      {120, false, 250, 100, {0, 25, 250, 100}},
      {192, false, 400, 160, {0, 40, 400, 160}},
      {96, true, 200, 80, {10, 5, 110, 35}},
      {144, true, 300, 120, {15, 8, 165, 53}},
      {192, true, 400, 160, {20, 10, 220, 70}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::textRectangle(c.width, c.height, c.useSkin, false, skin, c.dpi), c.expected)
        << c.dpi << " " << c.useSkin;
}

// Half the height is cut to a whole number before the 20 is taken off: 45 gives 22 - 20 = 2 and 3
// gives 1 - 20 = -19, where (3 - 40) / 2 would give -18. A panel lower than 40 pixels gets a
// negative top, which is not clamped to 0.
TEST(TextRectangle, TopRoundsTowardZero) {
  EXPECT_EQ(hm::textRectangle(100, 45, false, false, {}), (PanelRect{0, 2, 100, 45}));
  EXPECT_EQ(hm::textRectangle(100, 10, false, false, {}), (PanelRect{0, -15, 100, 10}));
  EXPECT_EQ(hm::textRectangle(100, 3, false, false, {}), (PanelRect{0, -19, 100, 3}));
}

// Milliseconds are dropped, not rounded, so 999 still shows 00:00. The largest input is 4294967
// whole seconds, 71582 minutes and 47 seconds; the buffer must hold those eight characters and the
// NUL.
TEST(FormatMinutesSeconds, MinutesAreNotLimitedToTwoDigits) {
  struct Case {
    uint32_t ms;
    const char* text;
  } cases[] = {
      {0, "00:00"},        {999, "00:00"},          {61000, "01:01"},
      {3599999, "59:59"},  {11100000, "185:00"},    {4294967295u, "71582:47"},
  };
  for (const Case& c : cases) {
    char text[hm::kTimeTextBytes];
    hm::formatMinutesSeconds(c.ms, text);
    EXPECT_STREQ(text, c.text) << c.ms;
  }
}

TEST(StateWord, PauseBeatsIntroPlay) {
  EXPECT_STREQ(hm::stateWord(true, 10), "Pause");
  EXPECT_STREQ(hm::stateWord(false, 10), "IntroPlay");
  EXPECT_STREQ(hm::stateWord(false, 0), "Play");
}

bool cp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string compose(const std::string& name, const char* state = "Play", uint32_t elapsed = 61000,
                    uint32_t total = 11100000) {
  // The returned count leaves out the terminating NUL, so it must equal the length of the string
  // read back.
  char out[hm::kStatusTextBytes];
  std::size_t n = hm::composeStatusText(name.c_str(), state, elapsed, total, out, sizeof out,
                                        cp932Lead);
  EXPECT_EQ(n, std::string(out).size());
  return out;
}

TEST(StatusText, ShowsTheNameUpToItsFirstDot) {
  EXPECT_EQ(compose("Song.Part.1.mp3"), "Song\nPlay 01:01 / 185:00");
  EXPECT_EQ(compose("01.Intro.mp3", "Pause", 0, 1), "01\nPause 00:00 / 00:00");
  EXPECT_EQ(compose("NoDot", "IntroPlay"), "NoDot\nIntroPlay 01:01 / 185:00");
  EXPECT_EQ(compose(".hidden.wav"), "\nPlay 01:01 / 185:00");
}

// The second line takes 30 of the 255 bytes here, so the name is cut to 225.
TEST(StatusText, ALongNameIsShortenedSoThatTheSecondLineShowsWhole) {
  const std::string second = "\nIntroPlay 71582:47 / 71582:47";
  const std::string name(300, 'n');
  std::string text = compose(name + ".mp3", "IntroPlay", 4294967295u, 4294967295u);
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text, std::string(255 - second.size(), 'n') + second);
}

// The 235 bytes left are an odd number, so a plain cut would keep the lead byte of the 118th
// character without its trail byte.
TEST(StatusText, ShorteningNeverSplitsADoubleByteCharacter) {
  // "あ" in CP932 is 0x82 0xA0; 150 of them are 300 bytes.
  std::string name;
  for (int i = 0; i < 150; ++i) name += "\x82\xA0";
  const std::string second = "\nPlay 01:01 / 185:00";  // 20 bytes: 235 are left for the name
  std::string text = compose(name);
  EXPECT_EQ(text.substr(text.size() - second.size()), second);
  EXPECT_EQ(text.size() - second.size(), 234u);  // 117 whole characters
}

// The extension goes before the length is measured: a name of 235 bytes plus ".wav" still fits
// beside the 20 bytes of the second line.
TEST(StatusText, AnExactFitIsKeptWhole) {
  const std::string second = "\nPlay 01:01 / 185:00";
  const std::string name(255 - second.size(), 'x');
  EXPECT_EQ(compose(name + ".wav"), name + second);
}

TEST(StatusText, ATrailByteThatLooksLikeADotDoesNotCutTheName) {
  // With a double-byte test, the byte after a lead byte belongs to the character.
  EXPECT_EQ(hm::shownNameLength("\x81.a.b", cp932Lead), 3u);
  EXPECT_EQ(hm::shownNameLength("\x81.a.b", nullptr), 1u);
}

}  // namespace
