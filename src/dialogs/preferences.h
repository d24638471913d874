// The decisions of the preferences dialog's OK: what the controls make of the record, which
// values take effect at once, which ones need a restart, and the auto-start value's data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/settings.h"

namespace hm {

// What the dialog's controls hold when OK is pressed.
struct PreferencesForm {
  bool showWindowAtStart = false;
  bool unpauseOnTrackChange = false;
  bool smallWindow = false;
  bool ignoreMciErrors = false;
  bool alwaysOnTop = false;
  bool popUpWindow = false;
  bool transparentPicture = false;
  bool useSkin = false;
  bool lockWindowPosition = false;
  // The first checked button of each radio group (0..5), -1 when none is checked.
  int leftClickAction = -1;
  int rightClickAction = -1;
  // atoi of the hidden edit boxes.
  Colour backgroundColour;
  Colour textColour;
  Colour barColour;
};

// Steps 1 to 3 of OK: the record from the check boxes and the radio groups. The four values that
// take effect at once (pop-up, transparent picture, skin, position lock) go into `live` now;
// turning the small window on or changing the skin raises `restartNeeded`. A radio group without
// a checked button keeps the stored action. Colours are left as `live` holds them.
Settings recordFromForm(const PreferencesForm& form, Settings& live, int& restartNeeded);

// Step 4: one of the two tray clicks must open the menu.
bool trayActionsReachMenu(const Settings& record);

// Step 5: the three colours into the record and into `live`.
void takeColours(const PreferencesForm& form, Settings& record, Settings& live);

// Step 8: the values that change the running window, applied to `live` when they differ.
struct LiveChanges {
  bool toggleWindow = false;  // show or hide the main window now
  bool exStyle = false;       // new extended style `exStyleValue`, without the topmost bit
  uint32_t exStyleValue = 0;
  bool topmost = false;       // new Z order: topmost when `topmostOn`
  bool topmostOn = false;
};
LiveChanges applyRecord(const Settings& record, Settings& live);

// The auto-start value: `executable` is "<programDir>\Harmonaut.exe", `runCommand` the same in
// double quotes, so that a folder with spaces never starts another program. False when the quoted
// path does not fit the 255 bytes of the value's buffer.
constexpr std::size_t kAutoStartPathLimit = 255;
bool autoStartPaths(const std::string& programDir, std::string& executable,
                    std::string& runCommand);
// The same from the program folder's wide path, for a folder that programDir cannot name; the
// limit counts UTF-16 units.
bool autoStartPathsWide(const std::u16string& programDir, std::u16string& executable,
                        std::u16string& runCommand);

// What the dialog changes in the main window, which lives above this folder. The application
// plugs them in at start; an entry left unset does nothing.
struct PreferencesListeners {
  void (*toggleWindow)() = nullptr;            // toggleWindow(mainWindow)
  void (*lockMark)(bool checked) = nullptr;    // the check of item 216 of the main menu
};
PreferencesListeners& preferencesListeners();

}  // namespace hm
