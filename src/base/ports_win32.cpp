// The real ports of the Windows program.
#include <windows.h>
#include <commctrl.h>

#include "base/ports.h"
#include "base/shell_win32.h"
#include "base/wide_win32.h"

namespace hm {
namespace {

struct Win32Ui final : UiPort {
  int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                 unsigned style) override {
    return hm::messageBox(static_cast<HWND>(owner), text.c_str(), caption.c_str(), style);
  }
  int messageBoxWideCaption(WindowHandle owner, const std::string& text,
                            const std::u16string& caption, unsigned style) override {
    return MessageBoxW(static_cast<HWND>(owner), wide(text).c_str(),
                       reinterpret_cast<const wchar_t*>(caption.c_str()), style);
  }
};

// A directory read here is made current again by its own wide path: the program folder may lie
// where CP932 cannot name it (a user name in Korean, a folder without short names).
struct Win32Directory final : DirectoryPort {
  std::string currentDirectory() override {
    wchar_t buffer[MAX_PATH * 2] = {};
    const DWORD n = GetCurrentDirectoryW(MAX_PATH * 2, buffer);
    if (n == 0 || n >= MAX_PATH * 2) return std::string();
    read_.assign(buffer, n);
    if (!pathIn932(read_, readIn932_)) readIn932_ = narrow(read_);
    return readIn932_;
  }
  std::u16string currentDirectoryWide(bool* named) override {
    wchar_t buffer[MAX_PATH * 2] = {};
    const DWORD n = GetCurrentDirectoryW(MAX_PATH * 2, buffer);
    const std::wstring path = n > 0 && n < MAX_PATH * 2 ? std::wstring(buffer, n) : std::wstring();
    std::string in932;
    if (named) *named = !path.empty() && pathIn932(path, in932);
    return std::u16string(path.begin(), path.end());
  }
  bool setCurrentDirectory(const std::string& dir) override {
    if (!read_.empty() && dir == readIn932_) return SetCurrentDirectoryW(read_.c_str()) != 0;
    return SetCurrentDirectoryW(wide(dir).c_str()) != 0;
  }

 private:
  std::wstring read_;
  std::string readIn932_;
};

}  // namespace

void installWin32Ports() {
  static Win32Ui ui;
  static Win32Directory directory;
  ports().ui = &ui;
  ports().directory = &directory;
  // The trackbars of the dialogs are common controls; their class exists only once asked for.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

}  // namespace hm
