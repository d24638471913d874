// The catalogue scan: the search folders listed recursively into trackTable.
#pragma once

#include <cstddef>

#include "base/ports.h"
#include "catalogue/catalogue_ports.h"
#include "catalogue/track_table.h"

namespace hm {

// The MusicKind of a file name by its last three characters (case-insensitive, no dot needed),
// or -1 when it is none of them.
int musicKindOf(const char* name, std::size_t length);
int musicKindOf(const char* name);

// Adds every music file below `folder` (a path without search pattern) to the end of
// trackTable, depth first in listing order. False after it has shown an error; true otherwise,
// including when the table became full.
bool scanFolder(WindowHandle window, const char* folder, DirectoryLister& lister);

// Clears the track table, rebuilds the folder sub-menu and scans every usable row of folderList.
bool rebuildCatalogue(WindowHandle window, DirectoryLister& lister, FolderMenuBuilder& menu);

}  // namespace hm
