#include "catalogue/scan.h"

#include <cstdio>
#include <cstring>

#include "base/text932.h"
#include "base/texts.h"
#include "catalogue/folder_list.h"
#include "catalogue/texts.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "resources/ids.h"

namespace hm {

namespace {

namespace t = texts::catalogue;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Ends a listing on every way out of a folder.
class ListingCloser {
 public:
  ListingCloser(DirectoryLister& lister, DirectoryLister::Listing listing)
      : lister_(lister), listing_(listing) {}
  ~ListingCloser() { lister_.findClose(listing_); }
  ListingCloser(const ListingCloser&) = delete;
  ListingCloser& operator=(const ListingCloser&) = delete;

 private:
  DirectoryLister& lister_;
  DirectoryLister::Listing listing_;
};

void showScanError(WindowHandle window, const char* text) {
  ports().ui->messageBox(window, text, texts::kCaptionError, kMbOk | kMbIconError);
}

void warnTableFull() {
  char text[256];
  std::snprintf(text, sizeof text, t::kTableFull, kTrackTableRows);
  ports().ui->messageBox(nullptr, text, texts::kCaptionError, kMbOk | kMbIconWarning);
}

}  // namespace

int musicKindOf(const char* name, std::size_t length) {
  if (length < 3) return -1;
  const char* tail = name + length - 3;
  for (int k = 0; k < kMusicKinds; ++k) {
    const char* ext = kMusicExtensions[k];
    if (lowerAscii(tail[0]) == ext[0] && lowerAscii(tail[1]) == ext[1] &&
        lowerAscii(tail[2]) == ext[2])
      return k;
  }
  return -1;
}

int musicKindOf(const char* name) { return musicKindOf(name, std::strlen(name)); }

namespace {

std::size_t wideLength(const char16_t* text, std::size_t capacity) {
  std::size_t n = 0;
  while (n < capacity && text[n] != u'\0') ++n;
  return n;
}

// Lists `folder`. `wideFolder` is given when the ANSI `folder` does not name it (a folder the
// code page cannot name and that has no short name); everything below it is then named by wide
// paths only.
bool scanListing(WindowHandle window, const char* folder, const std::u16string* wideFolder,
                 DirectoryLister& lister) {
  const std::size_t folderLength = std::strlen(folder);
  // Rows hold 255 bytes; a longer folder is never passed in, and could not be stored.
  if (folderLength > kNameBytes - 1) return true;

  FoundEntry entry;
  DirectoryLister::Listing listing = nullptr;
  if (wideFolder) {
    listing = lister.findFirstWide(*wideFolder + u"\\*", entry);
  } else {
    char pattern[kNameBytes + 2];
    std::memcpy(pattern, folder, folderLength);
    std::memcpy(pattern + folderLength, "\\*", 3);
    listing = lister.findFirst(pattern, entry);
  }
  if (!listing) {
    showScanError(window, t::kListingFailed);
    return false;
  }
  ListingCloser closer(lister, listing);

  char path[kNameBytes];
  std::memcpy(path, folder, folderLength);
  path[folderLength] = '\\';
  do {
    const char* name = entry.name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    std::size_t nameLength = strnlen(name, FoundEntry::kNameCapacity);
    // Names and paths that do not fit their 255 bytes are skipped, never cut: a cut path names
    // another file.
    if (nameLength >= FoundEntry::kNameCapacity) continue;
    if (folderLength + 1 + nameLength > kNameBytes - 1) continue;
    // Only the entries the scan acts on (folders to enter, files to store) have their
    // attributes read: the listing already tells the ignored files apart, and reading theirs
    // would double the cost of the scan for nothing.
    const int kind = musicKindOf(name, nameLength);
    if (!entry.listedAsFolder && kind < 0) continue;

    // A name the code page cannot hold is taken by its short (8.3) name, which the file system
    // keeps in plain letters, so that the ANSI table, the playlist and volume.dat can name it;
    // its wide name goes beside the table for showing and opening. Without a short name (or in
    // a folder that has none) only the wide path names the entry: the listing's own attributes
    // then stand for it. Only an entry that is there and unreadable ends the scan.
    const bool ownName =
        entry.nameInCodePage && !wideFolder && !std::memchr(name, '?', nameLength);
    bool ansiName = true, ansiPath = true;
    PathAttributes attributes = PathAttributes::NotFound;
    if (ownName) {
      std::memcpy(path + folderLength + 1, name, nameLength + 1);
      attributes = lister.readAttributes(path);
    }
    if (attributes == PathAttributes::NotFound) {
      const char* shortName = entry.shortName;
      const std::size_t shortLength = strnlen(shortName, FoundEntry::kShortNameCapacity);
      // The track start knows a file's kind by its name: the short one must tell the same.
      const bool shortUsable =
          !wideFolder && shortLength > 0 && shortLength < FoundEntry::kShortNameCapacity &&
          folderLength + 1 + shortLength <= kNameBytes - 1 &&
          (entry.listedAsFolder || musicKindOf(shortName, shortLength) == kind);
      if (shortUsable) {
        name = shortName;
        nameLength = shortLength;
        std::memcpy(path + folderLength + 1, name, nameLength + 1);
        attributes = lister.readAttributes(path);
        if (attributes == PathAttributes::NotFound) continue;
      } else if (ownName) {
        continue;  // listed, and gone since
      } else {
        std::memcpy(path + folderLength + 1, name, nameLength + 1);
        attributes = entry.listedAsFolder ? PathAttributes::Folder : PathAttributes::File;
        ansiName = entry.nameInCodePage;
        ansiPath = false;
      }
    }
    if (attributes == PathAttributes::Unreadable) {
      showScanError(window, t::kAttributesFailed);
      return false;
    }

    std::u16string widePath;
    if (!ownName) {
      widePath = wideFolder ? *wideFolder : widen932(folder);
      widePath += u'\\';
      widePath.append(entry.wideName, wideLength(entry.wideName, FoundEntry::kNameCapacity));
      if (widePath.size() > kWidePathUnits) {
        // Too long for the system to open by it: a short name still serves as today.
        if (!ansiPath) continue;
        widePath.clear();
      }
    }
    if (attributes == PathAttributes::Folder) {
      if (!scanListing(window, path, ansiPath ? nullptr : &widePath, lister)) return false;
      continue;
    }
    if (kind < 0) continue;
    if (trackCount >= kMaxTracks) {
      // Full: only this folder's listing ends; the folders above carry on with theirs.
      if (!limitWarned) {
        warnTableFull();
        limitWarned = true;
      }
      return true;
    }
    const int rowIndex = trackCount++;
    TrackEntry& row = trackTable[rowIndex];
    std::memcpy(row.fileName, name, nameLength + 1);
    std::memcpy(row.folder, folder, folderLength + 1);
    row.played = 0;
    if (!widePath.empty()) {
      const std::size_t nameStart = widePath.rfind(u'\\') + 1;
      addWideName(rowIndex, widePath, nameStart, ansiName, ansiPath);
    }
  } while (lister.findNext(listing, entry));
  return true;
}

}  // namespace

bool scanFolder(WindowHandle window, const char* folder, DirectoryLister& lister) {
  return scanListing(window, folder, nullptr, lister);
}

bool rebuildCatalogue(WindowHandle window, DirectoryLister& lister, FolderMenuBuilder& menu) {
  playedCount = 0;
  std::memset(trackTable, 0, sizeof trackTable);
  clearWideNames();
  menu.begin();
  trackCount = 0;
  if (folderCount == 0) return true;
  for (int i = 0; i < folderCount && i < kFolderRows; ++i) {
    const char* text = folderList[i];
    if (!folderRowCut[i] && std::strcmp(text, t::kEmptyLinePlaceholder) != 0 &&
        !scanFolder(window, text, lister))
      return false;
    menu.appendFolder(CMD_FOLDER_FIRST + i, text);
  }
  return true;
}

}  // namespace hm
