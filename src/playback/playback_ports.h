// What track start and transport ask of the platform: MCI command strings, and the window
// shell around them (next-track requests, tray and title, pictures, the save dialog).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ports.h"

namespace hm {

// The MCI command-string interface.
struct MciPort {
  virtual ~MciPort() = default;
  // Sends `command`. When `answer` is given it receives the return text, at most
  // `answerBytes` - 1 characters. `notify` gets MM_MCINOTIFY for commands that say "notify".
  // Returns the MCI error code, 0 on success.
  virtual uint32_t send(const std::string& command, std::string* answer, std::size_t answerBytes,
                        WindowHandle notify) = 0;
  // The same for a command that names a file by its wide path (no answer is read).
  virtual uint32_t sendWide(const std::u16string& command, WindowHandle notify) = 0;
  // The system's text for an error code (at most 255 characters).
  virtual std::string errorText(uint32_t code) = 0;
};

// The window side of playback.
struct PlaybackShell {
  virtual ~PlaybackShell() = default;
  virtual WindowHandle mainWindow() = 0;
  // Posts MM_MCINOTIFY with MCI_NOTIFY_SUCCESSFUL to the main window.
  virtual void postNextTrackRequest() = 0;
  // Sends WM_TIMER to `window` at once, so the status panel repaints now.
  virtual void repaintNow(WindowHandle window) = 0;
  // The tray icon (resource 104 or 105) with `tip`, and `tip` as the title of `window`.
  virtual void showState(WindowHandle window, int iconResource, const std::string& tip) = 0;
  // The same with a tip in UTF-16, for a track whose name the code page cannot hold.
  virtual void showStateWide(WindowHandle window, int iconResource, const std::u16string& tip) = 0;
  virtual void destroyWindow(WindowHandle window) = 0;
  // True when the wide `path` names a folder, by its attributes.
  virtual bool isFolderWide(const std::u16string& path) = 0;
  // A .bmp file from disk at its natural size, or nullptr.
  virtual BitmapHandle loadBitmap(const std::string& path) = 0;
  virtual void releaseBitmap(BitmapHandle bitmap) = 0;
  // The check mark of the pause item of the main menu.
  virtual void checkPauseItem(bool checked) = 0;
  // The save dialog for a playlist: `path` proposes a name and receives the chosen one.
  virtual bool saveFileDialog(std::string& path) = 0;
  // The runtime's generator: 0..32767.
  virtual int randomValue() = 0;
};

struct PlaybackPorts {
  MciPort* mci = nullptr;
  PlaybackShell* shell = nullptr;
};
// What the layers above playback show of it. The application plugs them in at start; an entry
// left unset does nothing.
struct PlaybackListeners {
  void (*trayState)(int iconResource, const char* tip) = nullptr;  // tray icon and its tip
  void (*trayStateWide)(int iconResource, const char16_t* tip) = nullptr;  // the same, UTF-16
  void (*pauseMark)(bool checked) = nullptr;                       // pause item of the menu
  void (*panelOutdated)() = nullptr;  // the status panel redraws at its next pass
};
PlaybackListeners& playbackListeners();

// The ports in use: the platform's own unless a test installed others.
PlaybackPorts& playbackPorts();
// Fills in the platform's adapters (none natively).
void installPlatformPlaybackPorts(PlaybackPorts& ports);

}  // namespace hm
