// What the catalogue asks of the platform: the folder browser, the directory listing of the scan
// and the folder sub-menu. The Windows shell implements them with the real calls; the native
// tests give fakes.
#pragma once

#include <string>

#include "base/ports.h"

namespace hm {

struct FolderBrowser {
  virtual ~FolderBrowser() = default;
  // Lets the user choose a folder. False when cancelled; true with an empty `path` when the
  // chosen item has no usable file-system path.
  virtual bool browse(WindowHandle owner, const char* prompt, std::string& path) = 0;
};

// One entry of a directory listing. The name buffers have the sizes of the platform's own.
struct FoundEntry {
  static constexpr int kNameCapacity = 260;
  static constexpr int kShortNameCapacity = 14;
  // The name in CP932; a character CP932 lacks stands as '?'.
  char name[kNameCapacity];
  // The name as the file system keeps it (UTF-16, NUL-ended).
  char16_t wideName[kNameCapacity];
  bool nameInCodePage;  // `name` is the entry's own name, character for character
  // The 8.3 name the file system gives the entry; empty when it has none (or needs none).
  char shortName[kShortNameCapacity];
  bool listedAsFolder;  // what the listing itself says; the scan reads the attributes anew
};

// What reading the attributes of a path found.
enum class PathAttributes {
  File,
  Folder,
  NotFound,    // no such file: the path does not name an entry (for example a listed name
               // that shows the real one with look-alike letters)
  Unreadable,  // it may exist, but its attributes could not be read
};

struct DirectoryLister {
  using Listing = void*;
  virtual ~DirectoryLister() = default;
  // Starts listing `pattern` ("folder\*") and reports the first entry; nullptr when the listing
  // cannot be started.
  virtual Listing findFirst(const char* pattern, FoundEntry& entry) = 0;
  // The same for a folder that only its wide path names.
  virtual Listing findFirstWide(const std::u16string& pattern, FoundEntry& entry) = 0;
  // The next entry; false at the end.
  virtual bool findNext(Listing listing, FoundEntry& entry) = 0;
  virtual void findClose(Listing listing) = 0;
  virtual PathAttributes readAttributes(const char* path) = 0;
};

// The sub-menu of search folders, rebuilt with the catalogue.
struct FolderMenuBuilder {
  virtual ~FolderMenuBuilder() = default;
  // Drops the previous menu and starts a new one with the add and manage items and a separator.
  virtual void begin() = 0;
  virtual void appendFolder(int id, const char* text) = 0;
};

}  // namespace hm
