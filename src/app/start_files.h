// What a start does first with the program folder: it finishes a change that a kill cut short
// and removes the temporary files that killed rewrites left.
#pragma once

namespace hm {

// In the current directory (the program folder), before any data file is read. Only the first
// copy may call it: a second copy would take the files of rewrites that the first one runs.
void tidyProgramFolder();

}  // namespace hm
