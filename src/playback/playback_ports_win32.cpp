// The Win32 side of playback: mciSendStringA, the main window, the tray and the save dialog.
#include <windows.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "base/shell_win32.h"
#include "playback/playback_ports.h"
#include "playback/texts.h"
#include "resources/ids.h"

namespace hm {
namespace {

// The MCI drivers stay loaded for the whole run once a track has opened through them. A driver
// plays on a thread of its own, and "close music" unloads it: Wine's wave driver can then still
// be running that thread's last instructions, and the process crashed on code that was gone
// (seen under 32-bit Wine). A pinned driver is never unloaded; pinning loads nothing new.
void keepOpenedDriversLoaded() {
  static bool pinned[3] = {};
  static const char* const drivers[3] = {"mciwave.dll", "mciqtz32.dll", "mciseq.dll"};
  for (int i = 0; i < 3; ++i) {
    HMODULE module = nullptr;
    if (!pinned[i])
      pinned[i] = GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, drivers[i], &module) != FALSE;
  }
}

bool opens(const char* command) { return std::strncmp(command, "open ", 5) == 0; }

struct Win32Mci final : MciPort {
  uint32_t send(const std::string& command, std::string* answer, std::size_t answerBytes,
                WindowHandle notify) override {
    char buffer[256] = {};
    if (answerBytes > sizeof buffer) answerBytes = sizeof buffer;
    const MCIERROR error = mciSendStringA(command.c_str(), answer ? buffer : nullptr,
                                          answer ? UINT(answerBytes) : 0,
                                          static_cast<HWND>(notify));
    if (answer) *answer = buffer;
    if (error == 0 && opens(command.c_str())) keepOpenedDriversLoaded();
    return uint32_t(error);
  }
  uint32_t sendWide(const std::u16string& command, WindowHandle notify) override {
    const MCIERROR error = mciSendStringW(reinterpret_cast<const wchar_t*>(command.c_str()),
                                          nullptr, 0, static_cast<HWND>(notify));
    if (error == 0 && command.compare(0, 5, u"open ") == 0) keepOpenedDriversLoaded();
    return uint32_t(error);
  }
  std::string errorText(uint32_t code) override {
    char buffer[256] = {};
    if (!mciGetErrorStringA(code, buffer, sizeof buffer)) buffer[0] = '\0';
    return buffer;
  }
};

struct Win32PlaybackShell final : PlaybackShell {
  WindowHandle mainWindow() override { return hm::mainWindow; }
  void postNextTrackRequest() override {
    PostMessageA(hm::mainWindow, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
  }
  void repaintNow(WindowHandle window) override {
    SendMessageA(static_cast<HWND>(window), WM_TIMER, TIMER_MAIN, 0);
  }
  void showState(WindowHandle window, int iconResource, const std::string& tip) override {
    if (auto tray = playbackListeners().trayState) tray(iconResource, tip.c_str());
    SetWindowTextA(static_cast<HWND>(window), tip.c_str());
  }
  void showStateWide(WindowHandle window, int iconResource, const std::u16string& tip) override {
    if (auto tray = playbackListeners().trayStateWide) tray(iconResource, tip.c_str());
    // The window procedure is an ANSI one: SetWindowTextW would hand it the text converted to
    // the code page. The default procedure's wide side keeps the text as it is.
    DefWindowProcW(static_cast<HWND>(window), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(tip.c_str())));
  }
  void destroyWindow(WindowHandle window) override { DestroyWindow(static_cast<HWND>(window)); }
  bool isFolderWide(const std::u16string& path) override {
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  BitmapHandle loadBitmap(const std::string& path) override {
    return LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  }
  void releaseBitmap(BitmapHandle bitmap) override { DeleteObject(static_cast<HBITMAP>(bitmap)); }
  void checkPauseItem(bool checked) override {
    if (auto mark = playbackListeners().pauseMark) mark(checked);
  }
  bool saveFileDialog(std::string& path) override {
    constexpr DWORD kNameChars = 255;
    char file[kNameChars + 1] = {};
    char title[kNameChars + 1] = {};
    std::strncpy(file, path.c_str(), kNameChars);
    // Filter pairs, each part NUL-ended, the list ended by one more NUL.
    std::string filter = std::string(texts::play::kPlaylistFilterName) + '\0' +
                         texts::play::kPlaylistFilterPattern + '\0' + '\0';
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = kNameChars;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = kNameChars;
    ofn.lpstrTitle = texts::play::kPlaylistDialogTitle;
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameA(&ofn)) return false;
    path = file;
    return true;
  }
  int randomValue() override { return std::rand() & 0x7FFF; }
};

}  // namespace

void installPlatformPlaybackPorts(PlaybackPorts& ports) {
  static Win32Mci mci;
  static Win32PlaybackShell shell;
  ports.mci = &mci;
  ports.shell = &shell;
}

}  // namespace hm
