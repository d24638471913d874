#include "base/program_dir.h"

#include "base/ports.h"
#include "base/text932.h"

namespace hm {

std::string programDir;
std::u16string programDirWide;
bool programDirNamed = true;

void recordProgramDir() {
  programDir = ports().directory->currentDirectory();
  programDirWide = ports().directory->currentDirectoryWide(&programDirNamed);
  if (programDir.size() >= kProgramDirLimit) {
    // Cut at a character: half of a double-byte one would join the next byte written after it.
    std::size_t end = 0;
    for (const char* p = programDir.c_str(); *p;) {
      const char* next = nextChar932(p);
      if (std::size_t(next - programDir.c_str()) > kProgramDirLimit - 1) break;
      end = std::size_t(next - programDir.c_str());
      p = next;
    }
    programDir.resize(end);
    programDirNamed = false;
  }
}

bool makeProgramDirCurrent() { return ports().directory->setCurrentDirectory(programDir); }

}  // namespace hm
