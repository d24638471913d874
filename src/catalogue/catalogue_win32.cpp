#include "catalogue/catalogue_win32.h"

namespace hm {

HMENU folderMenu = nullptr;

// Placeholders until the catalogue lands.
bool ensureFolderFiles() { return true; }
bool loadFolderList() { return true; }
bool rebuildCatalogue(HWND) {
  trackCount = 1;
  return true;
}
void addFolder(HWND) {}
void removeFolder(HWND, int) {}
void addDroppedFolders(HWND, HDROP drop) { DragFinish(drop); }
void toggleExtension(HWND, int) {}

}  // namespace hm
