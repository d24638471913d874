// Fuzzes the byte rules of directories.txt: the check pass, the normal form, the read pass into
// the fixed rows, the search for a row's line and the removal of a line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/folder_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::string normal = hm::normaliseFolderList(bytes);
  if (hm::folderListNeedsRewrite(normal)) std::abort();
  if (hm::normaliseFolderList(normal) != normal) std::abort();
  if (normal.size() < 2 || normal.compare(normal.size() - 2, 2, "\r\n") != 0) std::abort();

  hm::readFolderRows(bytes);
  if (hm::folderCount < 0 || hm::folderCount > hm::kFolderRows) std::abort();
  for (int i = 0; i < hm::kFolderRows; ++i) {
    if (std::memchr(hm::folderList[i], '\0', hm::kNameBytes) == nullptr) std::abort();
    if (i >= hm::folderCount && hm::folderList[i][0] != '\0') std::abort();
  }

  // A row read is found again, at its own line or at an earlier one that gives the same row
  // (the first rows and the last, so that a run stays quick).
  for (int i = 0; i < hm::folderCount; i = i < 3 ? i + 1 : std::max(i + 1, hm::folderCount - 1)) {
    const int line = hm::findFolderLine(bytes, hm::folderList[i], hm::folderRowCut[i]);
    if (line < 0 || line > i) std::abort();
    if (!hm::onlyScannedLineLeft(bytes, line) && hm::folderCount < 2) std::abort();
  }

  const int row = size > 0 ? data[0] % 8 : 0;
  const std::string removed = hm::removeFolderLineBytes(bytes, row);
  // The removal deletes one stretch of bytes and keeps every other byte in place.
  if (removed.size() > bytes.size()) std::abort();
  const std::size_t cut = bytes.size() - removed.size();
  std::size_t same = 0;
  while (same < removed.size() && removed[same] == bytes[same]) ++same;
  if (bytes.compare(same + cut, std::string::npos, removed, same, std::string::npos) != 0)
    std::abort();
  return 0;
}
