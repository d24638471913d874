/*
 * Remembers the directory current at set-up, cut to 511 bytes, and returns to it through the
 * directory port, which must already be set.
 */
#include "base/program_dir.h"

#include "base/ports.h"

namespace hm {

std::string programDir;

void recordProgramDir() {
  programDir = ports().directory->currentDirectory();
  if (programDir.size() >= kProgramDirLimit) programDir.resize(kProgramDirLimit - 1);
}

bool makeProgramDirCurrent() { return ports().directory->setCurrentDirectory(programDir); }

}  // namespace hm
