#include "catalogue/catalogue_win32.h"

#include <shlobj.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/text932.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "base/shell_win32.h"
#include "catalogue/folder_list.h"
#include "catalogue/scan.h"
#include "catalogue/texts.h"
#include "resources/ids.h"

namespace hm {

HMENU folderMenu = nullptr;
HMENU extensionMenu = nullptr;

HMENU buildExtensionMenu() {
  HMENU menu = CreatePopupMenu();
  for (int k = 0; k < kMusicKinds; ++k)
    appendMenu(menu, MF_STRING | (extensionEnabled[k] ? MF_CHECKED : MF_UNCHECKED),
               CMD_EXTENSION_FIRST + k, kMusicExtensions[k]);
  return menu;
}

namespace {

struct ShellFolderBrowser final : FolderBrowser {
  bool browse(WindowHandle owner, const char* prompt, std::string& path) override {
    char chosen[kNameBytes] = {};
    if (!browseForFolder(static_cast<HWND>(owner), prompt, chosen)) return false;
    path = chosen;
    return true;
  }
};

// Lists with the wide functions, so that every name arrives as the file system keeps it, and
// narrows each name to CP932 whatever the system's code page.
struct FindFileLister final : DirectoryLister {
  Listing findFirst(const char* pattern, FoundEntry& entry) override {
    return findFirstWide(widen932(pattern), entry);
  }
  Listing findFirstWide(const std::u16string& pattern, FoundEntry& entry) override {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(reinterpret_cast<const wchar_t*>(pattern.c_str()), &data);
    if (find == INVALID_HANDLE_VALUE) return nullptr;
    copy(data, entry);
    return find;
  }
  bool findNext(Listing listing, FoundEntry& entry) override {
    WIN32_FIND_DATAW data;
    if (!FindNextFileW(static_cast<HANDLE>(listing), &data)) return false;
    copy(data, entry);
    return true;
  }
  void findClose(Listing listing) override { FindClose(static_cast<HANDLE>(listing)); }
  PathAttributes readAttributes(const char* path) override {
    const DWORD attributes = fileAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES)
      return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathAttributes::Folder
                                                     : PathAttributes::File;
    // A name just listed in a folder that exists: these errors say the name itself is not
    // the entry's (a look-alike letter, or one that turned into a character no name can hold).
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
        return PathAttributes::NotFound;
      default:
        return PathAttributes::Unreadable;
    }
  }

 private:
  static void copy(const WIN32_FIND_DATAW& data, FoundEntry& entry) {
    std::memcpy(entry.wideName, data.cFileName, sizeof entry.wideName);
    entry.wideName[FoundEntry::kNameCapacity - 1] = u'\0';
    // No best fit: a letter CP932 lacks becomes '?', never a look-alike that could name
    // another file; and the name must come back unchanged to count as the entry's own.
    bool own = false;
    const std::string name = narrow(data.cFileName, &own);
    entry.nameInCodePage = own;
    if (name.size() < sizeof entry.name) {
      std::memcpy(entry.name, name.c_str(), name.size() + 1);
    } else {
      // Longer in ANSI than any name: left unterminated, so the scan skips it as too long.
      std::memset(entry.name, 'x', sizeof entry.name);
    }
    const std::string shortName = shortNameLookup()(data);
    if (shortName.size() < sizeof entry.shortName)
      std::memcpy(entry.shortName, shortName.c_str(), shortName.size() + 1);
    else
      entry.shortName[0] = '\0';
    entry.listedAsFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
};

static_assert(sizeof(FoundEntry::wideName) == sizeof(WIN32_FIND_DATAW::cFileName),
              "a found name is copied whole");

std::string listedShortName(const WIN32_FIND_DATAW& data) {
  bool whole = false;
  std::string shortName = narrow(data.cAlternateFileName, &whole);
  return whole ? shortName : std::string();
}

struct PopupFolderMenu final : FolderMenuBuilder {
  void begin() override {
    if (folderMenu && IsMenu(folderMenu)) DestroyMenu(folderMenu);
    folderMenu = CreatePopupMenu();
    appendMenu(folderMenu, MF_STRING, CMD_ADD_FOLDER, texts::catalogue::kAddFolderItem);
    appendMenu(folderMenu, MF_STRING, CMD_FOLDER_MANAGER, texts::catalogue::kManageFoldersItem);
    appendMenu(folderMenu, MF_SEPARATOR, 0, nullptr);
  }
  // A folder stored by short names stands for names CP932 lacks: the menu shows those.
  void appendFolder(int id, const char* text) override {
    AppendMenuW(folderMenu, MF_STRING, UINT_PTR(id), shownPath(text).c_str());
  }
};

ShellFolderBrowser shellBrowser;

}  // namespace

ShortNameLookup& shortNameLookup() {
  static ShortNameLookup lookup = listedShortName;
  return lookup;
}

bool browseForFolder(HWND owner, const char* prompt, char* path) {
  // The shell's browser needs COM on this thread; a thread that already has it keeps it.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring title = wide(prompt);
  bool result = false;
  for (;;) {
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = 0;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen) break;
    wchar_t buffer[MAX_PATH] = {};
    std::string chosenPath;
    const bool hasPath = SHGetPathFromIDListW(chosen, buffer) != FALSE;
    CoTaskMemFree(chosen);
    // Written with '?' in its place, the folder would name no folder at the next start: the
    // user is told and chooses again.
    if (hasPath && !pathIn932(buffer, chosenPath)) {
      messageBox(owner, texts::kFolderOutsideCodePage, texts::kCaptionError, MB_OK | MB_ICONERROR);
      continue;
    }
    // A path that does not fit the callers' 255 bytes would name another folder once cut.
    if (hasPath && chosenPath.size() < kNameBytes)
      std::memcpy(path, chosenPath.c_str(), chosenPath.size() + 1);
    else
      path[0] = '\0';
    result = true;
    break;
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

bool ensureFolderFiles() { return ensureFolderFiles(shellBrowser); }

bool rebuildCatalogue(HWND window) {
  FindFileLister lister;
  PopupFolderMenu menu;
  return rebuildCatalogue(window, lister, menu);
}

bool scanFolder(HWND window, const char* folder) {
  FindFileLister lister;
  return scanFolder(static_cast<WindowHandle>(window), folder, lister);
}

void addFolder(HWND window) {
  if (addFolderLine(window, shellBrowser)) promptRestart(window);
}

void removeFolder(HWND window, int row) {
  if (removeFolderLine(window, row)) promptRestart(window);
}

void addDroppedFolders(HWND window, HDROP drop) {
  std::vector<DroppedItem> items;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    DroppedItem item{std::string(), false};
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(std::size_t(length) + 1, L'\0');
    std::string path;
    // A name longer than 255 bytes would be cut to another path, and one CP932 cannot hold
    // would name another: neither can be a search folder.
    if (length > 0 && DragQueryFileW(drop, i, &name[0], length + 1) == length &&
        pathIn932(name.substr(0, length), path) && path.size() < kNameBytes) {
      const DWORD attributes = GetFileAttributesW(name.c_str());
      item.isFolder =
          attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      item.path = path;
    }
    items.push_back(std::move(item));
  }
  const bool appended = addDroppedFolderLines(window, items);
  DragFinish(drop);
  if (appended) promptRestart(window);
}

void toggleExtension(HWND window, int id) {
  const int kind = id - CMD_EXTENSION_FIRST;
  if (kind < 0 || kind >= kMusicKinds) return;
  if (!flipExtension(window, kind)) return;
  CheckMenuItem(extensionMenu, UINT(id),
                MF_BYCOMMAND | (extensionEnabled[kind] ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace hm
