// directories.txt and types.dat: the byte rules and the operations on the files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/texts.h"
#include "catalogue/folder_list.h"
#include "catalogue/texts.h"
#include "core/catalogue_fakes.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace {

namespace t = hm::texts::catalogue;
using testsupport::readAll;
using testsupport::writeAll;

// Row text that stands for an empty line of directories.txt, so "\r\nC:\\A\r\n" reads as two rows,
// this one and C:\A.
const std::string kPlaceholder = t::kEmptyLinePlaceholder;
// A made-up handle that is only compared. Being non-null, it tells boxes owned by the caller's
// window from those shown with no owner.
hm::WindowHandle const kWindow = reinterpret_cast<hm::WindowHandle>(0x1234);

// Copies the rows in use out of the global table, so that they compare by content. Rows from
// folderCount on may hold older text and are left out.
std::vector<std::string> rows() {
  std::vector<std::string> out;
  for (int i = 0; i < hm::folderCount; ++i) out.push_back(hm::folderList[i]);
  return out;
}

// Each test gets its own current directory, fake ports and all four kinds switched on. The global
// row table is not reset here, so a test that looks at rows must load them first.
class FolderFiles : public testing::Test {
 protected:
  void SetUp() override {
    // Saved before the fakes go in, because the fakes die with the fixture while the ports are
    // global. TearDown restores the whole struct and leaves no pointer to a dead fake.
    saved_ = hm::ports();
    hm::ports().ui = &ui;
    hm::ports().directory = &directory;
    // The flags outlive a test, so without this a kind switched off by one test would still be off
    // in the next.
    for (int& flag : hm::extensionEnabled) flag = 1;
  }
  void TearDown() override { hm::ports() = saved_; }

  // A failed ASSERT returns from this helper only: it keeps the lines below from indexing past the
  // end, but the calling test runs on.
  void expectBox(std::size_t index, hm::WindowHandle owner, const std::string& text,
                 const std::string& caption, unsigned style) {
    ASSERT_LT(index, ui.shown.size());
    EXPECT_EQ(ui.shown[index].owner, owner) << text;
    EXPECT_EQ(ui.shown[index].text, text);
    EXPECT_EQ(ui.shown[index].caption, caption) << text;
    EXPECT_EQ(ui.shown[index].style, style) << text;
  }
  // Demands that the error is the only box so far. Tests that expect a question first use
  // expectBox with an index, and loops must clear ui.shown between cases.
  void expectError(hm::WindowHandle owner, const std::string& text) {
    ASSERT_EQ(ui.shown.size(), 1u);
    expectBox(0, owner, text, hm::texts::kCaptionError, hm::kMbOk | hm::kMbIconError);
  }

  testsupport::TempCurrentDir temp;
  fakes::ScriptedUi ui;
  fakes::RememberedDirectory directory;
  catalogue_fakes::ScriptedBrowser browser;

 private:
  hm::Ports saved_;
};

// --- directories.txt at start ---

TEST_F(FolderFiles, NormalisesOnlyWhenNeededAndReadsTheRows) {
  // A rewrite is due when two line breaks follow each other, carriage returns between them not
  // counting. It shrinks each run to one CRLF and ends the last line. So three breaks, C:\A, two
  // breaks, C:\B becomes one leading break and two ended lines. A single leading break, a lone LF
  // or a missing last break alone leaves the bytes as they are.
  struct Case {
    std::string file;
    std::string afterwards;
    std::vector<std::string> rows;
  } cases[] = {
      {"C:\\A\r\n\r\nC:\\B\r\n", "C:\\A\r\nC:\\B\r\n", {"C:\\A", "C:\\B"}},
      {"\r\nC:\\A\r\n", "\r\nC:\\A\r\n", {kPlaceholder, "C:\\A"}},
      {"C:\\A", "C:\\A", {"C:\\A"}},
      {"C:\\A\r\n\r\n", "C:\\A\r\n", {"C:\\A"}},
      {"", "", {}},
      {"C:\\Mu\rsic\r\n", "C:\\Mu\rsic\r\n", {"C:\\Music"}},  // stray CR dropped from the path
      {"\r\n\r\n\r\nC:\\A\r\n\r\nC:\\B", "\r\nC:\\A\r\nC:\\B\r\n", {kPlaceholder, "C:\\A", "C:\\B"}},
      {"C:\\A\n\nC:\\B\n", "C:\\A\r\nC:\\B\r\n", {"C:\\A", "C:\\B"}},
      {"\n\n", "\r\n", {kPlaceholder}},
      {"C:\\A\r\nC:\\B\n", "C:\\A\r\nC:\\B\n", {"C:\\A", "C:\\B"}},
      {"C:\\A\r\r\n\r\r\nC:\\B\r\n", "C:\\A\r\nC:\\B\r\n", {"C:\\A", "C:\\B"}},
  };
  for (const Case& c : cases) {
    writeAll("directories.txt", c.file);
    ASSERT_TRUE(hm::loadFolderList()) << c.file;
    EXPECT_EQ(readAll("directories.txt"), c.afterwards) << c.file;
    EXPECT_EQ(rows(), c.rows) << c.file;
    // Starts as the failing value, so the check passes only when readAll reports the file as
    // missing.
    bool tempLeft = true;
    readAll("dir.tmp", &tempLeft);
    EXPECT_FALSE(tempLeft) << c.file;
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderFiles, NormalFormNeverNeedsAnotherRewrite) {
  // normaliseFolderList is called here even on bytes that need no rewrite, so it also ends "A"
  // with a break, which loadFolderList leaves alone.
  for (const std::string bytes :
       {"", "\n", "\r\n\r\n", "A\n\n\nB", "\n\nA\r\n\r\n", "A\rB\r\r\n\n", "A"}) {
    const std::string once = hm::normaliseFolderList(bytes);
    EXPECT_FALSE(hm::folderListNeedsRewrite(once)) << bytes;
    EXPECT_EQ(hm::normaliseFolderList(once), once) << bytes;
    // Holds for empty input too, whose normal form is therefore at least a CRLF. With fewer than
    // two bytes the subtraction would wrap and substr would throw.
    EXPECT_EQ(once.substr(once.size() - 2), "\r\n") << bytes;
  }
}

TEST_F(FolderFiles, LongLineStaysARowThatIsCutAndMarked) {
  const std::string longLine(300, 'x');
  const std::string file = "C:\\A\r\n" + longLine + "\r\nC:\\B\r\n";
  writeAll("directories.txt", file);
  ASSERT_TRUE(hm::loadFolderList());
  // Only the row in memory is shortened. The file keeps all 300 bytes of the line.
  EXPECT_EQ(readAll("directories.txt"), file);
  ASSERT_EQ(hm::folderCount, 3);
  EXPECT_EQ(std::string(hm::folderList[1]), std::string(255, 'x'));
  EXPECT_FALSE(hm::folderRowCut[0]);
  // The mark shares its index with folderList. It is what tells this row from a path of exactly
  // 255 bytes, since both hold the same number of bytes.
  EXPECT_TRUE(hm::folderRowCut[1]);
  EXPECT_FALSE(hm::folderRowCut[2]);
  EXPECT_EQ(std::string(hm::folderList[2]), "C:\\B");

  // Exactly 255 bytes still fit whole.
  hm::readFolderRows(std::string(255, 'y') + "\r\n");
  EXPECT_EQ(std::string(hm::folderList[0]), std::string(255, 'y'));
  EXPECT_FALSE(hm::folderRowCut[0]);
  // A NUL byte would cut the path where it stands.
  hm::readFolderRows(std::string("C:\\A\0B\r\n", 8));
  // The input needs its explicit length of 8, as the NUL is its fifth byte. The row ends after
  // four bytes, and the mark records that the B was lost.
  EXPECT_EQ(std::string(hm::folderList[0]), "C:\\A");
  EXPECT_TRUE(hm::folderRowCut[0]);
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST_F(FolderFiles, ALongLineIsCutBetweenCharactersNeverInsideOne) {
  const std::string kanji = "\x8c\x9f";  // one double-byte character of code page 932
  // A row holds 255 bytes. In the second case 253 + 2 fills it exactly and only the y is lost. In
  // the last, the 254 bytes that fit end in 0x8c, which taken alone looks like a lead byte; only
  // stepping through the line from its start shows that it is a trail byte.
  struct Case {
    std::string line;
    std::string row;
  } cases[] = {
      // 254 bytes, then a character that needs two: it goes whole or not at all.
      {std::string(254, 'x') + kanji + "y", std::string(254, 'x')},
      {std::string(253, 'x') + kanji + "y", std::string(253, 'x') + kanji},
      // 128 single bytes leave room for 63 characters of two bytes, not for half of one more.
      {std::string(128, 'x') + repeated(kanji, 70), std::string(128, 'x') + repeated(kanji, 63)},
      // A trail byte that looks like a lead byte is no lead: "\x8c\x8c" counts as one character.
      {std::string(252, 'x') + "\x8c\x8c" + kanji, std::string(252, 'x') + "\x8c\x8c"},
  };
  for (const Case& c : cases) {
    hm::readFolderRows(c.line + "\r\n");
    ASSERT_EQ(hm::folderCount, 1);
    EXPECT_EQ(std::string(hm::folderList[0]), c.row) << c.line.size();
    // The lines are 257, 256, 268 and 256 bytes long, so all are marked, also where the row keeps
    // just 254 bytes.
    EXPECT_TRUE(hm::folderRowCut[0]);
  }
}

TEST_F(FolderFiles, LinesAfterTheLastRowAreNotRead) {
  std::string file;
  for (int i = 0; i < 130; ++i) file += "C:\\F" + std::to_string(i) + "\r\n";
  writeAll("directories.txt", file);
  ASSERT_TRUE(hm::loadFolderList());
  EXPECT_EQ(hm::folderCount, hm::kFolderRows);
  // Line i names folder Fi, so this shows that rows are filled from the first line on and the
  // surplus is dropped at the end.
  EXPECT_EQ(std::string(hm::folderList[127]), "C:\\F127");
  // Surplus lines stay in the file: it has no doubled break, so loading does not rewrite it.
  EXPECT_EQ(readAll("directories.txt"), file);
}

TEST_F(FolderFiles, MissingListIsReportedByTheReadPass) {
  EXPECT_FALSE(hm::loadFolderList());
  // One box only, so the normalising pass has to stay silent about a missing file.
  expectError(nullptr, t::kFolderListNotRead);
}

TEST_F(FolderFiles, UncreatableTemporaryFileLeavesTheListAsItWas) {
  const std::string file = "C:\\A\r\n\r\nC:\\B\r\n";
  writeAll("directories.txt", file);
  // A folder of that name stops the temporary file from being created. The doubled break in the
  // list matters: without it no rewrite is due and dir.tmp is not needed.
  ASSERT_EQ(mkdir("dir.tmp", 0755), 0);
  EXPECT_FALSE(hm::loadFolderList());
  expectError(nullptr, t::kTempNotCreated);
  EXPECT_EQ(readAll("directories.txt"), file);
}

// --- first start ---

TEST_F(FolderFiles, FirstStartAsksForTheFolderAndCreatesBothFiles) {
  browser.answer = "C:\\Music";
  ASSERT_TRUE(hm::ensureFolderFiles(browser));
  EXPECT_EQ(browser.calls, 1);
  EXPECT_EQ(browser.lastOwner, nullptr);
  EXPECT_EQ(browser.lastPrompt, t::kPromptFirstFolder);
  EXPECT_EQ(readAll("directories.txt"), "C:\\Music\r\n");
  // One byte per kind, each 1 for on.
  EXPECT_EQ(readAll("types.dat"), std::string(4, '\x01'));
  for (int flag : hm::extensionEnabled) EXPECT_EQ(flag, 1);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderFiles, FirstStartWithoutAUsableFolderFails) {
  // Cancelling and confirming without a usable path are separate outcomes with separate texts.
  struct Case {
    bool cancel;
    const char* text;
  } cases[] = {{true, t::kNoFolderChosen}, {false, t::kFolderNotSelectable}};
  for (const Case& c : cases) {
    ui.shown.clear();
    browser.cancel = c.cancel;
    browser.answer = "";
    EXPECT_FALSE(hm::ensureFolderFiles(browser));
    expectError(nullptr, c.text);
    // Neither file may be left behind. With a directories.txt in place, the next call would take
    // the list as set up and not ask for a folder.
    bool exists = true;
    readAll("directories.txt", &exists);
    EXPECT_FALSE(exists);
    readAll("types.dat", &exists);
    EXPECT_FALSE(exists);
  }
}

TEST_F(FolderFiles, ExistingFilesAreKeptAndTheFilterIsRead) {
  // Bytes are taken as signed values and kept as they are: 0x80 gives -128 and 5 stays 5, both on
  // because they are not 0. A fifth byte is ignored.
  struct Case {
    std::string types;
    int flags[4];
  } cases[] = {
      {std::string("\x00\x01\x80\x05", 4), {0, 1, -128, 5}},
      {std::string("\x00", 1), {0, 1, 1, 1}},  // kinds without a byte count as on
      {"", {1, 1, 1, 1}},
      {std::string("\x01\x00\x01\x00\x00", 5), {1, 0, 1, 0}},
  };
  writeAll("directories.txt", "C:\\A\r\n");
  for (const Case& c : cases) {
    writeAll("types.dat", c.types);
    ASSERT_TRUE(hm::ensureFolderFiles(browser));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(hm::extensionEnabled[k], c.flags[k]) << k;
    // A short filter is completed in memory only; reading it does not lengthen the file.
    EXPECT_EQ(readAll("types.dat"), c.types);
  }
  EXPECT_EQ(browser.calls, 0);
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
}

// --- adding and removing folders ---

TEST_F(FolderFiles, AddedFolderLeavesAnEmptyLineThatTheNextStartRemoves) {
  writeAll("directories.txt", "C:\\A\r\n");
  browser.answer = "C:\\New";
  ASSERT_TRUE(hm::addFolderLine(kWindow, browser));
  EXPECT_EQ(browser.lastOwner, kWindow);
  EXPECT_EQ(browser.lastPrompt, t::kPromptAddFolder);
  // The new path is written with a break before and after it. The one in front keeps it off a last
  // line that has no break of its own, and leaves an empty line when there is one.
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n\r\nC:\\New\r\n");
  ASSERT_TRUE(hm::loadFolderList());
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\New\r\n");
  EXPECT_EQ(rows(), (std::vector<std::string>{"C:\\A", "C:\\New"}));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderFiles, AddingWithoutAUsableFolderChangesNothing) {
  writeAll("directories.txt", "C:\\A\r\n");
  browser.cancel = true;
  EXPECT_FALSE(hm::addFolderLine(kWindow, browser));
  // Cancelling is silent, whereas an empty path below is reported, in a box without an owner
  // although the browser was given kWindow.
  EXPECT_TRUE(ui.shown.empty());
  browser.cancel = false;
  browser.answer = "";
  EXPECT_FALSE(hm::addFolderLine(kWindow, browser));
  expectError(nullptr, t::kFolderNotSelectable);
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
}

TEST_F(FolderFiles, RemovingALineKeepsEveryOtherByte) {
  // Rows count from 0 and a line goes together with its own break. Removing B from "A\r\nB"
  // therefore keeps the break after A.
  struct Case {
    std::string file;
    int row;
    std::string expected;
  } cases[] = {
      {"A\r\nB\r\nC\r\n", 0, "B\r\nC\r\n"},
      {"A\r\nB\r\nC\r\n", 1, "A\r\nC\r\n"},
      {"A\r\nB\r\nC\r\n", 2, "A\r\nB\r\n"},
      {"A\r\nB\r\nC\r\n", 3, "A\r\nB\r\nC\r\n"},  // fewer lines: unchanged
      {"A\r\nB\r\nC\r\n", 9, "A\r\nB\r\nC\r\n"},
      {"A\r\nB", 1, "A\r\n"},                     // the last line without its break
      {"\r\nA\r\n", 0, "A\r\n"},                  // the placeholder row is the empty line
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::removeFolderLineBytes(c.file, c.row), c.expected) << c.file << c.row;
}

TEST_F(FolderFiles, RemovalAsksFirstAndRewritesThroughTheTemporaryFile) {
  writeAll("directories.txt", "C:\\A\r\nC:\\B\r\nC:\\C\r\n");
  ASSERT_TRUE(hm::loadFolderList());
  // Answers are used up in order, one per box: the first call is declined and changes nothing, the
  // second is confirmed.
  ui.answers = {hm::kIdNo, hm::kIdYes};
  EXPECT_FALSE(hm::removeFolderLine(kWindow, 1));
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\B\r\nC:\\C\r\n");
  EXPECT_TRUE(hm::removeFolderLine(kWindow, 1));
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\C\r\n");
  ASSERT_EQ(ui.shown.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
    expectBox(i, kWindow, t::kRemoveQuestion, hm::texts::kCaptionConfirm,
              hm::kMbYesNo | hm::kMbIconQuestion);
  bool tempLeft = true;
  // Removal works through dirdat.tmp, not the dir.tmp that loading uses.
  readAll("dirdat.tmp", &tempLeft);
  EXPECT_FALSE(tempLeft);
  // Row numbers keep describing the file as read at set-up: a second removal of row 4 finds
  // fewer lines, leaves the file and is still a change that asks for the restart.
  ui.answers = {hm::kIdYes};
  EXPECT_TRUE(hm::removeFolderLine(kWindow, 4));
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\C\r\n");
}

TEST_F(FolderFiles, RemovalFindsTheLineOfTheChosenRowByItsText) {
  // The result is a line number from 0, or -1 when no line holds the row. A row marked as cut
  // matches only a line longer than itself: the 300-byte line is found by its first 255 bytes,
  // while a line of exactly 255 would not have been cut and gives -1.
  struct Case {
    std::string file;
    std::string row;
    bool cut;
    int line;
  } cases[] = {
      {"C:\\A\r\nC:\\B\r\nC:\\C\r\n", "C:\\C", false, 2},
      {"C:\\B\r\nC:\\C\r\n", "C:\\A", false, -1},        // already gone
      {"C:\\A\r\nC:\\A\r\n", "C:\\A", false, 0},          // the first of equal lines
      {"C:\\A\r\n\r\nC:\\B", kPlaceholder, false, 1},      // the empty-line row
      {"C:\\B", "C:\\B", false, 0},                       // the last line without its break
      {"C:\\A\r\n" + std::string(300, 'x') + "\r\n", std::string(255, 'x'), true, 1},
      {"C:\\A\r\n" + std::string(255, 'x') + "\r\n", std::string(255, 'x'), true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hm::findFolderLine(c.file, c.row.c_str(), c.cut), c.line) << c.file;
}

TEST_F(FolderFiles, RemovalsAfterEachOtherRemoveTheChosenFolders) {
  writeAll("directories.txt", "C:\\A\r\nC:\\B\r\nC:\\C\r\n");
  ASSERT_TRUE(hm::loadFolderList());  // the menu keeps these rows until the restart
  ui.answers = {hm::kIdYes, hm::kIdYes};
  EXPECT_TRUE(hm::removeFolderLine(kWindow, 0));
  EXPECT_TRUE(hm::removeFolderLine(kWindow, 1));
  EXPECT_EQ(readAll("directories.txt"), "C:\\C\r\n");
  // C is the only folder left: refused before the question, the list stays usable.
  ui.shown.clear();
  EXPECT_FALSE(hm::removeFolderLine(kWindow, 2));
  ASSERT_EQ(ui.shown.size(), 1u);
  expectBox(0, kWindow, t::kLastPathWarning, hm::texts::kCaptionWarning,
            hm::kMbOk | hm::kMbIconError);
  EXPECT_EQ(readAll("directories.txt"), "C:\\C\r\n");
  // A removed row again: no line holds it, the file stays, the restart is still offered.
  ui.shown.clear();
  ui.answers = {hm::kIdYes};
  // The file holds a single folder, yet there is no last-folder warning, because the chosen row
  // C:\A is not that folder.
  EXPECT_TRUE(hm::removeFolderLine(kWindow, 0));
  EXPECT_EQ(readAll("directories.txt"), "C:\\C\r\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, t::kRemoveQuestion);
}

TEST_F(FolderFiles, TheEmptyLineAndACutLineCanBeRemovedButNotTheLastFolder) {
  const std::string cutLine(300, 'x');
  writeAll("directories.txt", "\r\nC:\\A\r\n" + cutLine + "\r\n");
  ASSERT_TRUE(hm::loadFolderList());
  ASSERT_EQ(hm::folderCount, 3);
  // C:\A is the only line that is scanned: the empty line and the cut one do not count.
  EXPECT_FALSE(hm::removeFolderLine(kWindow, 1));
  EXPECT_EQ(ui.shown.back().text, t::kLastPathWarning);
  ui.answers = {hm::kIdYes, hm::kIdYes};
  // The row holds 255 of the line's 300 bytes, but the whole line is removed.
  EXPECT_TRUE(hm::removeFolderLine(kWindow, 2));
  EXPECT_EQ(readAll("directories.txt"), "\r\nC:\\A\r\n");
  // Allowed although one folder remains, since the row chosen is the empty line and not that
  // folder.
  EXPECT_TRUE(hm::removeFolderLine(kWindow, 0));
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
}

TEST_F(FolderFiles, TheLastPathIsNeverRemoved) {
  writeAll("directories.txt", "C:\\A\r\n");
  ASSERT_TRUE(hm::loadFolderList());
  EXPECT_FALSE(hm::removeFolderLine(kWindow, 0));
  ASSERT_EQ(ui.shown.size(), 1u);
  expectBox(0, kWindow, t::kLastPathWarning, hm::texts::kCaptionWarning,
            hm::kMbOk | hm::kMbIconError);
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
}

TEST_F(FolderFiles, FailedRemovalLeavesTheListAsItWas) {
  writeAll("directories.txt", "C:\\A\r\nC:\\B\r\n");
  ASSERT_TRUE(hm::loadFolderList());
  ASSERT_EQ(mkdir("dirdat.tmp", 0755), 0);
  ui.answers = {hm::kIdYes};
  EXPECT_FALSE(hm::removeFolderLine(kWindow, 0));
  ASSERT_EQ(ui.shown.size(), 2u);
  // Box 0 is the question, so the error is expected at index 1.
  expectBox(1, kWindow, t::kRemoveTempNotCreated, hm::texts::kCaptionError,
            hm::kMbOk | hm::kMbIconError);
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\B\r\n");

  // The block on the temporary file goes first, so that the missing list is the only cause of the
  // second failure. The rows are still in memory, which is why the question is asked before the
  // opening fails.
  ASSERT_EQ(rmdir("dirdat.tmp"), 0);
  ASSERT_EQ(std::remove("directories.txt"), 0);
  ui.shown.clear();
  ui.answers = {hm::kIdYes};
  EXPECT_FALSE(hm::removeFolderLine(kWindow, 0));
  ASSERT_EQ(ui.shown.size(), 2u);
  expectBox(1, kWindow, t::kRemoveNotOpened, hm::texts::kCaptionError,
            hm::kMbOk | hm::kMbIconError);
}

TEST_F(FolderFiles, DroppedItemsAskPerFolderAndWarnPerFile) {
  writeAll("directories.txt", "C:\\A\r\n");
  // One answer per box in the order of the items; the OK belongs to the warning about the file.
  ui.answers = {hm::kIdYes, hm::kIdOk, hm::kIdNo, hm::kIdYes};
  const std::vector<hm::DroppedItem> items = {
      {"C:\\One", true}, {"C:\\song.mp3", false}, {"C:\\Two", true}, {"C:\\Three", true}};
  EXPECT_TRUE(hm::addDroppedFolderLines(kWindow, items));
  // The drop starts with a single extra break, not one per folder. The declined folder and the
  // file leave no trace.
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n\r\nC:\\One\r\nC:\\Three\r\n");
  ASSERT_EQ(ui.shown.size(), 4u);
  const unsigned question = hm::kMbYesNo | hm::kMbIconQuestion;
  expectBox(0, nullptr, "「C:\\One」をパスに追加してもよろしいですか？", hm::texts::kCaptionConfirm,
            question);
  expectBox(1, nullptr, t::kDropFoldersOnly, hm::texts::kCaptionError,
            hm::kMbOk | hm::kMbIconWarning);
  expectBox(2, nullptr, "「C:\\Two」をパスに追加してもよろしいですか？", hm::texts::kCaptionConfirm,
            question);
  expectBox(3, nullptr, "「C:\\Three」をパスに追加してもよろしいですか？",
            hm::texts::kCaptionConfirm, question);
}

TEST_F(FolderFiles, DropOnAnUnopenableListIsReportedToTheWindow) {
  ASSERT_EQ(mkdir("directories.txt", 0755), 0);
  EXPECT_FALSE(hm::addDroppedFolderLines(kWindow, {{"C:\\One", true}}));
  // The only box is the error, so the list is opened before any question is asked. Unlike the
  // questions, it is owned by the window.
  expectError(kWindow, t::kDropNotOpened);
}

TEST_F(FolderFiles, ADropThatCannotBeWrittenSaysSoAndStillAsksForTheRestart) {
  // The list leads to a device that takes no byte: it opens, and its close fails.
  ASSERT_EQ(symlink("/dev/full", "directories.txt"), 0);
  ui.answers = {hm::kIdYes};
  // True although nothing could be stored: the confirmed folder counts as a change.
  EXPECT_TRUE(hm::addDroppedFolderLines(kWindow, {{"C:\\One", true}}));
  ASSERT_EQ(ui.shown.size(), 2u);
  expectBox(1, kWindow, t::kDropNotWritten, hm::texts::kCaptionError,
            hm::kMbOk | hm::kMbIconError);
  // The box above was compared with the constant itself, so the wording and the file name are
  // pinned here.
  EXPECT_EQ(std::string(t::kDropNotWritten), "ファイル directories.txt に書き込めません。");
}

// --- the extension filter ---

TEST_F(FolderFiles, ToggleRewritesOneByteOfTheFilter) {
  writeAll("types.dat", std::string(4, '\x01'));
  ASSERT_TRUE(hm::flipExtension(kWindow, hm::kWma));
  // A kind is also the offset of its byte: kWma is the third, and the other three must survive the
  // toggle.
  EXPECT_EQ(readAll("types.dat"), std::string("\x01\x01\x00\x01", 4));
  EXPECT_EQ(hm::extensionEnabled[hm::kWma], 0);
  ASSERT_TRUE(hm::flipExtension(kWindow, hm::kWma));
  EXPECT_EQ(readAll("types.dat"), std::string(4, '\x01'));
  EXPECT_EQ(hm::extensionEnabled[hm::kWma], 1);
  // Any value but 0 is on, so switching it means writing 0.
  writeAll("types.dat", std::string("\x01\x01\x01\x7f", 4));
  // The flag in memory is set by hand to match the file just written, as nothing has loaded it.
  hm::extensionEnabled[hm::kWav] = 0x7f;
  ASSERT_TRUE(hm::flipExtension(kWindow, hm::kWav));
  EXPECT_EQ(readAll("types.dat"), std::string("\x01\x01\x01\x00", 4));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderFiles, ToggleOnAShortFilterKeepsTheMissingKindsOn) {
  writeAll("types.dat", std::string("\x00", 1));
  int flags[4];
  // The array starts uninitialised, so parsing has to fill all four entries: one byte of 0 gives
  // 0, 1, 1, 1.
  hm::parseExtensionFilter(readAll("types.dat"), flags);
  std::copy(flags, flags + 4, hm::extensionEnabled);
  ASSERT_TRUE(hm::flipExtension(kWindow, hm::kWav));
  // The file grows from one byte to four. Writing only the byte at offset 3 would leave zeros in
  // the gap, and the second and third kinds would read as off.
  EXPECT_EQ(readAll("types.dat"), std::string("\x00\x01\x01\x00", 4));
  hm::parseExtensionFilter(readAll("types.dat"), flags);
  EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(FolderFiles, ToggleWithoutTheFilterFileChangesNothing) {
  EXPECT_FALSE(hm::flipExtension(kWindow, hm::kMp3));
  expectError(kWindow, t::kTypesNotOpened);
  // The flag may change only along with the file; otherwise memory and disk would disagree. The
  // toggle does not create a missing filter either.
  EXPECT_EQ(hm::extensionEnabled[hm::kMp3], 1);
  bool exists = true;
  readAll("types.dat", &exists);
  EXPECT_FALSE(exists);
}

}  // namespace
