#include <gtest/gtest.h>

#include <string>

#include "base/ports.h"
#include "base/program_dir.h"
#include "support/fakes.h"

namespace {

// A folder path longer than programDir's 511 bytes is cut before a double-byte character that
// does not fit whole, and no longer counts as naming the folder.
TEST(ProgramDir, ALongFolderIsCutAtACharacter) {
  const std::string kanji = "\x93\xfa";  // 日 in CP932
  struct Case {
    std::string path;
    std::size_t kept;
    bool named;
  } cases[] = {
      {"C:\\" + std::string(508, 'a'), 511, true},
      {"C:\\" + std::string(507, 'a') + kanji + "b", 510, false},
      {"C:\\" + std::string(506, 'a') + kanji + "bc", 511, false},
  };
  fakes::RememberedDirectory directory;
  hm::DirectoryPort* previous = hm::ports().directory;
  hm::ports().directory = &directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.size());
    directory.current = c.path;
    hm::recordProgramDir();
    EXPECT_EQ(hm::programDir, c.path.substr(0, c.kept));
    EXPECT_EQ(hm::programDirNamed, c.named);
  }
  hm::ports().directory = previous;
  hm::programDirNamed = true;
}

}  // namespace
