// Fakes of the catalogue's ports for the native tests: a scripted folder browser, an in-memory
// directory tree and a recording folder menu.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_ports.h"

namespace catalogue_fakes {

struct ScriptedBrowser final : hm::FolderBrowser {
  bool cancel = false;
  std::string answer;
  int calls = 0;
  hm::WindowHandle lastOwner = nullptr;
  std::string lastPrompt;
  bool browse(hm::WindowHandle owner, const char* prompt, std::string& path) override {
    ++calls;
    lastOwner = owner;
    lastPrompt = prompt;
    if (cancel) return false;
    path = answer;
    return true;
  }
};

// A directory tree in memory. Every listing starts with "." and "..", as on Windows.
class TreeLister final : public hm::DirectoryLister {
 public:
  void addFolder(const std::string& path) { entries_[path]; }
  // A file that answers to its name and, when one is given, to its short name too.
  void addFile(const std::string& folder, const std::string& name,
               const std::string& shortName = "") {
    add(folder, name, false);
    if (shortName.empty()) return;
    shortNames_[folder + "\\" + name] = shortName;
    kinds_[folder + "\\" + shortName] = false;
  }
  void addSubfolder(const std::string& folder, const std::string& name) {
    add(folder, name, true);
    entries_[folder + "\\" + name];
  }
  void failListing(const std::string& folder) { unlistable_.insert(folder); }
  void failAttributes(const std::string& path) { unreadable_.insert(path); }
  // An entry whose listing shows `listed`, a name that does not name it, as the ANSI listing
  // shows a name the code page cannot hold; the entry answers only to its path under
  // `shortName` (none when empty; not even that one when `shortAnswers` is false).
  void addUnshownEntry(const std::string& folder, const std::string& listed,
                       const std::string& shortName, bool isFolder = false,
                       bool shortAnswers = true) {
    entries_[folder].push_back(listed);
    listedKinds_[folder + "\\" + listed] = isFolder;
    shortNames_[folder + "\\" + listed] = shortName;
    if (shortName.empty() || !shortAnswers) return;
    kinds_[folder + "\\" + shortName] = isFolder;
    if (isFolder) entries_[folder + "\\" + shortName];
  }

  std::vector<std::string> listed;  // folders in the order their listings started
  int openListings = 0;
  int maxOpenListings = 0;
  int attributeReads = 0;

  Listing findFirst(const char* pattern, hm::FoundEntry& entry) override {
    std::string folder = pattern;
    if (folder.size() < 2 || folder.compare(folder.size() - 2, 2, "\\*") != 0) return nullptr;
    folder.resize(folder.size() - 2);
    auto it = entries_.find(folder);
    if (it == entries_.end() || unlistable_.count(folder)) return nullptr;
    listed.push_back(folder);
    auto* cursor = new Cursor{folder, &it->second, 0};
    ++openListings;
    if (openListings > maxOpenListings) maxOpenListings = openListings;
    copyName(".", true, entry);
    return cursor;
  }
  bool findNext(Listing listing, hm::FoundEntry& entry) override {
    auto* cursor = static_cast<Cursor*>(listing);
    const std::size_t at = cursor->next++;
    if (at == 0) {
      copyName("..", true, entry);
      return true;
    }
    if (at - 1 >= cursor->names->size()) return false;
    const std::string& name = (*cursor->names)[at - 1];
    const std::string path = cursor->folder + "\\" + name;
    auto listed = listedKinds_.find(path);
    copyName(name, listed != listedKinds_.end() ? listed->second : kinds_[path], entry);
    auto shortName = shortNames_.find(path);
    if (shortName != shortNames_.end()) {
      const std::string& s = shortName->second;
      const std::size_t n = std::min(s.size(), sizeof entry.shortName - 1);
      s.copy(entry.shortName, n);
      entry.shortName[n] = '\0';
    }
    return true;
  }
  void findClose(Listing listing) override {
    delete static_cast<Cursor*>(listing);
    --openListings;
  }
  hm::PathAttributes readAttributes(const char* path) override {
    ++attributeReads;
    if (unreadable_.count(path)) return hm::PathAttributes::Unreadable;
    auto it = kinds_.find(path);
    if (it == kinds_.end()) return hm::PathAttributes::NotFound;
    return it->second ? hm::PathAttributes::Folder : hm::PathAttributes::File;
  }

 private:
  struct Cursor {
    std::string folder;
    const std::vector<std::string>* names;
    std::size_t next;
  };
  static void copyName(const std::string& name, bool isFolder, hm::FoundEntry& entry) {
    entry.listedAsFolder = isFolder;
    entry.shortName[0] = '\0';
    std::size_t n = name.size() < sizeof entry.name - 1 ? name.size() : sizeof entry.name - 1;
    name.copy(entry.name, n);
    entry.name[n] = '\0';
  }
  void add(const std::string& folder, const std::string& name, bool isFolder) {
    entries_[folder].push_back(name);
    kinds_[folder + "\\" + name] = isFolder;
  }
  std::map<std::string, std::vector<std::string>> entries_;
  std::map<std::string, bool> kinds_;
  std::map<std::string, bool> listedKinds_;
  std::map<std::string, std::string> shortNames_;
  std::set<std::string> unlistable_;
  std::set<std::string> unreadable_;
};

struct RecordingMenu final : hm::FolderMenuBuilder {
  int begins = 0;
  std::vector<std::pair<int, std::string>> items;
  void begin() override {
    ++begins;
    items.clear();
  }
  void appendFolder(int id, const char* text) override { items.emplace_back(id, text); }
};

}  // namespace catalogue_fakes
