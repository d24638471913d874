// The program folder: every data file lives there and is opened by a relative name.
#pragma once

#include <string>

namespace hm {

constexpr std::size_t kProgramDirLimit = 512;

// The current directory when set-up started.
extern std::string programDir;

// Records the current directory as programDir.
void recordProgramDir();
// Makes programDir the current directory again; track starts change it.
bool makeProgramDirCurrent();

}  // namespace hm
