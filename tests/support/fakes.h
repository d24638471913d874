// Fakes of the core's ports, shared by the native tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/ports.h"

namespace fakes {

struct ShownBox {
  hm::WindowHandle owner;
  std::string text;
  std::string caption;
  unsigned style;
};

// Message boxes answered from a script (kIdOk when the script is empty).
struct ScriptedUi final : hm::UiPort {
  std::vector<ShownBox> shown;
  std::deque<int> answers;
  int messageBox(hm::WindowHandle owner, const std::string& text, const std::string& caption,
                 unsigned style) override {
    shown.push_back({owner, text, caption, style});
    if (answers.empty()) return hm::kIdOk;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
};

// A current directory that only remembers what it was told.
struct RememberedDirectory final : hm::DirectoryPort {
  std::string current = "C:\\Harmonaut";
  std::vector<std::string> changes;
  std::string currentDirectory() override { return current; }
  bool setCurrentDirectory(const std::string& dir) override {
    changes.push_back(dir);
    current = dir;
    return true;
  }
};

}  // namespace fakes
