// Search folders, extension filter and the catalogue build, as the main window calls them.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "catalogue/track_table.h"

namespace hm {

extern HMENU folderMenu;

bool ensureFolderFiles();
bool loadFolderList();
bool rebuildCatalogue(HWND window);
void addFolder(HWND window);
void removeFolder(HWND window, int row);
void addDroppedFolders(HWND window, HDROP drop);
void toggleExtension(HWND window, int id);

}  // namespace hm
