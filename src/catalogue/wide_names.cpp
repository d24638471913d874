#include "catalogue/wide_names.h"

#include <algorithm>
#include <vector>

namespace hm {
namespace {

// Sorted by row; at most one per row of the table.
std::vector<WideTrackName>& wideNames() {
  static std::vector<WideTrackName> names;
  return names;
}

}  // namespace

void clearWideNames() {
  std::vector<WideTrackName>().swap(wideNames());
}

void addWideName(int row, const std::u16string& path, std::size_t nameStart, bool ansiName,
                 bool ansiPath) {
  std::vector<WideTrackName>& names = wideNames();
  // A row filled again (a table rebuilt without clearing) replaces its old name.
  while (!names.empty() && names.back().row >= row) names.pop_back();
  names.push_back(WideTrackName{row, path, nameStart, ansiName, ansiPath});
}

const WideTrackName* wideNameOf(int row) {
  const std::vector<WideTrackName>& names = wideNames();
  auto it = std::lower_bound(names.begin(), names.end(), row,
                             [](const WideTrackName& n, int r) { return n.row < r; });
  return it != names.end() && it->row == row ? &*it : nullptr;
}

bool hasAnsiName(int row) {
  const WideTrackName* wide = wideNameOf(row);
  return !wide || wide->ansiName;
}

bool hasAnsiPath(int row) {
  const WideTrackName* wide = wideNameOf(row);
  return !wide || wide->ansiPath;
}

}  // namespace hm
