// Player set-up (WM_CREATE) and tear-down (WM_DESTROY).
#include <windows.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>

#include "app/audio_warmup_win32.h"
#include "app/media_keys_win32.h"
#include "app/setup_win32.h"
#include "app/tray_win32.h"
#include "app/window_win32.h"
#include "base/file_util.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "catalogue/catalogue_win32.h"
#include "dialogs/preferences.h"
#include "display/display_win32.h"
#include "playback/device_volume.h"
#include "playback/playback_ports.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"
#include "volume/volume_win32.h"

namespace hm {

// Builds the player's running state step by step when the main window is created and takes it
// apart again when the window is destroyed. connectPlaybackListeners runs before the window
// exists, so its hooks look up the menu and window handles only when they are called. playerSetup
// stops at the first step that fails and sets setupFailed; setupDone turns true only after the
// last step. playerTeardown checks the menus and the timer before releasing them, since set-up may
// have stopped before making them.
bool setupDone = false;
// The entry point shows its own "window not created" message only while this is false, so a failed
// set-up is not reported twice.
bool setupFailed = false;
UINT_PTR mainTimer = 0;

namespace {

bool failSetup() {
  setupFailed = true;
  return false;
}

}  // namespace

void connectPlaybackListeners() {
  PlaybackListeners& listeners = playbackListeners();
  listeners.trayState = [](int iconResource, const char* tip) { modifyTray(iconResource, tip); };
  listeners.trayStateWide = [](int iconResource, const char16_t* tip) {
    modifyTrayWide(iconResource, tip);
  };
  listeners.pauseMark = [](bool checked) {
    CheckMenuItem(mainMenu, CMD_PAUSE, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  };
  listeners.panelOutdated = [] { lastBarWidth = -1; };
  // The open track's device follows the master volume where the mixer does not reach it.
  volumeListeners().levelSet = followMasterLevel;

  // The preferences dialog shows or hides the window and moves the lock's check mark.
  PreferencesListeners& preferences = preferencesListeners();
  preferences.toggleWindow = [] { toggleWindow(mainWindow); };
  preferences.lockMark = [](bool checked) {
    CheckMenuItem(mainMenu, CMD_LOCK_POSITION, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  };
}

// A failing step undoes nothing here: the tray icon, the menus and the timer stay until
// playerTeardown removes them.
bool playerSetup(HWND window) {
  recordProgramDir();
  std::srand(unsigned(std::time(nullptr)));
  limitWarned = false;
  defaultVolumeRead = getMasterVolume(defaultVolume);
  loadingMenu = buildLoadingMenu();
  char tip[128];
  std::snprintf(tip, sizeof tip, texts::kTipStarting, texts::kProgramTitle);
  addTray(window, IDI_TRAY_STARTING, tip);
  mainDialogFree = true;
  menuTracking = false;

  if (!ensureFolderFiles()) return failSetup();
  // Comes before the catalogue is built, so that the worker starts the devices while this thread
  // reads the folders.
  audioKindsKnown();
  if (!loadFolderList()) return failSetup();
  if (!rebuildCatalogue(window)) return failSetup();
  // A rebuild can succeed and still find no track, which also ends the set-up.
  if (trackCount <= 0) {
    messageBox(window, texts::kNoPlayableFile, texts::kCaptionWarning, MB_OK | MB_ICONERROR);
    return failSetup();
  }

  mainTimer = SetTimer(window, TIMER_MAIN, 100, nullptr);
  if (mainTimer == 0) {
    messageBox(window, texts::kTimerFailed, texts::kCaptionError, MB_OK | MB_ICONERROR);
    return failSetup();
  }

  extensionMenu = buildExtensionMenu();
  volumeMenu = buildVolumeMenu();
  mainMenu = buildMainMenu();
  createDrawingObjects();
  resetPlaybackState();

  if (!readSkinDescription()) return failSetup();
  if (!applySkin(window)) return failSetup();
  registerHotkeys(window);
  registerMediaKeys(window);

  volumeDialogFree = true;
  controllerDialogFree = true;
  dragging = false;
  creditsShown = false;
  setupDone = true;
  return true;
}

void offerReset(HWND window) {
  if (messageBox(window, texts::kResetQuestion, texts::kCaptionWarning,
                 MB_YESNO | MB_ICONWARNING) == IDYES) {
    // The names below are relative, so the current directory decides which files are deleted.
    makeProgramDirCurrent();
    for (const char* name : {"directories.txt", "preference.dat", "winloc.dat", "types.dat",
                             "disabledir.txt", "skin.cfg"})
      removeFile(name);
    messageBox(window, texts::kResetDone, texts::kCaptionConfirm, MB_OK | MB_ICONINFORMATION);
  }
}

void playerTeardown(HWND window) {
  withdrawAudioFigures(window);
  releaseDisplay();
  // Playback ends before the volume is put back, so the track is not heard at the restored level.
  stopPlayback();
  // Without a value read from the mixer (or set in the volume dialog) there is nothing to
  // restore: writing the initial 0 would silence the system at exit.
  if (defaultVolumeRead) setMasterVolume(defaultVolume);
  unregisterHotkeys(window);
  unregisterMediaKeys(window);
  makeProgramDirCurrent();
  deleteTray();
  deleteDrawingObjects();
  for (HMENU* menu : {&mainMenu, &folderMenu, &loadingMenu, &extensionMenu, &volumeMenu}) {
    // DestroyMenu takes submenus with it, so a handle later in the list may already be gone;
    // IsMenu catches that.
    if (*menu && IsMenu(*menu)) DestroyMenu(*menu);
    *menu = nullptr;
  }
  // The timer is killed by its id: with a window given, SetTimer's result only tells success from
  // failure.
  if (mainTimer) KillTimer(window, TIMER_MAIN);
  mainTimer = 0;
  setupDone = false;
}

}  // namespace hm
