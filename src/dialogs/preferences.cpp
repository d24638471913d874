#include "dialogs/preferences.h"

namespace hm {

namespace {

int32_t word(bool checked) { return checked ? 1 : 0; }

// -1 (no button checked) and any other value outside the range keep the stored action.
int32_t trayAction(int firstChecked, int32_t stored) {
  return firstChecked >= kTrayNone && firstChecked <= kTrayExit ? firstChecked : stored;
}

}  // namespace

Settings recordFromForm(const PreferencesForm& form, Settings& live, int& restartNeeded) {
  // Starting from a copy carries settings that have no control in the form over into the record.
  Settings record = live;
  record.showWindowAtStart = word(form.showWindowAtStart);
  record.unpauseOnTrackChange = word(form.unpauseOnTrackChange);

  record.smallWindow = word(form.smallWindow);
  // Only the tool window needs a new start; the framed style can be taken at once.
  if (form.smallWindow && live.smallWindow == 0) restartNeeded = 1;

  record.ignoreMciErrors = word(form.ignoreMciErrors);
  record.alwaysOnTop = word(form.alwaysOnTop);

  record.popUpWindow = word(form.popUpWindow);
  live.popUpWindow = record.popUpWindow;
  record.transparentPicture = word(form.transparentPicture);
  live.transparentPicture = record.transparentPicture;

  record.useSkin = word(form.useSkin);
  // Has to come before `live` takes the new value. The flag is raised but not lowered here, so it
  // survives a second OK.
  if (record.useSkin != live.useSkin) restartNeeded = 1;
  live.useSkin = record.useSkin;

  record.lockWindowPosition = word(form.lockWindowPosition);
  live.lockWindowPosition = record.lockWindowPosition;

  record.trayLeftClickAction = trayAction(form.leftClickAction, live.trayLeftClickAction);
  record.trayRightClickAction = trayAction(form.rightClickAction, live.trayRightClickAction);
  return record;
}

bool trayActionsReachMenu(const Settings& record) {
  return record.trayLeftClickAction == kTrayShowMenu ||
         record.trayRightClickAction == kTrayShowMenu;
}

void takeColours(const PreferencesForm& form, Settings& record, Settings& live) {
  record.backgroundColour = live.backgroundColour = form.backgroundColour;
  record.textColour = live.textColour = form.textColour;
  record.barColour = live.barColour = form.barColour;
}

LiveChanges applyRecord(const Settings& record, Settings& live) {
  LiveChanges changes;
  if (record.showWindowAtStart != live.showWindowAtStart) {
    live.showWindowAtStart = record.showWindowAtStart;
    changes.toggleWindow = true;
  }
  if (record.unpauseOnTrackChange != live.unpauseOnTrackChange)
    live.unpauseOnTrackChange = record.unpauseOnTrackChange;
  if (record.smallWindow != live.smallWindow) {
    live.smallWindow = record.smallWindow;
    changes.exStyle = true;
    changes.exStyleValue = live.smallWindow ? kExToolWindow : (kExClientEdge | kExWindowEdge);
  }
  if (record.alwaysOnTop != live.alwaysOnTop) {
    live.alwaysOnTop = record.alwaysOnTop;
    changes.topmost = true;
    changes.topmostOn = live.alwaysOnTop != 0;
  }
  // These need no action on the window, so they are copied without a comparison.
  live.ignoreMciErrors = record.ignoreMciErrors;
  live.trayLeftClickAction = record.trayLeftClickAction;
  live.trayRightClickAction = record.trayRightClickAction;
  return changes;
}

PreferencesListeners& preferencesListeners() {
  static PreferencesListeners instance;
  return instance;
}

bool autoStartPaths(const std::string& programDir, std::string& executable,
                    std::string& runCommand) {
  executable = programDir + "\\Harmonaut.exe";
  runCommand = "\"" + executable + "\"";
  // The quotes count as well: 239 bytes of programDir + 14 + 2 = 255 still fits. Both strings are
  // filled in either case.
  return runCommand.size() <= kAutoStartPathLimit;
}

bool autoStartPathsWide(const std::u16string& programDir, std::u16string& executable,
                        std::u16string& runCommand) {
  executable = programDir + u"\\Harmonaut.exe";
  runCommand = u"\"" + executable + u"\"";
  return runCommand.size() <= kAutoStartPathLimit;
}

}  // namespace hm
