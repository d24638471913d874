// Helpers of the tests that run under Wine.
#pragma once

#include <windows.h>

#include <string>

#include "support/win_files.h"

namespace wintest {

// A fresh folder made the current directory for the length of a test.
class TempCurrentDir {
 public:
  TempCurrentDir();
  ~TempCurrentDir();
  TempCurrentDir(const TempCurrentDir&) = delete;
  TempCurrentDir& operator=(const TempCurrentDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
  std::string previous_;
};

inline std::string readAll(const std::string& path, bool* exists = nullptr) {
  return winfiles::readFile(path, exists);
}
inline void writeAll(const std::string& path, const std::string& bytes) {
  winfiles::writeFile(path, bytes);
}
using winfiles::removeTree;

}  // namespace wintest
