// Helpers of the tests that run under Wine.
#pragma once

#include <windows.h>

#include <string>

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

std::string readAll(const std::string& path, bool* exists = nullptr);
void writeAll(const std::string& path, const std::string& bytes);
void removeTree(const std::string& path);

}  // namespace wintest
