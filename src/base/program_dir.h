// The program folder: every data file lives there and is opened by a relative name.
#pragma once

#include <string>

namespace hm {

constexpr std::size_t kProgramDirLimit = 512;

// The current directory when set-up started.
extern std::string programDir;
// The same folder in UTF-16 as the system names it, and whether programDir names it too. For a
// folder outside CP932 without short names programDir holds '?' (or was cut at its 511 bytes):
// the paths shown in the file dialogs and the Run value are then built from programDirWide.
extern std::u16string programDirWide;
extern bool programDirNamed;

// Records the current directory as programDir.
void recordProgramDir();
// Makes programDir the current directory again; track starts change it.
bool makeProgramDirCurrent();

}  // namespace hm
