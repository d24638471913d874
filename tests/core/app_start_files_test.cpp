// A start after a kill: the folder lists' change is finished or not begun, never half done, and
// the temporary files that killed rewrites left are gone.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/start_files.h"
#include "base/file_util.h"
#include "catalogue/folder_list.h"
#include "dialogs/folder_set.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
using testsupport::readAll;
using testsupport::writeAll;

bool present(const char* name) { return access(name, F_OK) == 0; }

// Both lists as the next start and the next folder manager see them.
hm::FolderSet listsOnDisk() {
  hm::FolderSet lists;
  hm::parseFolderList(readAll("directories.txt"), lists.enabled);
  hm::parseFolderList(readAll("disabledir.txt"), lists.disabled);
  return lists;
}

// The folder manager's OK moves C:\B from the enabled list to the disabled one. A kill after any
// step of it, or halfway through writing a temporary file, is followed by a start: that start
// sees either the old lists or the new ones, so every folder is in exactly one of them.
TEST(StartAfterAKill, SeesTheFolderListsBeforeOrAfterTheirChangeNeverBetween) {
  const hm::FolderSet before{{"C:\\A", "C:\\B"}, {"C:\\Old"}};
  const hm::FolderSet after{{"C:\\A"}, {"C:\\Old", "C:\\B"}};
  const std::vector<hm::ReplacedFile> change = hm::folderListsChange(
      hm::encodeFolderList(after.enabled), hm::encodeFolderList(after.disabled));
  const std::vector<hm::ReplacementStep> steps = hm::stepsOfReplacement(change.size());
  int sawBefore = 0, sawAfter = 0;
  for (std::size_t done = 0; done <= steps.size(); ++done) {
    for (bool halfWrite : {false, true}) {
      if (halfWrite && (done == steps.size() ||
                        steps[done].kind != hm::ReplacementStep::Kind::kWriteTemp))
        continue;
      SCOPED_TRACE("steps done " + std::to_string(done) + (halfWrite ? ", next half" : ""));
      testsupport::TempCurrentDir temp;
      writeAll("directories.txt", hm::encodeFolderList(before.enabled));
      writeAll("disabledir.txt", hm::encodeFolderList(before.disabled));
      for (std::size_t i = 0; i < done; ++i)
        ASSERT_TRUE(hm::runReplacementStep(hm::kFolderListsMark, change, steps[i]));
      if (halfWrite) {
        const hm::ReplacedFile& file = change[steps[done].file];
        writeAll(file.temp, file.bytes.substr(0, file.bytes.size() / 2));
      }

      hm::tidyProgramFolder();

      const hm::FolderSet seen = listsOnDisk();
      const bool isBefore = seen.enabled == before.enabled && seen.disabled == before.disabled;
      const bool isAfter = seen.enabled == after.enabled && seen.disabled == after.disabled;
      EXPECT_TRUE(isBefore || isAfter);
      sawBefore += isBefore;
      sawAfter += isAfter;
      for (const char* name : {"directories.tmp", "disabledir.tmp", "dirpair.rdy"})
        EXPECT_FALSE(present(name)) << name;
    }
  }
  // The kills before the mark keep the old lists; those after it give the new ones.
  EXPECT_GT(sawBefore, 0);
  EXPECT_GT(sawAfter, 0);
}

TEST(StartAfterAKill, RemovesTheProgramsLeftoverTemporaryFilesOnly) {
  testsupport::TempCurrentDir temp;
  const Lines leftovers = {"preference.tmp", "skin.tmp", "volume.tmp", "dir.tmp",
                           "dirdat.tmp",     "directories.tmp", "disabledir.tmp"};
  for (const std::string& name : leftovers) writeAll(name, "half");
  writeAll("directories.txt", "C:\\A\r\n");
  writeAll("volume.dat", "C:\\A\\x.mp3,80\n");
  writeAll("other.tmp", "not ours");
  hm::tidyProgramFolder();
  for (const std::string& name : leftovers) EXPECT_FALSE(present(name.c_str())) << name;
  // Without a mark the temporary lists are unfinished writes: the files stay as they were.
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
  EXPECT_EQ(readAll("volume.dat"), "C:\\A\\x.mp3,80\n");
  EXPECT_EQ(readAll("other.tmp"), "not ours");
}

TEST(StartAfterAKill, KeepsAMarkedChangeItCannotFinishAndAFolderOfATemporaryName) {
  testsupport::TempCurrentDir temp;
  writeAll("directories.txt", "C:\\A\r\nC:\\B\r\n");
  ASSERT_EQ(mkdir("disabledir.txt", 0700), 0);  // something holds the file's place
  writeAll("directories.tmp", "C:\\A\r\n");
  writeAll("disabledir.tmp", "C:\\B\r\n");
  writeAll("dirpair.rdy", "");
  ASSERT_EQ(mkdir("skin.tmp", 0700), 0);
  hm::tidyProgramFolder();
  // The change stays marked with its temporary file for a start that can finish it.
  EXPECT_TRUE(present("dirpair.rdy"));
  EXPECT_TRUE(present("disabledir.tmp"));
  EXPECT_TRUE(present("skin.tmp"));

  ASSERT_EQ(rmdir("disabledir.txt"), 0);
  hm::tidyProgramFolder();
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
  EXPECT_EQ(readAll("disabledir.txt"), "C:\\B\r\n");
  EXPECT_FALSE(present("dirpair.rdy"));
  EXPECT_FALSE(present("disabledir.tmp"));
}

// A mark that is there although it cannot be read. As root no access bits stop a read; a
// socket cannot be opened for reading by anyone.
bool makeUnreadableMark(bool socketFile) {
  const char* mark = hm::kFolderListsMark;
  if (!socketFile) {
    writeAll(mark, "");
    return chmod(mark, 0) == 0;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", mark);
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound && !hm::fileExists(mark);
}

TEST(StartAfterAKill, AMarkThatCannotBeReadStillMarksTheChange) {
  struct Case {
    bool socketFile;
    bool targetHeld;  // a folder holds disabledir.txt's place: its rename fails
  } cases[] = {{false, false}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.socketFile ? "socket" : "no read access") +
                 (c.targetHeld ? ", rename fails" : ""));
    testsupport::TempCurrentDir temp;
    writeAll("directories.txt", "C:\\A\r\nC:\\B\r\n");
    if (c.targetHeld)
      ASSERT_EQ(mkdir("disabledir.txt", 0700), 0);
    else
      writeAll("disabledir.txt", "");
    writeAll("directories.tmp", "C:\\A\r\n");
    writeAll("disabledir.tmp", "C:\\B\r\n");
    ASSERT_TRUE(makeUnreadableMark(c.socketFile));

    hm::tidyProgramFolder();

    // Renamed up to the failure: directories.txt is already the new one either way.
    EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
    if (c.targetHeld) {
      // Left, with what is still to rename, for a start that can finish it.
      EXPECT_TRUE(present("dirpair.rdy"));
      EXPECT_EQ(readAll("disabledir.tmp"), "C:\\B\r\n");
      ASSERT_EQ(rmdir("disabledir.txt"), 0);
      hm::tidyProgramFolder();
    }
    EXPECT_EQ(readAll("disabledir.txt"), "C:\\B\r\n");
    for (const char* name : {"directories.tmp", "disabledir.tmp", "dirpair.rdy"})
      EXPECT_FALSE(present(name)) << name;
  }
}

TEST(FolderListsChange, AFailureBeforeTheMarkChangesNeitherFile) {
  testsupport::TempCurrentDir temp;
  writeAll("directories.txt", "C:\\A\r\nC:\\B\r\n");
  writeAll("disabledir.txt", "");
  // The second temporary file cannot be made: the first is dropped again, nothing is marked.
  ASSERT_EQ(mkdir("disabledir.tmp", 0700), 0);
  EXPECT_EQ(hm::replaceFolderListFiles("C:\\A\r\n", "C:\\B\r\n"),
            hm::FolderListsWrite::kDisabledFailed);
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\B\r\n");
  EXPECT_EQ(readAll("disabledir.txt"), "");
  EXPECT_FALSE(present("directories.tmp"));
  EXPECT_FALSE(present("dirpair.rdy"));
  ASSERT_EQ(rmdir("disabledir.tmp"), 0);

  // A mark that an earlier change could not remove must not cover this change's writes.
  ASSERT_EQ(mkdir("dirpair.rdy", 0700), 0);
  EXPECT_EQ(hm::replaceFolderListFiles("C:\\A\r\n", "C:\\B\r\n"),
            hm::FolderListsWrite::kEnabledFailed);
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\nC:\\B\r\n");
  ASSERT_EQ(rmdir("dirpair.rdy"), 0);
  EXPECT_EQ(hm::replaceFolderListFiles("C:\\A\r\n", "C:\\B\r\n"),
            hm::FolderListsWrite::kWritten);
  EXPECT_EQ(readAll("directories.txt"), "C:\\A\r\n");
  EXPECT_EQ(readAll("disabledir.txt"), "C:\\B\r\n");
  for (const char* name : {"directories.tmp", "disabledir.tmp", "dirpair.rdy"})
    EXPECT_FALSE(present(name)) << name;
}

}  // namespace
