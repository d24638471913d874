// Tracks whose names the code page cannot hold: opened, shown and named by their wide names;
// the ANSI files and dialogs name them by their short names or leave them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tray.h"
#include "base/text932.h"
#include "base/texts.h"
#include "core/catalogue_fakes.h"
#include "core/playback_fixture.h"
#include "display/panel_layout.h"
#include "playback/search.h"
#include "support/temp_dir.h"
#include "volume/file_volume.h"
#include "volume/texts.h"

namespace {

using catalogue_fakes::utf16;
using catalogue_fakes::utf8;
using Commands = std::vector<std::string>;

TEST_F(PlayerTest, AWideTrackOpensByItsWidePathAndShowsItsOwnName) {
  const std::string music = folder("Music");
  // 노래.wav with the short name 4B9F~1.WAV, and one without a short name.
  addWideTrack(music, "4B9F~1.WAV", utf16("노래.wav"), true);
  addWideTrack(music, "??.wav", utf16("🎸.wav"), false);
  for (int row : {0, 1}) {
    mci.sent.clear();
    shell.states.clear();
    ASSERT_TRUE(start(row));
    const Commands opens = {
        "W:open \"" + music + "\\<B178><B798>.wav\" alias music wait",
        "W:open \"" + music + "\\<D83C><DFB8>.wav\" alias music wait",
    };
    Commands expected = row ? Commands{"pause music", "stop music", "close music"} : Commands{};
    expected.push_back(opens[std::size_t(row)]);
    // The alias then takes the ANSI commands as any other track.
    for (const char* c : {"set music time format milliseconds wait", "status music length wait",
                          "play music notify"})
      expected.push_back(c);
    EXPECT_EQ(mci.commands(), expected) << row;
    EXPECT_TRUE(hm::trackOpen);
    ASSERT_EQ(shell.states.size(), 2u);
    EXPECT_EQ(shell.states[0].tip, "Lumeharp 6:Loading");
    EXPECT_EQ(shell.states[1].icon, 104);
    EXPECT_EQ(shell.states[1].tip, "");
    EXPECT_EQ(shell.states[1].wideTip,
              u"Lumeharp 6:" + utf16(row ? "🎸.wav" : "노래.wav"));
  }
  EXPECT_EQ(hm::playHistory[1], 1);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PlayerTest, AWideOpenThatFailsFallsBackToTheShortNameOrTheDirectShowDevice) {
  const std::string music = folder("Music");
  const std::string wideOpen = "W:open \"" + music + "\\<B178><B798>.wav\"";
  struct Case {
    int row;
    uint32_t secondError;
    Commands opens;
  } cases[] = {
      {0, 0, {wideOpen + " alias music wait", "open \"4B9F~1.WAV\" alias music wait"}},
      {1, 0, {wideOpen + " alias music wait", wideOpen + " type mpegvideo alias music wait"}},
      // Neither opens: the first error is the one asked about.
      {1, 296, {wideOpen + " alias music wait", wideOpen + " type mpegvideo alias music wait",
                "close music"}},
  };
  for (const Case& c : cases) {
    reset();
    addWideTrack(music, "4B9F~1.WAV", utf16("노래.wav"), true);
    addWideTrack(music, "??.wav", utf16("노래.wav"), false);
    mci.errors[wideOpen + " alias music wait"] = 275;
    mci.errors[wideOpen + " type mpegvideo alias music wait"] = c.secondError;
    mci.openErrors["4B9F~1.WAV"] = c.secondError;
    ui.answers.push_back(hm::kIdYes);
    start(c.row);
    const Commands sent = mci.commands();
    ASSERT_GE(sent.size(), c.opens.size());
    const Commands opens(sent.begin(), sent.begin() + std::ptrdiff_t(c.opens.size()));
    EXPECT_EQ(opens, c.opens) << c.row << " " << c.secondError;
    EXPECT_EQ(hm::trackOpen, c.secondError == 0);
    if (c.secondError) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text,
                "ＭＣＩデバイスよりエラーが返されました：error 275\n\n次の曲を再生しますか？");
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
  }
}

// A Japanese name on a system of another code page: the wave device reads names through that
// code page and finds no such file, the DirectShow device opens it by its wide path.
TEST_F(PlayerTest, AJapaneseNameTheWaveDeviceCannotOpenOpensThroughTheDirectShowDevice) {
  struct Case {
    const char* name;
    uint32_t secondError;
    bool secondTried;
  } cases[] = {
      {"\x96\xe9.wav", 0, true},    // 夜.wav in CP932
      {"\x96\xe9.wav", 296, true},  // neither opens: the first error is asked about
      {"plain.wav", 0, false},      // an ASCII name fails the same on every code page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    const std::string music = folder("Music");
    addTrack(music, c.name);
    const std::string direct = fakes::ScriptedMci::recorded(
        u"open \"" + hm::widen932(music + "\\" + c.name) + u"\" type mpegvideo alias music wait");
    mci.openErrors[c.name] = 275;
    mci.errors[direct] = c.secondError;
    ui.answers.push_back(hm::kIdYes);
    start(0);
    const Commands sent = mci.commands();
    const bool tried = std::find(sent.begin(), sent.end(), direct) != sent.end();
    EXPECT_EQ(tried, c.secondTried);
    const bool opened = c.secondTried && c.secondError == 0;
    EXPECT_EQ(hm::trackOpen, opened);
    if (opened) {
      EXPECT_TRUE(ui.shown.empty());
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text,
                "ＭＣＩデバイスよりエラーが返されました：error 275\n\n次の曲を再生しますか？");
    }
  }
}

TEST_F(PlayerTest, AWideTrackInAFolderThatNoAnsiPathNamesStillOpens) {
  // Café has no short name: the table's folder is its ANSI form, which is no folder.
  ASSERT_EQ(mkdir((temp.path() + "/Café").c_str(), 0700), 0);
  const int row = addTrack(temp.path() + "/Caf?", "in.wav");
  std::u16string path(temp.path().begin(), temp.path().end());
  path += utf16("/Café\\");
  hm::addWideName(row, path + u"in.wav", path.size(), true, false);
  ASSERT_TRUE(start(row));
  EXPECT_EQ(mci.sent.front().command,
            "W:open \"" + temp.path() + "/Caf<00E9>\\in.wav\" alias music wait");
  EXPECT_TRUE(hm::trackOpen);
  EXPECT_EQ(shell.pendingRequests, 0);
}

struct WideBox {
  hm::WindowHandle owner;
  std::u16string text;
  std::string caption;
  unsigned style;
};
std::vector<WideBox> wideShown;
int recordingWideBox(hm::WindowHandle owner, const std::u16string& text,
                     const std::string& caption, unsigned style) {
  wideShown.push_back({owner, text, caption, style});
  return hm::kIdOk;
}

TEST_F(PlayerTest, StoredVolumesApplyByShortNameOnlyAndAreRefusedWithoutOne) {
  const std::string music = folder("Music");
  const int withShort = addWideTrack(music, "4B9F~1.WAV", utf16("노래.wav"), true);
  const int without = addWideTrack(music, "??.wav", utf16("🎸.wav"), false);
  // A hand-written line for the ANSI form must not be taken for the emoji track.
  const std::string lines = music + "\\4B9F~1.WAV,50\n" + music + "\\??.wav,80\n";
  testsupport::writeAll(temp.path() + "/volume.dat", lines);
  start(withShort);
  EXPECT_EQ(hm::currentFileVolume, 50 * 65535 / 100);
  mixer.volumeSets.clear();
  start(without);
  EXPECT_EQ(hm::currentFileVolume, -1);
  EXPECT_TRUE(mixer.volumeSets.empty());

  hm::setFileVolume(fakes::kMainWindow, 30);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, hm::texts::vol::kNoAnsiPath);
  EXPECT_EQ(ui.shown[0].caption, "エラー");
  EXPECT_EQ(ui.shown[0].style, unsigned(hm::kMbOk | hm::kMbIconError));
  EXPECT_EQ(ui.shown[0].owner, fakes::kMainWindow);
  hm::removeFileVolume(fakes::kMainWindow);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(testsupport::readAll(temp.path() + "/volume.dat"), lines);

  // The short name serves volume.dat like any name; the message names the track by its own.
  hm::currentTrack = withShort;
  wideShown.clear();
  const hm::WideMessageBox platform = hm::wideMessageBox();
  hm::wideMessageBox() = recordingWideBox;
  hm::setFileVolume(fakes::kMainWindow, 30);
  EXPECT_EQ(testsupport::readAll(temp.path() + "/volume.dat"),
            music + "\\??.wav,80\n" + music + "\\4B9F~1.WAV,30\n");
  hm::removeFileVolume(fakes::kMainWindow);
  hm::wideMessageBox() = platform;
  EXPECT_EQ(testsupport::readAll(temp.path() + "/volume.dat"), music + "\\??.wav,80\n");
  const std::u16string path = utf16(music) + utf16("\\노래.wav");
  ASSERT_EQ(wideShown.size(), 2u);
  // The program's own texts widen as the code page widens them (natively byte by byte).
  EXPECT_EQ(wideShown[0].text, path + hm::widen932(" の音量制御は正常に設定されました。"));
  EXPECT_EQ(wideShown[1].text, path + hm::widen932(" の音量制御は削除されました。"));
  for (const WideBox& box : wideShown) {
    EXPECT_EQ(box.caption, "情報");
    EXPECT_EQ(box.style, hm::kMbOk | hm::kMbIconInformation);
    EXPECT_EQ(box.owner, fakes::kMainWindow);
  }
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(PlayerTest, PlaylistNamesShortNamesAndLeavesOutTracksWithoutAnAnsiPath) {
  const std::string music = folder("Music");
  addTrack(music, "one.mp3");
  addWideTrack(music, "4B9F~1.WAV", utf16("노래.wav"), true);
  addWideTrack(music, "??.wav", utf16("🎸.wav"), false);
  start(1);
  start(2);
  start(0);
  shell.dialogChoice = temp.path() + "/list.txt";
  hm::savePlaylist(fakes::kMainWindow);
  EXPECT_EQ(testsupport::readAll(temp.path() + "/list.txt"),
            music + "\\4B9F~1.WAV\r\n" + music + "\\one.mp3\r\n");
  EXPECT_TRUE(ui.shown.empty());
}

// Natively a CP932 byte stands for the code unit of its value, so a pattern with a unit above
// 0xFF is one that CP932 cannot hold.
TEST_F(PlayerTest, SearchListsWideNamesAndMatchesThemInUtf16) {
  addTrack("C:\\M", "one.mp3");
  addWideTrack("C:\\M", "4B9F~1.WAV", utf16("노래.wav"), true);
  addWideTrack("C:\\M", "??.wav", utf16("🎸.wav"), false);
  // A name the code page holds, in a folder that only a wide path names, is its own name.
  const int inWideFolder = addTrack("C:\\Caf?", "in.wav");
  hm::addWideName(inWideFolder, utf16("C:\\Café\\in.wav"), 8, true, false);
  const std::u16string listed[] = {u"one.mp3", utf16("노래.wav"), utf16("🎸.wav"), u"in.wav"};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(hm::listedName(row), listed[row]) << row;

  struct Case {
    std::u16string pattern;
    std::vector<int> rows;
  } cases[] = {
      {u"", {0, 1, 2, 3}},
      {u".WAV", {1, 2, 3}},
      {utf16("노"), {1}},          // CP932 cannot hold it: the CP932 names are not asked
      {utf16("래.w"), {1}},
      {utf16("🎸"), {2}},
      {u"\xDFB8.wav", {2}},       // code-unit offsets: from the emoji's second half
      {u"~1", {}},                // the short name is not what the list shows
      {u"??", {}},                // nor the ANSI form that names no file
      {u"N.W", {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(hm::searchRows(c.pattern), c.rows) << utf8(c.pattern);

  struct Name {
    std::u16string name;
    int row;
  } names[] = {
      {utf16("노래.wav"), 1}, {u"4B9F~1.WAV", 1}, {utf16("🎸.wav"), 2}, {u"??.wav", -1},
      {u"in.wav", 3},        {utf16("노래.WAV"), -1},
  };
  for (const Name& n : names) EXPECT_EQ(hm::findTrackByName(n.name), n.row) << utf8(n.name);
  EXPECT_EQ(hm::rowToPlay(utf16("🎸.wav"), 2), 2);
  EXPECT_EQ(hm::rowToPlay(u"4B9F~1.WAV", 1), 1);  // by name: the entry's text is 노래.wav
}

std::vector<std::u16string> stretchesAsked;
bool recordingWideEqual(const char16_t* stretch, std::size_t units, const std::u16string&) {
  stretchesAsked.emplace_back(stretch, units);
  return false;
}

TEST(WideSearch, EveryCodeUnitOffsetIsTriedAndFieldsAreCutAtACharacter) {
  EXPECT_FALSE(hm::containsWideText(utf16("a🎸"), u"xy", recordingWideEqual));
  EXPECT_EQ(stretchesAsked, (std::vector<std::u16string>{u"a\xD83C", u"\xD83C\xDFB8"}));
  stretchesAsked.clear();
  EXPECT_TRUE(hm::containsWideText(u"abc", u"", recordingWideEqual));
  EXPECT_FALSE(hm::containsWideText(u"ab", u"abc", recordingWideEqual));
  EXPECT_TRUE(stretchesAsked.empty());

  const std::u16string a254(254, u'a');
  struct Case {
    std::u16string text, read;
  } cases[] = {
      {std::u16string(300, u'a'), std::u16string(255, u'a')},
      {a254 + u"\x82\xA0", a254},                       // a double-byte character at byte 255
      {a254 + u"b\x82\xA0", a254 + u"b"},
      {a254 + utf16("🎸"), a254},                         // CP932 cannot hold it: 255 units
      {a254 + utf16("노🎸"), a254 + utf16("노")},
      {utf16("노래.wav"), utf16("노래.wav")},
  };
  for (const Case& c : cases) EXPECT_EQ(hm::boundedFieldText(c.text), c.read) << c.text.size();
}

TEST(WideTexts, PanelTextCutsAtTheFirstDotAndNeverSplitsASurrogatePair) {
  EXPECT_EQ(hm::composeStatusTextWide(utf16("노래.Part.1.wav"), "Play", 50000, 100000),
            utf16("노래\nPlay 00:50 / 01:40"));
  EXPECT_EQ(hm::composeStatusTextWide(utf16("Rock 🎸"), "Pause", 0, 1000),
            utf16("Rock 🎸\nPause 00:00 / 00:01"));
  // A name too long for the 255 code units: cut so that the second line shows whole.
  const std::u16string second = utf16("\nPlay 00:00 / 00:01");
  for (std::size_t pad : {std::size_t(0), std::size_t(1)}) {
    std::u16string name(255 - second.size() - 1 - pad, u'a');
    name += utf16("🎸🎸.wav");
    const std::u16string text = hm::composeStatusTextWide(name, "Play", 0, 1000);
    EXPECT_LE(text.size(), 255u);
    EXPECT_EQ(text.substr(text.size() - second.size()), second);
    const char16_t last = text[text.size() - second.size() - 1];
    EXPECT_FALSE(last >= 0xD800 && last <= 0xDBFF) << pad;
  }
}

TEST(WideTexts, TrayTipHoldsSixtyThreeUnitsAndNeverSplitsASurrogatePair) {
  const std::u16string title = u"Lumeharp 6:";
  EXPECT_EQ(hm::cutTrayTipWide(title + utf16("노래.wav")), title + utf16("노래.wav"));
  const std::u16string fits = title + std::u16string(52, u'x');
  EXPECT_EQ(hm::cutTrayTipWide(fits + u"yz"), fits);
  // The 63rd unit is the first half of an emoji: the whole emoji goes.
  const std::u16string before = title + std::u16string(51, u'x');
  EXPECT_EQ(hm::cutTrayTipWide(before + utf16("🎸.wav")), before);
}

}  // namespace
