// base/: what every subsystem uses — the settings record and its codec, these ports, the file
// utilities, the program folder, the shared captions and texts, the shared Win32 helpers.
//
// The few things the portable core asks of the platform. The Windows shell implements them
// with the real calls; the tests give the core scripted fakes.
#pragma once

#include <cstdint>
#include <string>

namespace hm {

// Opaque handles of the platform (HWND, HBITMAP...). nullptr means none.
using WindowHandle = void*;
using BitmapHandle = void*;

// Message-box styles and answers, with the values of the Windows API.
enum : unsigned {
  kMbOk = 0x0,
  kMbYesNo = 0x4,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
};
enum : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

// Message boxes: returns the button pressed.
struct UiPort {
  virtual ~UiPort() = default;
  virtual int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                         unsigned style) = 0;
  // The same with a caption in UTF-16, for one that shows what the user typed, which CP932 may
  // not hold. Unless a port shows it whole, the caption goes narrowed to messageBox.
  virtual int messageBoxWideCaption(WindowHandle owner, const std::string& text,
                                    const std::u16string& caption, unsigned style);
};

// The process's current directory; every data file is opened by a relative name.
struct DirectoryPort {
  virtual ~DirectoryPort() = default;
  virtual std::string currentDirectory() = 0;
  virtual bool setCurrentDirectory(const std::string& dir) = 0;
  // The current directory in UTF-16, as the system names it; `named` tells whether the text of
  // currentDirectory() names it too (false where CP932 holds neither the path nor a short form
  // of it, and '?' stands in). By default currentDirectory() widened, which names it.
  virtual std::u16string currentDirectoryWide(bool* named);
};

// The ports in use, set once by the shell at start and by each test.
struct Ports {
  UiPort* ui = nullptr;
  DirectoryPort* directory = nullptr;
};
Ports& ports();

}  // namespace hm
