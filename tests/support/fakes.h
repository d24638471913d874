// Fakes of the core's ports, shared by the native tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/ports.h"
#include "base/text932.h"

namespace fakes {

struct ShownBox {
  hm::WindowHandle owner;
  std::string text;
  std::string caption;
  unsigned style;
  std::u16string wideCaption;  // a caption given in UTF-16, as given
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
  int messageBoxWideCaption(hm::WindowHandle owner, const std::string& text,
                            const std::u16string& caption, unsigned style) override {
    const int a = messageBox(owner, text, hm::narrow932(caption), style);
    shown.back().wideCaption = caption;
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
