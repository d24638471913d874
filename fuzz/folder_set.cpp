// Fuzzes the folder manager's readers: folder-set files and the two list files, as strings and as
// streams, and their writers on what was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/folder_set.h"

namespace {

// The readers are checked against their own writers and against their stream forms: what is read
// from arbitrary bytes must survive being written and read again, and a stream must give the same
// result as a string. Entries that were accepted must also be non-empty, fit the entry limit and
// hold no line break.
void checkEntries(const std::vector<std::string>& entries) {
  for (const std::string& e : entries) {
    if (e.empty() || !hm::fitsFolderEntry(e) || e.find('\n') != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The marker entry shows whether a refused parse has touched the lists.
  hm::FolderSet set{{"before"}, {}};
  if (hm::parseFolderSet(bytes, set)) {
    checkEntries(set.enabled);
    checkEntries(set.disabled);
    hm::FolderSet back;
    if (!hm::parseFolderSet(hm::encodeFolderSet(set), back)) std::abort();
    if (back.enabled != set.enabled || back.disabled != set.disabled) std::abort();
  } else if (set.enabled != std::vector<std::string>{"before"} || !set.disabled.empty()) {
    std::abort();  // a refused file leaves the lists alone
  }

  std::vector<std::string> entries;
  const int refused = hm::parseFolderList(bytes, entries);
  if (refused < 0) std::abort();
  checkEntries(entries);
  std::vector<std::string> again;
  // The writer's output must be read back with no entry refused.
  if (hm::parseFolderList(hm::encodeFolderList(entries), again) != 0 || again != entries)
    std::abort();

  if (size > 0) {
    // The stream is opened for reading only, so the const input is not written to.
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    std::vector<std::string> streamed;
    if (hm::readFolderList(f, streamed) != refused || streamed != entries) std::abort();
    // The list reader has moved the position, and the set reader must see the same bytes from the
    // start.
    std::rewind(f);
    hm::FolderSet streamedSet;
    hm::FolderSet fromString;
    const bool ok = hm::parseFolderSet(bytes, fromString);
    if (hm::readFolderSet(f, streamedSet) != ok) std::abort();
    if (ok && (streamedSet.enabled != fromString.enabled ||
               streamedSet.disabled != fromString.disabled))
      std::abort();
    std::fclose(f);
  }
  return 0;
}
