// Search folders, extension filter and the catalogue build, as the main window calls them.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "catalogue/track_table.h"

namespace hm {

extern HMENU folderMenu;
extern HMENU extensionMenu;

// Sub-menu "検索する拡張子": items 1000..1003 checked as extensionEnabled says.
HMENU buildExtensionMenu();

bool ensureFolderFiles();
bool loadFolderList();
bool rebuildCatalogue(HWND window);
void addFolder(HWND window);
void removeFolder(HWND window, int row);
void addDroppedFolders(HWND window, HDROP drop);
void toggleExtension(HWND window, int id);

// The shell's folder browser. False when cancelled; otherwise true, with `path` (a buffer of
// 256 bytes) holding the chosen folder, or empty when the item has no file-system path that
// fits.
bool browseForFolder(HWND owner, const char* prompt, char* path);

// Scans one folder with the real directory listing (see scanFolder in catalogue/scan.h).
bool scanFolder(HWND window, const char* folder);

}  // namespace hm
