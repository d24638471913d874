// Where the process looks for DLLs.
#pragma once

namespace hm {

// Limits the search for DLLs to System32 for the rest of the run. The program folder is one
// the user writes to (skins, pictures, settings, often a download folder): a DLL placed there
// under a system DLL's name must never be loaded. Called first thing in the entry point,
// before any delay-loaded DLL (everything but the known DLLs) is touched.
void limitDllSearchToSystem();

}  // namespace hm
