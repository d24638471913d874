// The real ports of the Windows program.
#include <windows.h>
#include <commctrl.h>

#include "base/ports.h"
#include "base/shell_win32.h"

namespace hm {
namespace {

struct Win32Ui final : UiPort {
  int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                 unsigned style) override {
    return MessageBoxA(static_cast<HWND>(owner), text.c_str(), caption.c_str(), style);
  }
};

struct Win32Directory final : DirectoryPort {
  std::string currentDirectory() override {
    char buffer[MAX_PATH * 2] = {};
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    if (n == 0 || n >= sizeof buffer) return std::string();
    return std::string(buffer, n);
  }
  bool setCurrentDirectory(const std::string& dir) override {
    return SetCurrentDirectoryA(dir.c_str()) != 0;
  }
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
