// The Win32 side of playback: mciSendStringW, the main window, the tray and the save dialog.
#include <windows.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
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
  // One flag per driver, kept between calls. A driver that is not loaded yet fails here and is
  // tried again after the next successful open; one already pinned is skipped.
  static bool pinned[3] = {};
  static const wchar_t* const drivers[3] = {L"mciwave.dll", L"mciqtz32.dll", L"mciseq.dll"};
  for (int i = 0; i < 3; ++i) {
    HMODULE module = nullptr;
    if (!pinned[i])
      pinned[i] = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, drivers[i], &module) != FALSE;
  }
}

// The space belongs to the comparison, so only the whole verb "open" counts.
bool opens(const char* command) { return std::strncmp(command, "open ", 5) == 0; }

struct Win32Mci final : MciPort {
  uint32_t send(const std::string& command, std::string* answer, std::size_t answerBytes,
                WindowHandle notify) override {
    constexpr std::size_t kAnswerBytes = 256;
    wchar_t buffer[kAnswerBytes] = {};
    // MCI must not be told of more room than the local buffer has, whatever the caller allows.
    if (answerBytes > kAnswerBytes) answerBytes = kAnswerBytes;
    const MCIERROR error = mciSendStringW(wide(command).c_str(), answer ? buffer : nullptr,
                                          answer ? UINT(answerBytes) : 0,
                                          static_cast<HWND>(notify));
    // The limit is applied twice, to the wide text from MCI and again to its narrow form, since
    // one wide character can take two bytes. The answer is replaced even when the command failed.
    if (answer) {
      char bytes[kAnswerBytes] = {};
      copyNarrow(buffer, bytes, int(answerBytes));
      *answer = bytes;
    }
    // Only after a successful open is the driver sure to be loaded, and pinning it now comes
    // before any later "close" could unload it.
    if (error == 0 && opens(command.c_str())) keepOpenedDriversLoaded();
    return uint32_t(error);
  }
  uint32_t sendWide(const std::u16string& command, WindowHandle notify) override {
    // wchar_t is a 16-bit UTF-16 unit on Windows, so the text can be passed on without conversion.
    const MCIERROR error = mciSendStringW(reinterpret_cast<const wchar_t*>(command.c_str()),
                                          nullptr, 0, static_cast<HWND>(notify));
    if (error == 0 && command.compare(0, 5, u"open ") == 0) keepOpenedDriversLoaded();
    return uint32_t(error);
  }
  std::string errorText(uint32_t code) override {
    wchar_t buffer[256] = {};
    // A code that the system does not know gives an empty text.
    if (!mciGetErrorStringW(code, buffer, 256)) buffer[0] = L'\0';
    char bytes[256] = {};
    copyNarrow(buffer, bytes, sizeof bytes);
    return bytes;
  }
};

struct Win32PlaybackShell final : PlaybackShell {
  WindowHandle mainWindow() override { return hm::mainWindow; }
  void postNextTrackRequest() override {
    // Posted rather than sent, so the caller finishes first and the main window sees the request
    // later, in the same form as the end of a track.
    PostMessageW(hm::mainWindow, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0);
  }
  void repaintNow(WindowHandle window) override {
    SendMessageW(static_cast<HWND>(window), WM_TIMER, TIMER_MAIN, 0);
  }
  void showState(WindowHandle window, int iconResource, const std::string& tip) override {
    // Without a listener only the tray is skipped; the window title is still set.
    if (auto tray = playbackListeners().trayState) tray(iconResource, tip.c_str());
    setWindowText(static_cast<HWND>(window), tip.c_str());
  }
  void showStateWide(WindowHandle window, int iconResource, const std::u16string& tip) override {
    if (auto tray = playbackListeners().trayStateWide) tray(iconResource, tip.c_str());
    SetWindowTextW(static_cast<HWND>(window), reinterpret_cast<const wchar_t*>(tip.c_str()));
  }
  void destroyWindow(WindowHandle window) override { DestroyWindow(static_cast<HWND>(window)); }
  bool isFolderWide(const std::u16string& path) override {
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
    // The failure value has all bits set, the folder bit included. Without the first test a path
    // that does not exist would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  BitmapHandle loadBitmap(const std::string& path) override {
    // Size 0 by 0 without LR_DEFAULTSIZE keeps the picture's own size. The caller owns the bitmap
    // and gives it back through releaseBitmap.
    return LoadImageW(nullptr, wide(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  }
  void releaseBitmap(BitmapHandle bitmap) override { DeleteObject(static_cast<HBITMAP>(bitmap)); }
  void checkPauseItem(bool checked) override {
    if (auto mark = playbackListeners().pauseMark) mark(checked);
  }
  // `path` changes only when true is returned. Cancelling, a dialog error and a name outside the
  // code page all leave the proposal in it.
  bool saveFileDialog(std::string& path) override {
    constexpr DWORD kNameChars = 255;
    wchar_t file[kNameChars + 1] = {};
    wchar_t title[kNameChars + 1] = {};
    const std::wstring proposed = wide(path);
    // copy() writes no terminating NUL; the zeroed array, one element longer than the limit,
    // supplies it. A longer proposal is cut at 255 characters.
    proposed.copy(file, kNameChars);
    // Filter pairs, each part NUL-ended, the list ended by one more NUL.
    std::wstring filter = wide(texts::play::kPlaylistFilterName) + L'\0' +
                          wide(texts::play::kPlaylistFilterPattern) + L'\0' + L'\0';
    const std::wstring caption = wide(texts::play::kPlaylistDialogTitle);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = kNameChars;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = kNameChars;
    ofn.lpstrTitle = caption.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&ofn)) return false;
    std::string chosen;
    // The rest of the program takes this path as CP932 bytes, so a name that has no such form is
    // refused with a message instead of being altered.
    if (!pathIn932(file, chosen)) {
      messageBox(nullptr, texts::kFileOutsideCodePage, texts::kCaptionError,
                 MB_OK | MB_ICONERROR);
      return false;
    }
    path = chosen;
    return true;
  }
  // The mask keeps the result within 0..32767 even with a runtime whose RAND_MAX is larger.
  int randomValue() override { return std::rand() & 0x7FFF; }
};

}  // namespace

// Both adapters are statics that last for the whole run, so the table holds plain pointers and
// nobody deletes them.
void installPlatformPlaybackPorts(PlaybackPorts& ports) {
  static Win32Mci mci;
  static Win32PlaybackShell shell;
  ports.mci = &mci;
  ports.shell = &shell;
}

}  // namespace hm
