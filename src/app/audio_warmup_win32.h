// The audio device's start, moved off the user-interface thread.
#pragma once

#include <windows.h>

namespace hm {

// Starting the wave and mixer drivers (the first mixer call does it) takes about a tenth of a
// second, and the set-up's first mixer read used to wait for it with nothing else going on.
// This object starts them on a worker thread while the main thread makes the window, the tray
// and the catalogue: the worker opens and closes the mixer, and once the enabled kinds are
// known, the MCI device of wav files. The first mixer call waits for the mixer's part, the
// first MCI open for the device's, each only while it still runs. The worker changes no
// volume, shows nothing and touches no file; when it fails, the main thread's own calls fail
// as they always did.
//
// Made once by the entry point, after the DLL search has been limited to System32 and after
// the common controls have been loaded: begun beside that load, the driver's start and the
// load held each other up (one loader lock serves the process; under Wine the worker took
// three times as long, and the window came later). Its end waits for the worker, so that the
// process never ends while the thread is inside a driver.
//
// For the start-up benchmark, the main window carries two properties after each wait:
// "Harmonaut.AudioWarmupUs", the worker's time in the drivers so far, and
// "Harmonaut.AudioWaitUs", how long the main thread has waited for it, both in microseconds
// plus one (a property of 0 cannot be told from a missing one).
class AudioWarmup {
 public:
  AudioWarmup();
  ~AudioWarmup();
  AudioWarmup(const AudioWarmup&) = delete;
  AudioWarmup& operator=(const AudioWarmup&) = delete;
};

// Called once extensionEnabled has been read: the worker goes on to the devices it names.
void audioKindsKnown();

// The tear-down takes the two properties off the main window before it is destroyed.
void withdrawAudioFigures(HWND window);

}  // namespace hm
