/*
 * Moves the process into a new temporary folder and, on destruction, goes back to the previous one
 * before deleting the tree.
 */
#include "win/support.h"

#include <cstdio>

namespace wintest {

TempCurrentDir::TempCurrentDir() {
  char buffer[MAX_PATH];
  GetCurrentDirectoryA(sizeof buffer, buffer);
  previous_ = buffer;
  path_ = winfiles::makeTempFolder("harmonaut-win");
  SetCurrentDirectoryA(path_.c_str());
}

TempCurrentDir::~TempCurrentDir() {
  SetCurrentDirectoryA(previous_.c_str());
  removeTree(path_);
}

}  // namespace wintest
