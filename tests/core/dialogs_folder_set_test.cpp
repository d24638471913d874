// The folder manager's files: the folder-set codec, the two list files, and the writes and reads
// of the dialog's handlers with their messages.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "base/program_dir.h"
#include "base/texts.h"
#include "catalogue/folder_list.h"
#include "dialogs/folder_set.h"
#include "dialogs/texts.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace {

namespace t = hm::texts::folders;
using testsupport::readAll;
using testsupport::writeAll;
using Lines = std::vector<std::string>;

// An arbitrary non-null handle. The tests only compare it with the owner recorded for each
// message, so its value stands for no real window.
hm::WindowHandle const kDialog = reinterpret_cast<hm::WindowHandle>(0x111);

// --- the folder-set codec ---

TEST(FolderSetCodec, ReadsTheTwoListsOfAFile) {
  // One row is a file's raw bytes and the two lists they must give. The first empty line ends the
  // enabled list, and the entries after it are disabled.
  struct Case {
    std::string file;
    Lines enabled;
    Lines disabled;
  } cases[] = {
      {"C:\\Music\r\nD:\\Songs\r\n\r\nE:\\Old\r\n", {"C:\\Music", "D:\\Songs"}, {"E:\\Old"}},
      {"C:\\A\r\n", {"C:\\A"}, {}},                                // no empty line
      {"\r\nC:\\A\r\nC:\\B\r\n", {}, {"C:\\A", "C:\\B"}},          // a leading CR LF
      {"C:\\A\r\n\r\nC:\\Z", {"C:\\A"}, {}},                       // last line without line end
      {"C:\\A\r\n\r\n\r\nC:\\B\r\n\r\n", {"C:\\A"}, {"C:\\B"}},    // later empty lines do nothing
      {"C:\\A\n\nC:\\B\n", {"C:\\A"}, {"C:\\B"}},                  // bare line feeds
      {"C:\\A\r\r\n\r\n\r\r\n", {"C:\\A\r"}, {"\r"}},              // a lone CR is a byte
      {"", {}, {}},
      {"\r\n", {}, {}},
  };
  for (const Case& c : cases) {
    // Both lists start with an entry, so a parse that appended instead of replacing would show
    // "old" in the result. That also holds for the empty file, which must succeed and clear both
    // lists.
    hm::FolderSet set{{"old"}, {"old"}};
    ASSERT_TRUE(hm::parseFolderSet(c.file, set)) << c.file;
    EXPECT_EQ(set.enabled, c.enabled) << c.file;
    EXPECT_EQ(set.disabled, c.disabled) << c.file;
  }
}

// The empty line is written even when a list is empty, because its place tells the lists apart:
// {C:\A} enabled gives "C:\A\r\n\r\n", while {C:\A} disabled gives "\r\nC:\A\r\n". Two empty lists
// still give one "\r\n".
TEST(FolderSetCodec, WritesBothListsAroundOneEmptyLineAndReadsThemBack) {
  struct Case {
    hm::FolderSet set;
    std::string file;
  } cases[] = {
      {{{"C:\\A", "C:\\B"}, {"C:\\C"}}, "C:\\A\r\nC:\\B\r\n\r\nC:\\C\r\n"},
      {{{"C:\\A"}, {}}, "C:\\A\r\n\r\n"},
      {{{}, {"C:\\A"}}, "\r\nC:\\A\r\n"},
      {{{}, {}}, "\r\n"},
      {{{"C:\\A\r", "\x83\x5c\x83\x93\x83\x4f"}, {"D:\\\x8f\x5c"}},
       "C:\\A\r\r\n\x83\x5c\x83\x93\x83\x4f\r\n\r\nD:\\\x8f\x5c\r\n"},
  };
  for (const Case& c : cases) {
    // The last row holds a CR inside an entry and two-byte characters whose second byte is 0x5C,
    // the code of a backslash. Both must pass through unchanged, so the codec may not strip,
    // escape or convert any byte of an entry.
    EXPECT_EQ(hm::encodeFolderSet(c.set), c.file);
    hm::FolderSet back;
    ASSERT_TRUE(hm::parseFolderSet(c.file, back));
    EXPECT_EQ(back.enabled, c.set.enabled) << c.file;
    EXPECT_EQ(back.disabled, c.set.disabled) << c.file;
  }
}

TEST(FolderSetCodec, ALineTooLongForAnEntryRefusesTheWholeSet) {
  // These two lengths sit on either side of the limit: 255 bytes is the longest line that becomes
  // an entry, 256 the shortest that is refused.
  const std::string fits(255, 'a');
  const std::string tooLong(256, 'a');
  hm::FolderSet set;
  ASSERT_TRUE(hm::parseFolderSet(fits + "\r\n\r\n" + fits + "\r\n", set));
  EXPECT_EQ(set.enabled, Lines{fits});
  EXPECT_EQ(set.disabled, Lines{fits});

  // The bad line stands once among the enabled entries, once among the disabled ones, and once is
  // bad for a NUL byte rather than its length. The third file needs its explicit length of 13:
  // built from the literal alone, the string would end at the NUL, leaving "C:\" as an
  // unterminated last line, which is dropped, and the parse would succeed.
  for (const std::string& file :
       {"C:\\A\r\n" + tooLong + "\r\n\r\nC:\\B\r\n", "C:\\A\r\n\r\n" + tooLong + "\r\n",
        std::string("C:\\A\r\nC:\\\0B\r\n", 13)}) {
    // Each file has a valid C:\A before its bad line, so the parser may not store entries in the
    // caller's set until the whole file has been accepted.
    hm::FolderSet kept{{"C:\\Kept"}, {"C:\\Off"}};
    EXPECT_FALSE(hm::parseFolderSet(file, kept));
    EXPECT_EQ(kept.enabled, Lines{"C:\\Kept"});
    EXPECT_EQ(kept.disabled, Lines{"C:\\Off"});
  }
  // The dropped last line is never an entry, so its length does not matter.
  ASSERT_TRUE(hm::parseFolderSet("C:\\A\r\n" + tooLong, set));
  EXPECT_EQ(set.enabled, Lines{"C:\\A"});
}

// The list files follow looser rules than a folder set: empty lines separate nothing, a last line
// without a line end still counts, and an overlong line is skipped while its neighbours are kept.
TEST(FolderListCodec, EveryNonEmptyLineIsAnEntry) {
  struct Case {
    std::string file;
    Lines entries;
    // What parseFolderList returns: the number of lines left out, not the number of entries read.
    int refused;
  } cases[] = {
      {"C:\\A\r\nC:\\B\r\n", {"C:\\A", "C:\\B"}, 0},
      {"\r\nC:\\A\r\n", {"C:\\A"}, 0},  // the leading empty line the folder commands leave
      {"C:\\A\r\n\r\nC:\\B", {"C:\\A", "C:\\B"}, 0},
      {"C:\\A", {"C:\\A"}, 0},
      {"", {}, 0},
      {"C:\\A\r\n" + std::string(256, 'x') + "\r\nC:\\B\r\n", {"C:\\A", "C:\\B"}, 1},
      {std::string(300, 'x'), {}, 1},
  };
  for (const Case& c : cases) {
    Lines entries;
    EXPECT_EQ(hm::parseFolderList(c.file, entries), c.refused) << c.file;
    EXPECT_EQ(entries, c.entries) << c.file;
  }
  EXPECT_EQ(hm::encodeFolderList({"C:\\A", "C:\\B"}), "C:\\A\r\nC:\\B\r\n");
  // No entries give no bytes at all, unlike encodeFolderSet, which still writes its separating
  // empty line.
  EXPECT_EQ(hm::encodeFolderList({}), "");
}

// The match covers the dot and only the end of the name: C:\aqrv ends in the letters but still
// gets .qrv, and C:\a.qrv.txt gets a second one. An extension already there keeps the case it was
// typed in.
TEST(FolderSetName, TheExtensionIsAddedUnlessPresentInAnyCase) {
  struct Case {
    const char* typed;
    const char* saved;
  } cases[] = {
      {"C:\\mine", "C:\\mine.qrv"},     {"C:\\MINE.QRV", "C:\\MINE.QRV"},
      {"C:\\a.Qrv", "C:\\a.Qrv"},       {"C:\\a.qrv.txt", "C:\\a.qrv.txt.qrv"},
      {"C:\\qrv", "C:\\qrv.qrv"},       {"C:\\aqrv", "C:\\aqrv.qrv"},
  };
  for (const Case& c : cases) EXPECT_EQ(hm::withFolderSetExtension(c.typed), c.saved);
}

TEST(SelectionPoll, TheEditBoxFollowsTheSelection) {
  struct Case {
    // Indexes of the selected entry and of the one in the edit box, with -1 for none.
    int selection, shown;
    hm::ShownEntry action;
    int shownAfter;
  } cases[] = {
      {-1, -1, hm::ShownEntry::kKeep, -1}, {-1, 2, hm::ShownEntry::kClear, -1},
      {0, -1, hm::ShownEntry::kShow, 0},   {3, 3, hm::ShownEntry::kKeep, 3},
      {1, 3, hm::ShownEntry::kShow, 1},
  };
  for (const Case& c : cases) {
    // followSelection updates its second argument, so the row is copied. With selection 1 and
    // shown 3 it answers kShow and sets shown to 1, so that the next poll with the same selection
    // finds both equal and answers kKeep.
    int shown = c.shown;
    EXPECT_EQ(hm::followSelection(c.selection, shown), c.action) << c.selection << " " << c.shown;
    EXPECT_EQ(shown, c.shownAfter);
  }
}

// --- the files of the dialog's handlers ---

class FolderManagerFiles : public testing::Test {
 protected:
  // The handlers reach messages, the current directory and the program folder through globals, so
  // these are pointed at the fixture's fakes and temporary folder, after the old values have been
  // kept.
  void SetUp() override {
    saved_ = hm::ports();
    savedDir_ = hm::programDir;
    hm::ports().ui = &ui;
    hm::ports().directory = &directory;
    hm::programDir = temp.path();
  }
  // The ports hold pointers to members of this fixture. Without this they would dangle once the
  // test object is destroyed.
  void TearDown() override {
    hm::ports() = saved_;
    hm::programDir = savedDir_;
  }
  // Exactly one message must have been shown since ui.shown was last empty, so a test that checks
  // a second failure clears the list first. The ASSERT leaves only this helper, before shown[0] is
  // read from an empty list; the calling test goes on.
  void expectError(const std::string& text) {
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].owner, kDialog);
    EXPECT_EQ(ui.shown[0].text, text);
    EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionError);
    EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconError);
  }
  // Relative to the current folder, and true for a folder as well as for a file.
  bool made(const char* name) { return access(name, F_OK) == 0; }
  // The names in the current folder, sorted.
  static Lines filesHere() {
    Lines names;
    DIR* dir = opendir(".");
    // A folder that cannot be opened gives an empty list, since readdir is never called on a null
    // pointer.
    while (dirent* entry = dir ? readdir(dir) : nullptr)
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
        names.push_back(entry->d_name);
    if (dir) closedir(dir);
    // readdir promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every file this process writes stops at `bytes` while it is in scope, as on a full disk.
  struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
      getrlimit(RLIMIT_FSIZE, &saved);
      // The default action of SIGXFSZ ends the process, so it must be ignored before the limit is
      // lowered.
      signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
      rlimit limit = saved;
      // Only the soft limit changes. The hard limit stays, so the destructor may raise the soft
      // one again without privileges.
      limit.rlim_cur = bytes;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
      // The limit goes back before the signal's default action, so no write can meet the low limit
      // while the signal would still end the process.
      setrlimit(RLIMIT_FSIZE, &saved);
      signal(SIGXFSZ, SIG_DFL);
    }
    rlimit saved;
  };

  testsupport::TempCurrentDir temp;
  fakes::ScriptedUi ui;
  fakes::RememberedDirectory directory;

 private:
  hm::Ports saved_;
  std::string savedDir_;
};

TEST_F(FolderManagerFiles, OpeningReadsBothFilesFromTheProgramFolder) {
  writeAll("directories.txt", "\r\nC:\\A\r\nC:\\B\r\n");
  writeAll("disabledir.txt", "C:\\C\r\n");
  hm::FolderSet lists;
  hm::readFolderManagerLists(kDialog, lists);
  EXPECT_EQ(lists.enabled, (Lines{"C:\\A", "C:\\B"}));
  EXPECT_EQ(lists.disabled, Lines{"C:\\C"});
  // One entry means one change of directory serves both files.
  EXPECT_EQ(directory.changes, Lines{temp.path()});
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManagerFiles, MissingFilesGiveEmptyListsWithoutAMessage) {
  // Both lists start filled: a missing file has to clear its list, not leave it alone.
  hm::FolderSet lists{{"x"}, {"y"}};
  hm::readFolderManagerLists(kDialog, lists);
  EXPECT_TRUE(lists.enabled.empty());
  EXPECT_TRUE(lists.disabled.empty());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManagerFiles, LinesTooLongForAnEntryAreLeftOutAndNamedInOneWarning) {
  // 音 is two bytes in CP932: its line shows eighteen of them after C:\\, never half of one.
  std::string japanese;
  // 200 characters of two bytes each make 400 bytes, well over the limit of 255.
  for (int i = 0; i < 200; ++i) japanese += "\x89\xb9";
  writeAll("directories.txt",
           "C:\\A\r\n\r\n" + std::string(256, 'x') + "\r\nC:\\N" + std::string(1, '\0') + "ul\r\n");
  writeAll("disabledir.txt", "C:\\" + japanese + "\r\nC:\\C\r\n");
  hm::FolderSet lists;
  hm::readFolderManagerLists(kDialog, lists);
  EXPECT_EQ(lists.enabled, Lines{"C:\\A"});
  EXPECT_EQ(lists.disabled, Lines{"C:\\C"});
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].owner, kDialog);
  EXPECT_EQ(ui.shown[0].text,
            "次の行はフォルダの一覧に表示できません（255バイトを超える行、またはNUL文字を含む行）。\n"
            "OKを押すと、これらの行はファイルから削除されます。\n"
            "\ndirectories.txt 3行目: " + std::string(40, 'x') + "…"
            "\ndirectories.txt 4行目: C:\\Nul…"
            "\ndisabledir.txt 1行目: C:\\" + japanese.substr(0, 36) + "…");
  EXPECT_EQ(ui.shown[0].caption, hm::texts::kCaptionWarning);
  EXPECT_EQ(ui.shown[0].style, hm::kMbOk | hm::kMbIconWarning);

  // Ten lines are named, the others counted.
  ui.shown.clear();
  std::string many;
  for (int i = 0; i < 12; ++i) many += std::string(300, char('a' + i)) + "\r\n";
  writeAll("directories.txt", many);
  // Its overlong line would otherwise add to the warning and change the count.
  ASSERT_EQ(std::remove("disabledir.txt"), 0);
  hm::readFolderManagerLists(kDialog, lists);
  EXPECT_TRUE(lists.enabled.empty());
  ASSERT_EQ(ui.shown.size(), 1u);
  const std::string& text = ui.shown[0].text;
  EXPECT_NE(text.find("directories.txt 10行目: " + std::string(40, 'j') + "…\nほか 2 行"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("11行目"), std::string::npos) << text;
}

TEST_F(FolderManagerFiles, OkWritesBothFilesWholeWithCrLfLines) {
  writeAll("directories.txt", "\r\nC:\\Old\r\n");
  ASSERT_TRUE(hm::writeFolderManagerLists(kDialog, {{"C:\\A", "C:\\B"}, {"C:\\C"}}));
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\B\r\n");
  EXPECT_EQ(readAll("disabledir.txt"), "C:\\C\r\n");
  EXPECT_EQ(directory.changes, Lines{temp.path()});
  EXPECT_FALSE(made("directories.tmp"));
  EXPECT_FALSE(made("disabledir.tmp"));
  // Every folder disabled: an empty directories.txt.
  ASSERT_TRUE(hm::writeFolderManagerLists(kDialog, {{}, {"C:\\A", "C:\\B", "C:\\C"}}));
  // Asked for separately, so that the file is known to be there and empty, not missing.
  bool exists = false;
  EXPECT_EQ(readAll("directories.txt", &exists), "");
  EXPECT_TRUE(exists);
  EXPECT_EQ(readAll("disabledir.txt"), "C:\\A\r\nC:\\B\r\nC:\\C\r\n");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManagerFiles, AFileThatCannotBeReplacedIsReportedAndLeftAsItWas) {
  // A folder in a file's place cannot be replaced by the written temporary file.
  writeAll("disabledir.txt", "C:\\Off\r\n");
  ASSERT_EQ(mkdir("directories.txt", 0700), 0);
  EXPECT_FALSE(hm::writeFolderManagerLists(kDialog, {{"C:\\A"}, {"C:\\C"}}));
  expectError(t::kDirectoriesNotWritten);
  // directories.txt comes first, and its failure stops the change before the other list is
  // touched.
  EXPECT_EQ(readAll("disabledir.txt"), "C:\\Off\r\n");
  EXPECT_FALSE(made("directories.tmp"));
  rmdir("directories.txt");

  ui.shown.clear();
  writeAll("directories.txt", "C:\\Old\r\n");
  ASSERT_EQ(unlink("disabledir.txt"), 0);
  ASSERT_EQ(mkdir("disabledir.txt", 0700), 0);
  EXPECT_FALSE(hm::writeFolderManagerLists(kDialog, {{"C:\\A"}, {"C:\\C"}}));
  expectError(t::kDisabledNotWritten);
  // directories.txt was renamed first; the change stays marked with the rest of it, so that the
  // next start (once nothing blocks the file) sees both lists changed.
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
  // The marker outlives the failed call, and the attempt below that is still blocked keeps it too.
  // finishFolderListsChange is given no lists, so the C:\C it finally puts in place must come from
  // what the first call left on disk.
  EXPECT_TRUE(made("dirpair.rdy"));
  EXPECT_FALSE(hm::finishFolderListsChange());
  ASSERT_EQ(rmdir("disabledir.txt"), 0);
  EXPECT_TRUE(hm::finishFolderListsChange());
  EXPECT_EQ(readAll("disabledir.txt"), "C:\\C\r\n");
  EXPECT_FALSE(made("disabledir.tmp"));
  EXPECT_FALSE(made("dirpair.rdy"));
}

TEST_F(FolderManagerFiles, AShortWriteOnAFullDiskLeavesTheFileAsItWas) {
  // The temporary file leads to a device that takes no byte.
  writeAll("directories.txt", "C:\\Old\r\n");
  // /dev/full opens normally and fails each write with ENOSPC. The link can be laid in advance
  // because this temporary file has a fixed name.
  ASSERT_EQ(symlink("/dev/full", "directories.tmp"), 0);
  EXPECT_FALSE(hm::writeFolderManagerLists(kDialog, {{"C:\\A"}, {}}));
  expectError(t::kDirectoriesNotWritten);
  EXPECT_EQ(readAll("directories.txt"), "C:\\Old\r\n");
  EXPECT_FALSE(made("disabledir.txt"));

  ui.shown.clear();
  writeAll("mine.qrv", "C:\\Set\r\n\r\n");
  // Compared with a snapshot, so whatever the first half of the test left in the folder does not
  // matter.
  const Lines before = filesHere();
  {
    // The set's temporary file has a name of its own: a limit on the size of every file the
    // process writes stands in for the full disk.
    FileSizeLimit full(4);
    // The set encodes to "C:\A\r\n\r\n", 8 bytes, so the limit of 4 stops it half-way. The inner
    // scope lifts the limit before anything else is written.
    EXPECT_FALSE(hm::saveFolderSet(kDialog, temp.path() + "/mine.qrv", {{"C:\\A"}, {}}));
  }
  expectError(t::kFileNotOpened);
  EXPECT_EQ(readAll("mine.qrv"), "C:\\Set\r\n\r\n");
  EXPECT_EQ(filesHere(), before) << "the temporary file is removed";
}

TEST_F(FolderManagerFiles, AFolderSetNeverTakesAFileBesideIt) {
  // A file of the user's that a temporary name made from the set's own would have taken.
  writeAll("mine.qrv.tmp", "the user's own");
  writeAll("mine.qrv", "C:\\Set\r\n\r\n");
  ASSERT_TRUE(hm::saveFolderSet(kDialog, temp.path() + "/mine.qrv", {{"C:\\A"}, {"C:\\B"}}));
  EXPECT_EQ(readAll("mine.qrv"), "C:\\A\r\n\r\nC:\\B\r\n");
  EXPECT_EQ(readAll("mine.qrv.tmp"), "the user's own");
  // The full listing also catches a leftover temporary file whose name the test cannot know.
  EXPECT_EQ(filesHere(), (Lines{"mine.qrv", "mine.qrv.tmp"})) << "nothing else is left";
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FolderManagerFiles, AFolderSetIsSavedAndLoadedBack) {
  const std::string path = temp.path() + "/mine.qrv";
  const hm::FolderSet set{{"C:\\A", "C:\\B"}, {"C:\\C"}};
  ASSERT_TRUE(hm::saveFolderSet(kDialog, path, set));
  EXPECT_EQ(readAll(path), "C:\\A\r\nC:\\B\r\n\r\nC:\\C\r\n");
  EXPECT_FALSE(made("mine.qrv.tmp"));
  hm::FolderSet back;
  ASSERT_TRUE(hm::loadFolderSet(kDialog, path, back));
  EXPECT_EQ(back.enabled, set.enabled);
  EXPECT_EQ(back.disabled, set.disabled);
  EXPECT_TRUE(ui.shown.empty());
  // Neither list file is touched.
  EXPECT_FALSE(made("directories.txt"));
  EXPECT_FALSE(made("disabledir.txt"));
}

TEST_F(FolderManagerFiles, AFolderSetThatCannotBeReadLeavesTheListsAsTheyWere) {
  // The bad line is in the disabled part, after a valid enabled list, so a loader that stored the
  // lists one by one would be caught.
  writeAll("long.qrv", "C:\\A\r\n\r\n" + std::string(256, 'x') + "\r\n");
  // A missing file and one that is found but refused end alike: the same message, and the caller's
  // lists unchanged.
  for (const std::string name : {"missing.qrv", "long.qrv"}) {
    ui.shown.clear();
    hm::FolderSet lists{{"C:\\Kept"}, {"C:\\Off"}};
    EXPECT_FALSE(hm::loadFolderSet(kDialog, temp.path() + "/" + name, lists));
    expectError(t::kFileNotOpened);
    EXPECT_EQ(lists.enabled, Lines{"C:\\Kept"});
    EXPECT_EQ(lists.disabled, Lines{"C:\\Off"});
  }
  ui.shown.clear();
  // The parent folder does not exist, so nothing can be created there. Saving reports this with
  // the same text as loading.
  EXPECT_FALSE(hm::saveFolderSet(kDialog, temp.path() + "/no/such/folder.qrv", {{"C:\\A"}, {}}));
  expectError(t::kFileNotOpened);
}

}  // namespace
