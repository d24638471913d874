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

// UTF-16 of UTF-8 text, for the wide names of the tests (written in UTF-8 like the sources).
inline std::u16string utf16(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t u = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + k < utf8.size(); ++k)
      u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += std::size_t(n);
    if (u >= 0x10000) {
      u -= 0x10000;
      out.push_back(char16_t(0xD800 + (u >> 10)));
      out.push_back(char16_t(0xDC00 + (u & 0x3FF)));
    } else {
      out.push_back(char16_t(u));
    }
  }
  return out;
}

inline std::string utf8(const std::u16string& utf16Text) {
  std::string out;
  for (std::size_t i = 0; i < utf16Text.size(); ++i) {
    char32_t u = utf16Text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16Text.size())
      u = 0x10000 + ((u - 0xD800) << 10) + (utf16Text[++i] - 0xDC00);
    if (u < 0x80) {
      out.push_back(char(u));
    } else if (u < 0x800) {
      out.push_back(char(0xC0 | (u >> 6)));
      out.push_back(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
      out.push_back(char(0xE0 | (u >> 12)));
      out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(char(0x80 | (u & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (u >> 18)));
      out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(char(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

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
  // An entry whose name the code page cannot hold: its ANSI form is `listed`, which names no
  // file, and its wide name `wide` (UTF-8 here; `listed` when empty). The entry answers only to
  // its path under `shortName` (none when empty; not even that one when `shortAnswers` is
  // false). A folder without a short name is listed by its wide path, `folder\wide`, under which
  // the test adds its entries.
  void addUnshownEntry(const std::string& folder, const std::string& listed,
                       const std::string& shortName, bool isFolder = false,
                       bool shortAnswers = true, const std::string& wide = "") {
    entries_[folder].push_back(listed);
    const std::string path = folder + "\\" + listed;
    listedKinds_[path] = isFolder;
    shortNames_[path] = shortName;
    unshown_[path] = wide.empty() ? listed : wide;
    if (isFolder && shortName.empty()) entries_[folder + "\\" + unshown_[path]];
    if (shortName.empty() || !shortAnswers) return;
    kinds_[folder + "\\" + shortName] = isFolder;
    if (isFolder) entries_[folder + "\\" + shortName];
  }

  std::vector<std::string> listed;  // folders in the order their listings started (wide ones in
                                    // UTF-8)
  int openListings = 0;
  int maxOpenListings = 0;
  int attributeReads = 0;

  Listing findFirstWide(const std::u16string& pattern, hm::FoundEntry& entry) override {
    ++wideListings;
    return findFirst(utf8(pattern).c_str(), entry);
  }
  int wideListings = 0;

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
    auto unshown = unshown_.find(path);
    if (unshown != unshown_.end()) {
      entry.nameInCodePage = false;
      const std::u16string wide = utf16(unshown->second);
      std::copy(wide.begin(), wide.end(), entry.wideName);
      entry.wideName[wide.size()] = u'\0';
    }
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
    entry.nameInCodePage = true;
    entry.shortName[0] = '\0';
    std::size_t n = name.size() < sizeof entry.name - 1 ? name.size() : sizeof entry.name - 1;
    name.copy(entry.name, n);
    entry.name[n] = '\0';
    const std::u16string wide = utf16(name.substr(0, n));
    std::copy(wide.begin(), wide.end(), entry.wideName);
    entry.wideName[wide.size()] = u'\0';
  }
  void add(const std::string& folder, const std::string& name, bool isFolder) {
    entries_[folder].push_back(name);
    kinds_[folder + "\\" + name] = isFolder;
  }
  std::map<std::string, std::vector<std::string>> entries_;
  std::map<std::string, bool> kinds_;
  std::map<std::string, bool> listedKinds_;
  std::map<std::string, std::string> shortNames_;
  std::map<std::string, std::string> unshown_;  // listed path -> its wide name (UTF-8)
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
