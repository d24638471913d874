// Helpers of the tests that run under Wine.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "base/program_dir.h"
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

// Answers the modal windows that the code under test opens on this thread: a second thread waits
// for each visible dialog window of this process with `caption`, acts on it and waits until it has
// gone.
class Answerer {
 public:
  Answerer(std::string caption, std::function<void(HWND)> action)
      : caption_(std::move(caption)), action_(std::move(action)), thread_([this] { run(); }) {}
  ~Answerer() {
    stop_ = true;
    thread_.join();
  }
  Answerer(const Answerer&) = delete;
  Answerer& operator=(const Answerer&) = delete;
  // The count of windows answered, once it has reached `expected` or after 3 s.
  int answered(int expected = 1) const {
    for (int i = 0; i < 300 && answered_ < expected; ++i) Sleep(10);
    return answered_;
  }

 private:
  struct Search {
    const std::string* caption;
    HWND found;
  };
  static BOOL CALLBACK findOwnWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    char cls[64] = {}, text[256] = {};
    GetClassNameA(window, cls, sizeof cls);
    GetWindowTextA(window, text, sizeof text);
    if (std::strcmp(cls, "#32770") != 0 || *search->caption != text) return TRUE;
    search->found = window;
    return FALSE;
  }
  void run() {
    while (!stop_) {
      Search search{&caption_, nullptr};
      EnumWindows(findOwnWindow, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        action_(search.found);
        ++answered_;
        for (int i = 0; i < 1000 && IsWindow(search.found); ++i) Sleep(10);
      }
      Sleep(10);
    }
  }
  std::string caption_;
  std::function<void(HWND)> action_;
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  std::thread thread_;
};

// The pixels of `icon` drawn at its own size on black, with that size; empty for no icon.
inline std::string iconPixels(HICON icon, SIZE* size = nullptr) {
  ICONINFO info = {};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  BITMAP bm = {};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  const int w = bm.bmWidth, h = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  if (size) *size = SIZE{w, h};
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, target);
  DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  GdiFlush();
  std::string out(static_cast<const char*>(bits), std::size_t(w) * h * 4);
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  return out;
}

// The window shows the program's own icon (resource 103) in both sizes, not the system's.
inline void expectProgramIcon(HWND window, HINSTANCE instance) {
  struct Size {
    WPARAM which;
    int cx, cy;
  } sizes[] = {{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}, {ICON_BIG, SM_CXICON, SM_CYICON}};
  for (const Size& s : sizes) {
    HICON shown = HICON(SendMessageA(window, WM_GETICON, s.which, 0));
    ASSERT_NE(shown, nullptr) << "icon " << s.which;
    SIZE size = {};
    const std::string pixels = iconPixels(shown, &size);
    EXPECT_EQ(size.cx, GetSystemMetrics(s.cx)) << "icon " << s.which;
    EXPECT_EQ(size.cy, GetSystemMetrics(s.cy)) << "icon " << s.which;
    HICON own = HICON(LoadImageA(instance, MAKEINTRESOURCEA(103), IMAGE_ICON, size.cx, size.cy, 0));
    EXPECT_EQ(pixels, iconPixels(own)) << "icon " << s.which;
    DestroyIcon(own);
  }
}

// The first descendant window of `parent` of class `className`, or nullptr.
inline HWND descendant(HWND parent, const char* className) {
  struct Search {
    const char* className;
    HWND found;
  } s = {className, nullptr};
  EnumChildWindows(parent, [](HWND child, LPARAM param) CALLBACK -> BOOL {
    auto* s = reinterpret_cast<Search*>(param);
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::strcmp(name, s->className) != 0) return TRUE;
    s->found = child;
    return FALSE;
  }, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Selects an item in the folder browser (a path, or an item list when `byPath` is false) and
// confirms. The browser may still be filling its tree when it shows, so the selection is repeated
// until the tree's selected item carries `name`.
inline void chooseInBrowser(HWND browser, BOOL byPath, LPARAM item, const std::string& name) {
  HWND tree = descendant(browser, "SysTreeView32");
  for (int i = 0; i < 300; ++i, Sleep(10)) {
    SendMessageA(browser, BFFM_SETSELECTIONA, byPath, item);
    char text[MAX_PATH] = {};
    TVITEMA shown = {};
    shown.mask = TVIF_TEXT;
    shown.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    shown.pszText = text;
    shown.cchTextMax = sizeof text;
    if (shown.hItem && SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&shown)) &&
        lstrcmpiA(text, name.c_str()) == 0)
      break;
  }
  PostMessageA(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

inline void chooseInBrowser(HWND browser, const std::string& path) {
  chooseInBrowser(browser, TRUE, reinterpret_cast<LPARAM>(path.c_str()),
                  path.substr(path.find_last_of('\\') + 1));
}

// A program folder outside CP932 on a volume without short names, inside `parent`: for the
// length of a test programDir holds '?' for its name, as the program records it there, and
// programDirWide names it.
class UnnamedProgramFolder {
 public:
  explicit UnnamedProgramFolder(const std::string& parent)
      : path_(winfiles::widen(parent) + L"\\\ub178\ub798"),  // 노래
        savedDir_(hm::programDir),
        savedWide_(hm::programDirWide),
        savedNamed_(hm::programDirNamed) {
    CreateDirectoryW(path_.c_str(), nullptr);
    // Wine's file dialogs take the '?' of a proposed path as wildcards: another folder of two
    // characters keeps the dialog from finding this one through them.
    CreateDirectoryW((winfiles::widen(parent) + L"\\ab").c_str(), nullptr);
    hm::programDir = parent + "\\??";
    hm::programDirWide.assign(path_.begin(), path_.end());
    hm::programDirNamed = false;
  }
  ~UnnamedProgramFolder() {
    hm::programDir = savedDir_;
    hm::programDirWide = savedWide_;
    hm::programDirNamed = savedNamed_;
  }
  UnnamedProgramFolder(const UnnamedProgramFolder&) = delete;
  UnnamedProgramFolder& operator=(const UnnamedProgramFolder&) = delete;
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
  std::string savedDir_;
  std::u16string savedWide_;
  bool savedNamed_;
};

}  // namespace wintest
