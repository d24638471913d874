// Search folders, extension filter and the catalogue build, as the main window calls them.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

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

// The short (8.3) name of a listed entry in ANSI, empty when it has none. The platform's takes
// the one the listing reports; Windows makes none on many volumes, which a test stands in for.
using ShortNameLookup = std::string (*)(const WIN32_FIND_DATAW& data);
ShortNameLookup& shortNameLookup();

// Scans one folder with the real directory listing (see scanFolder in catalogue/scan.h).
bool scanFolder(HWND window, const char* folder);

}  // namespace hm
