// A temporary folder made the current directory for the length of a test (native tests).
#pragma once

#include <string>

namespace testsupport {

class TempCurrentDir {
 public:
  TempCurrentDir();
  ~TempCurrentDir();
  TempCurrentDir(const TempCurrentDir&) = delete;
  TempCurrentDir& operator=(const TempCurrentDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

std::string readAll(const std::string& name, bool* exists = nullptr);
void writeAll(const std::string& name, const std::string& bytes);

}  // namespace testsupport
