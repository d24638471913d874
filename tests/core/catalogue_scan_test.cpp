// The catalogue scan and the catalogue build, over an in-memory directory tree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/texts.h"
#include "catalogue/folder_list.h"
#include "catalogue/scan.h"
#include "catalogue/texts.h"
#include "catalogue/wide_names.h"
#include "core/catalogue_fakes.h"
#include "playback/playback_state.h"
#include "support/fakes.h"

namespace {

namespace t = hm::texts::catalogue;
using catalogue_fakes::RecordingMenu;
using catalogue_fakes::TreeLister;

// An arbitrary non-null value that no test dereferences. It only has to come back as the owner of
// an error box, which tells it apart from the null owner of the full-table warning.
hm::WindowHandle const kWindow = reinterpret_cast<hm::WindowHandle>(0x4321);

struct Row {
  std::string folder, fileName;
  bool operator==(const Row& o) const { return folder == o.folder && fileName == o.fileName; }
};
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.folder << " | " << r.fileName;
}

// Copies only the first trackCount rows, so anything left in the table beyond the count stays
// invisible here. Tests that care about such leftovers read hm::trackTable directly.
std::vector<Row> tableRows() {
  std::vector<Row> out;
  for (int i = 0; i < hm::trackCount; ++i)
    out.push_back({hm::trackTable[i].folder, hm::trackTable[i].fileName});
  return out;
}

// Feeds rows through the same text form that readFolderRows parses, each ended by CR LF. A
// placeholder row is turned back into an empty line: A, placeholder, B becomes "A", an empty line,
// "B". Call it before rebuildCatalogue, which works on the rows read here.
void setFolderRows(const std::vector<std::string>& rows) {
  std::string file;
  for (const std::string& r : rows) file += (r == t::kEmptyLinePlaceholder ? "" : r) + "\r\n";
  hm::readFolderRows(file);
}

class Scan : public testing::Test {
 protected:
  // The table, its count, the warning flag and the wide names are globals shared by all tests, so
  // each test has to start from cleared ones. The ports are saved before ui is put in, or TearDown
  // would restore the fake.
  void SetUp() override {
    saved_ = hm::ports();
    hm::ports().ui = &ui;
    std::memset(hm::trackTable, 0, sizeof hm::trackTable);
    hm::trackCount = 0;
    hm::limitWarned = false;
    hm::clearWideNames();
  }
  // Checks the fixture's own lister after every test, including those whose scan fails halfway. A
  // test that makes its own TreeLister has to check that one itself.
  void TearDown() override {
    EXPECT_EQ(lister.openListings, 0) << "every listing is closed";
    hm::clearWideNames();
    // The ports hold a pointer to ui, which dies with the fixture, so the old ones must be back
    // before then.
    hm::ports() = saved_;
  }
  fakes::ScriptedUi ui;
  TreeLister lister;
  RecordingMenu menu;

 private:
  hm::Ports saved_;
};

// No dot is required: "loopwav" and the bare "mp3" count as music, while "p3" is too short to have
// three characters and gives -1. Only the very end matters, so "song.mp3.txt" is judged by "txt"
// and "clip.mpeg" by "peg".
TEST(MusicKind, LastThreeCharactersDecideCaseInsensitively) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {
      {"Song.MP3", hm::kMp3}, {"Song.Mp3", hm::kMp3}, {"a.mid", hm::kMid}, {"x.WMA", hm::kWma},
      {"loopwav", hm::kWav},  {"wav", hm::kWav},      {"mp3", hm::kMp3},   {"p3", -1},
      {"", -1},               {"song.mp3.txt", -1},   {"clip.mpeg", -1},   {"a.mp4", -1},
      {"tune.MiD", hm::kMid}, {"x.wa v", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(hm::musicKindOf(c.name), c.kind) << c.name;
}

// A subfolder is scanned at the point where the listing names it, not after the files around it.
// That is why b.WAV, listed after sub, comes last in the table, and why loopwav follows the
// contents of old.mp3.
TEST_F(Scan, DepthFirstInListingOrder) {
  lister.addFolder("C:\\M");
  lister.addFile("C:\\M", "a.mp3");
  lister.addSubfolder("C:\\M", "sub");
  lister.addFile("C:\\M", "b.WAV");
  lister.addFile("C:\\M\\sub", "c.mid");
  lister.addSubfolder("C:\\M\\sub", "old.mp3");  // a folder, descended into
  lister.addFile("C:\\M\\sub\\old.mp3", "d.wma");
  lister.addFile("C:\\M\\sub", "notes.txt");
  lister.addFile("C:\\M\\sub", "clip.mpeg");
  lister.addFile("C:\\M\\sub", "loopwav");
  lister.addSubfolder("C:\\M", "empty");

  ASSERT_TRUE(hm::scanFolder(kWindow, "C:\\M", lister));
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\M", "a.mp3"},
                                           {"C:\\M\\sub", "c.mid"},
                                           {"C:\\M\\sub\\old.mp3", "d.wma"},
                                           {"C:\\M\\sub", "loopwav"},
                                           {"C:\\M", "b.WAV"}}));
  for (int i = 0; i < hm::trackCount; ++i) EXPECT_EQ(hm::trackTable[i].played, 0);
  EXPECT_TRUE(ui.shown.empty());
  // C:\M, sub and old.mp3 are open together at the deepest point: a parent's listing stays open
  // while its subfolder is scanned, so open listings grow with depth and not with the number of
  // folders.
  EXPECT_EQ(lister.maxOpenListings, 3) << "one listing per level of nesting";
}

TEST_F(Scan, TrailingBackslashIsJoinedWithAnotherOne) {
  lister.addFolder("C:\\");
  lister.addFile("C:\\", "root.mp3");
  lister.addSubfolder("C:\\", "Music");
  lister.addFile("C:\\\\Music", "x.mp3");
  ASSERT_TRUE(hm::scanFolder(kWindow, "C:\\", lister));
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\", "root.mp3"}, {"C:\\\\Music", "x.mp3"}}));
}

TEST_F(Scan, EmptyFolderAddsNothingAndSucceeds) {
  lister.addFolder("C:\\Empty");
  EXPECT_TRUE(hm::scanFolder(kWindow, "C:\\Empty", lister));
  EXPECT_EQ(hm::trackCount, 0);
  EXPECT_TRUE(ui.shown.empty());
}

// Each case breaks the same small tree at another step: opening the search folder, opening a
// subfolder, reading a file's attributes inside it, and reading the subfolder's own attributes.
// All must give false and a single message, even when the failure has to pass up through a nested
// scan.
TEST_F(Scan, FailuresEndTheWholeScanWithOneError) {
  struct Case {
    void (*prepare)(TreeLister&);
    const char* text;
  } cases[] = {
      {[](TreeLister&) {}, t::kListingFailed},  // the search folder does not exist
      {[](TreeLister& l) { l.failListing("C:\\M\\b"); }, t::kListingFailed},
      {[](TreeLister& l) { l.failAttributes("C:\\M\\b\\x.mp3"); }, t::kAttributesFailed},
      {[](TreeLister& l) { l.failAttributes("C:\\M\\b"); }, t::kAttributesFailed},
  };
  for (const Case& c : cases) {
    TreeLister tree;
    // The first case keeps its tree empty, so that C:\M itself is missing. The lambdas capture
    // nothing and convert to plain function pointers, which is what allows this comparison to pick
    // out the case.
    if (c.prepare != cases[0].prepare) {
      tree.addFolder("C:\\M");
      tree.addFile("C:\\M", "a.mp3");
      tree.addSubfolder("C:\\M", "b");
      tree.addFile("C:\\M\\b", "x.mp3");
      tree.addFile("C:\\M", "after.mp3");
    }
    c.prepare(tree);
    ui.shown.clear();
    // The table is shared between the cases, so without this reset the row a.mp3 of one case would
    // be counted again in the next.
    hm::trackCount = 0;
    EXPECT_FALSE(hm::scanFolder(kWindow, "C:\\M", tree)) << c.text;
    ASSERT_EQ(ui.shown.size(), 1u) << c.text;
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
    EXPECT_EQ(ui.shown[0].owner, kWindow);
    EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
    // Rows found before the failure stay; nothing after it is looked at.
    EXPECT_EQ(hm::trackCount, c.prepare == cases[0].prepare ? 0 : 1) << c.text;
    // When x.mp3 fails, the listings of both b and C:\M are open, so the error path has to close
    // every level and not just the innermost one.
    EXPECT_EQ(tree.openListings, 0) << c.text;
  }
}

// A failed attribute read ends a scan with an error, so the success here proves that a name
// without a music ending is dropped before its attributes are asked for.
TEST_F(Scan, IgnoredFilesNeedNoAttributes) {
  lister.addFolder("C:\\M");
  lister.addFile("C:\\M", "broken link.txt");
  lister.failAttributes("C:\\M\\broken link.txt");
  lister.addFile("C:\\M", "a.mp3");
  EXPECT_TRUE(hm::scanFolder(kWindow, "C:\\M", lister));
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\M", "a.mp3"}}));
  EXPECT_TRUE(ui.shown.empty());
}

// A printable, comparable copy of one wide name and the table row it belongs to. The two flags are
// independent: plain.mp3 inside a folder without a short name has an ANSI name but no ANSI path.
struct Wide {
  int row;
  std::string path;  // UTF-8
  std::string name;
  bool ansiName, ansiPath;
  bool operator==(const Wide& o) const {
    return row == o.row && path == o.path && name == o.name && ansiName == o.ansiName &&
           ansiPath == o.ansiPath;
  }
};
std::ostream& operator<<(std::ostream& os, const Wide& w) {
  return os << w.row << " " << w.path << " | " << w.name << " ansi name " << w.ansiName
            << " path " << w.ansiPath;
}

// Rows without a wide name are skipped, so a position in the result says nothing about the table.
// That is why each entry carries its row number.
std::vector<Wide> wideRows() {
  std::vector<Wide> out;
  for (int i = 0; i < hm::trackCount; ++i)
    if (const hm::WideTrackName* w = hm::wideNameOf(i))
      out.push_back({i, catalogue_fakes::utf8(w->path), catalogue_fakes::utf8(w->name()),
                     w->ansiName, w->ansiPath});
  return out;
}

TEST_F(Scan, NamesOutsideTheCodePageTakeTheirShortNamesAndKeepTheirWideNames) {
  // The ANSI form of a name the code page cannot hold names no file. The entry goes into the
  // table under its short name, or, without one, under its ANSI form, which no ANSI file may
  // use; its wide name goes beside the table. Names the code page holds get no wide name.
  lister.addFolder("C:\\M");
  lister.addFile("C:\\M", "曲.wav", "__~1.WAV");  // a name the code page holds
  lister.addUnshownEntry("C:\\M", "?a ?t?.wav", "AT~1.WAV", false, true, "Ça été.wav");
  // The ANSI form here has no question mark, only plain letters in place of the accented ones. The
  // row must still be CAETE~1.WAV, so looking for '?' is not enough to recognise a name the code
  // page cannot hold.
  lister.addUnshownEntry("C:\\M", "Ca ete.wav", "CAETE~1.WAV", false, true, "Çà été.wav");
  lister.addUnshownEntry("C:\\M", "Uni folder", "UNIFOL~1", true);
  lister.addFile("C:\\M\\UNIFOL~1", "in.mid");
  lister.addUnshownEntry("C:\\M", "??.wav", "", false, true, "노래.wav");
  // Everything below this folder inherits the problem. Its files get "C:\M\?" as their folder in
  // the table, and even plain.mp3, harmless in itself, needs a wide name to keep the real path.
  lister.addUnshownEntry("C:\\M", "?", "", true, true, "한");  // a folder without a short name
  lister.addFile("C:\\M\\한", "plain.mp3");
  lister.addUnshownEntry("C:\\M\\한", "??.wav", "", false, true, "กข.wav");
  lister.addUnshownEntry("C:\\M", "??.txt", "__~3.TXT");       // not music: never looked at
  // The kind is judged by the entry's own name. SONG~1.WAV would pass as music, but "wa?" does
  // not, so no row appears.
  lister.addUnshownEntry("C:\\M", "song.wa?", "SONG~1.WAV");   // its own extension is unknown
  // The short name ends in WAV while the entry itself is an mp3. Taking the short name would
  // change the kind of the track, so the row falls back to the ANSI form and both flags are false.
  lister.addUnshownEntry("C:\\M", "x ?.mp3", "X~1.WAV", false, true, "x 🎸.mp3");  // another kind
  lister.addFile("C:\\M", "z.mp3");
  ASSERT_TRUE(hm::scanFolder(kWindow, "C:\\M", lister));
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\M", "曲.wav"},
                                           {"C:\\M", "AT~1.WAV"},
                                           {"C:\\M", "CAETE~1.WAV"},
                                           {"C:\\M\\UNIFOL~1", "in.mid"},
                                           {"C:\\M", "??.wav"},
                                           {"C:\\M\\?", "plain.mp3"},
                                           {"C:\\M\\?", "??.wav"},
                                           {"C:\\M", "x ?.mp3"},
                                           {"C:\\M", "z.mp3"}}));
  // Rows 0, 3 and 8 are absent because 曲.wav, in.mid and z.mp3 can be named fully in ANSI.
  EXPECT_EQ(wideRows(), (std::vector<Wide>{
                            {1, "C:\\M\\Ça été.wav", "Ça été.wav", true, true},
                            {2, "C:\\M\\Çà été.wav", "Çà été.wav", true, true},
                            {4, "C:\\M\\노래.wav", "노래.wav", false, false},
                            {5, "C:\\M\\한\\plain.mp3", "plain.mp3", true, false},
                            {6, "C:\\M\\한\\กข.wav", "กข.wav", false, false},
                            {7, "C:\\M\\x 🎸.mp3", "x 🎸.mp3", false, false},
                        }));
  EXPECT_TRUE(ui.shown.empty());
  // The folder without a short name is listed by its wide path.
  EXPECT_EQ(lister.listed,
            (std::vector<std::string>{"C:\\M", "C:\\M\\UNIFOL~1", "C:\\M\\한"}));
  EXPECT_EQ(lister.wideListings, 1);
  // The names the code page holds and the short names are read: 曲, the two short names, the
  // folder's, in.mid and z. Wide-only entries stand by what the listing says.
  EXPECT_EQ(lister.attributeReads, 6);

  // A new build drops the wide names with the rows.
  setFolderRows({});
  ASSERT_TRUE(hm::rebuildCatalogue(kWindow, lister, menu));
  EXPECT_EQ(hm::wideNameOf(1), nullptr);
  // Row 4 had no ANSI path before the rebuild. With its wide name dropped the answer turns to
  // true, which is what a row without a wide name gives.
  EXPECT_TRUE(hm::hasAnsiPath(4));
}

TEST_F(Scan, AShortNameThatNamesNothingIsSkippedAndAnUnreadableOneEndsTheScan) {
  lister.addFolder("C:\\M");
  lister.addUnshownEntry("C:\\M", "??.wav", "");
  lister.addFile("C:\\M", "a.mp3");
  // The listing reports a short name that does not answer either.
  lister.addUnshownEntry("C:\\M", "Ca.wav", "CA~1.WAV", false, false);
  // This short name exists but its attributes cannot be read, which is an error and ends the scan
  // before after.mp3. CA~1.WAV names nothing at all, so it only loses its row, without a message.
  lister.addUnshownEntry("C:\\M", "Cb.wav", "CB~1.WAV");
  lister.failAttributes("C:\\M\\CB~1.WAV");
  lister.addFile("C:\\M", "after.mp3");
  EXPECT_FALSE(hm::scanFolder(kWindow, "C:\\M", lister));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, t::kAttributesFailed);
  // The name without a short one stands by its wide name.
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\M", "??.wav"}, {"C:\\M", "a.mp3"}}));
}

// A takes rows 0 to 2039 and b0 to b6 take 2040 to 2046. b7 then finds the table full, so element
// 2047 must stay empty. A full table is no failure: the scan still returns true.
TEST_F(Scan, FullTableEndsOnlyTheCurrentListingAndWarnsOnce) {
  lister.addFolder("C:\\M");
  lister.addSubfolder("C:\\M", "A");
  for (int i = 0; i < 2040; ++i) lister.addFile("C:\\M\\A", "a" + std::to_string(i) + ".mp3");
  lister.addSubfolder("C:\\M", "B");
  for (int i = 0; i < 10; ++i) lister.addFile("C:\\M\\B", "b" + std::to_string(i) + ".wav");
  lister.addSubfolder("C:\\M\\B", "AfterTheFullMatch");
  // Not music, so it never asks for a row and does not notice the full table. The listing of C:\M
  // passes over it and reaches C.
  lister.addFile("C:\\M", "plain.txt");
  lister.addSubfolder("C:\\M", "C");
  lister.addFile("C:\\M\\C", "c.mid");
  lister.addSubfolder("C:\\M\\C", "NeverReached");
  lister.addFile("C:\\M", "late.mp3");
  lister.addSubfolder("C:\\M", "NotReachedEither");

  ASSERT_TRUE(hm::scanFolder(kWindow, "C:\\M", lister));
  EXPECT_EQ(hm::trackCount, hm::kMaxTracks);
  EXPECT_EQ(std::string(hm::trackTable[2046].fileName), "b6.wav");
  EXPECT_EQ(hm::trackTable[2047].fileName[0], '\0');
  EXPECT_EQ(hm::trackTable[2047].folder[0], '\0');
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Harmonautでは2048曲以上の音楽ファイルを取り扱うことができません。");
  EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
  EXPECT_EQ(ui.shown[0].owner, nullptr);
  EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconWarning);
  EXPECT_TRUE(hm::limitWarned);
  // B's listing ended at its eighth file; the folder above went on into C, whose first match
  // ended C; then late.mp3 ended the search folder itself.
  EXPECT_EQ(lister.listed, (std::vector<std::string>{"C:\\M", "C:\\M\\A", "C:\\M\\B", "C:\\M\\C"}));

  // The warning stays at one per build (set-up clears the flag).
  EXPECT_TRUE(hm::scanFolder(kWindow, "C:\\M", lister));
  // The table is still full, so this second scan meets the limit again at a0.mp3. Only the flag
  // set by the first scan keeps the message from coming back.
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(Scan, NamesAndPathsThatDoNotFitAreSkippedNotCut) {
  // The limit is on folder, backslash and name together: 243 + 1 + 11 gives 255 and fits, one more
  // letter gives 256 and does not. The subfolder comes to 264 and is never listed.
  const std::string folder = "C:\\" + std::string(240, 'f');  // 243 bytes
  lister.addFolder(folder);
  lister.addFile(folder, std::string(7, 'n') + ".mp3");   // path of exactly 255 bytes
  lister.addFile(folder, std::string(8, 'n') + ".mp3");   // 256: skipped
  lister.addSubfolder(folder, std::string(20, 's'));      // a folder path that does not fit
  lister.addUnshownEntry(folder, "a?b.mp3", "");          // a name the code page could not show
  lister.addFile(folder, "last.wav");
  ASSERT_TRUE(hm::scanFolder(kWindow, folder.c_str(), lister));
  EXPECT_EQ(tableRows(),
            (std::vector<Row>{{folder, std::string(7, 'n') + ".mp3"},
                              {folder, "a?b.mp3"},
                              {folder, "last.wav"}}));
  EXPECT_EQ(lister.listed, std::vector<std::string>{folder});

  TreeLister wide;
  wide.addFolder("C:\\W");
  // Here the folder is short and the name alone, at 260 bytes, is too long. Again it is passed
  // over without a message and the scan goes on to ok.mp3.
  wide.addFile("C:\\W", std::string(256, 'w') + ".mp3");
  wide.addFile("C:\\W", "ok.mp3");
  hm::trackCount = 0;
  ASSERT_TRUE(hm::scanFolder(kWindow, "C:\\W", wide));
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\W", "ok.mp3"}}));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Scan, RebuildClearsTheTableAndListsEveryRowInTheMenu) {
  lister.addFolder("C:\\A");
  lister.addFile("C:\\A", "a.mp3");
  lister.addFolder("C:\\B");
  lister.addFile("C:\\B", "b.mid");
  // A leftover beyond trackCount, which is 0 here. Resetting the count alone would leave it in
  // place, so this shows that the rebuild wipes the table's contents as well.
  std::strcpy(hm::trackTable[5].fileName, "stale.mp3");
  hm::trackTable[5].played = 1;
  hm::playedCount = 7;
  setFolderRows({"C:\\A", t::kEmptyLinePlaceholder, "C:\\B"});

  ASSERT_TRUE(hm::rebuildCatalogue(kWindow, lister, menu));
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\A", "a.mp3"}, {"C:\\B", "b.mid"}}));
  EXPECT_EQ(hm::playedCount, 0);
  EXPECT_EQ(hm::trackTable[5].fileName[0], '\0');
  EXPECT_EQ(hm::trackTable[5].played, 0);
  EXPECT_EQ(menu.begins, 1);
  // Menu ids are 300 plus the row's position. The empty row keeps its place as 301 and shows the
  // placeholder, but it is never handed to the lister.
  EXPECT_EQ(menu.items, (std::vector<std::pair<int, std::string>>{
                            {300, "C:\\A"}, {301, t::kEmptyLinePlaceholder}, {302, "C:\\B"}}));
  EXPECT_EQ(lister.listed, (std::vector<std::string>{"C:\\A", "C:\\B"}));
}

// A row of 300 characters is held as its first 255, and the menu shows it that way. Scanning it
// would look for a different folder from the one written in the file, so the build passes over it
// silently.
TEST_F(Scan, RebuildNeverScansACutRow) {
  lister.addFolder("C:\\A");
  lister.addFile("C:\\A", "a.mp3");
  hm::readFolderRows("C:\\A\r\n" + std::string(300, 'x') + "\r\n");
  ASSERT_TRUE(hm::rebuildCatalogue(kWindow, lister, menu));
  EXPECT_EQ(lister.listed, std::vector<std::string>{"C:\\A"});
  ASSERT_EQ(menu.items.size(), 2u);
  EXPECT_EQ(menu.items[1], std::make_pair(301, std::string(255, 'x')));
  EXPECT_TRUE(ui.shown.empty());
}

// A row's menu item is added only after its scan has succeeded, so C:\Missing gets no item 301.
// The third row is not reached, and a.mp3 from the first stays in the table.
TEST_F(Scan, FailedRowStopsTheBuildWithTheMenuUnfinished) {
  lister.addFolder("C:\\A");
  lister.addFile("C:\\A", "a.mp3");
  setFolderRows({"C:\\A", "C:\\Missing", "C:\\A"});
  EXPECT_FALSE(hm::rebuildCatalogue(kWindow, lister, menu));
  EXPECT_EQ(menu.items, (std::vector<std::pair<int, std::string>>{{300, "C:\\A"}}));
  EXPECT_EQ(tableRows(), (std::vector<Row>{{"C:\\A", "a.mp3"}}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, t::kListingFailed);
}

TEST_F(Scan, NoRowsGiveAnEmptyCatalogue) {
  // A count left from an earlier build. It has to drop to 0 even though there is no row to scan,
  // and the menu is still begun once.
  hm::trackCount = 3;
  setFolderRows({});
  ASSERT_TRUE(hm::rebuildCatalogue(kWindow, lister, menu));
  EXPECT_EQ(hm::trackCount, 0);
  EXPECT_EQ(menu.begins, 1);
  EXPECT_TRUE(menu.items.empty());
}

}  // namespace
