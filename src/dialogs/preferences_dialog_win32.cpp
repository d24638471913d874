// The preferences dialog (107): the settings record, the tray actions, the three colours and the
// start with Windows.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/file_util.h"
#include "base/ports.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "dialogs/colour_picker_win32.h"
#include "dialogs/dialogs_win32.h"
#include "dialogs/preferences.h"
#include "dialogs/preferences_dialog_win32.h"
#include "dialogs/texts.h"
#include "display/display_win32.h"
#include "display/skin_dialog_win32.h"
#include "resources/ids.h"

namespace hm {

// A variable, not a direct call: openSkinSettings reads it at each use and shows an error when it
// is null.
DLGPROC skinSettingsDialogProc = skinDialogProc;

namespace {

// The sample timer while it has not fired; one preferences dialog is open at a time.
UINT_PTR sampleTimer = 0;

void error(HWND dialog, const char* text) {
  ports().ui->messageBox(dialog, text, texts::kCaptionError, kMbOk | kMbIconError);
}

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Any nonzero value checks the box; OK stores it as 1.
void check(HWND dialog, int id, int32_t on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// Empty text, or text that does not begin with a number, gives 0.
int32_t editNumber(HWND dialog, int id) {
  char text[32] = {};
  getItemText(dialog, id, text, sizeof text);
  return std::atoi(text);
}

// The edit boxes for red, green and blue must have consecutive ids in this order; putColour relies
// on the same layout.
Colour editColour(HWND dialog, int firstId) {
  return {editNumber(dialog, firstId), editNumber(dialog, firstId + 1),
          editNumber(dialog, firstId + 2)};
}

void putColour(HWND dialog, int firstId, const Colour& c) {
  const int32_t parts[] = {c.red, c.green, c.blue};
  for (int i = 0; i < 3; ++i) {
    // Enough for the longest 32-bit number, "-2147483648", with its NUL (12 bytes).
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(parts[i]));
    setItemText(dialog, firstId + i, text);
  }
}

// A stored action outside the range checks no button. firstCheckedAction then gives -1 on OK, and
// the stored value is kept unless the user picks one.
void checkAction(HWND dialog, int first, int32_t action) {
  if (action >= kTrayNone && action <= kTrayExit)
    CheckRadioButton(dialog, first, first + kTrayExit, first + action);
}

int firstCheckedAction(HWND dialog, int first) {
  for (int i = kTrayNone; i <= kTrayExit; ++i)
    if (checked(dialog, first + i)) return i;
  return -1;
}

// The Run value is there; a value too long for the buffer is there as well.
bool autoStartValuePresent() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(texts::prefs::kRunKey).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return false;
  // The data is not examined, only whether the value exists, so the check box says nothing about
  // which program the value starts.
  BYTE data[256];
  DWORD size = sizeof data;
  const LONG result = RegQueryValueExW(key, wide(texts::prefs::kRunValueName).c_str(), nullptr,
                                       nullptr, data, &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS || result == ERROR_MORE_DATA;
}

void onInit(HWND dialog) {
  const Settings& s = settings;
  check(dialog, IDC_PREF_SHOW_AT_START, s.showWindowAtStart);
  check(dialog, IDC_PREF_UNPAUSE, s.unpauseOnTrackChange);
  check(dialog, IDC_PREF_SMALL_WINDOW, s.smallWindow);
  check(dialog, IDC_PREF_IGNORE_MCI_ERRORS, s.ignoreMciErrors);
  check(dialog, IDC_PREF_ALWAYS_ON_TOP, s.alwaysOnTop);
  check(dialog, IDC_PREF_POP_UP, s.popUpWindow);
  check(dialog, IDC_PREF_TRANSPARENT, s.transparentPicture);
  check(dialog, IDC_PREF_USE_SKIN, s.useSkin);
  check(dialog, IDC_PREF_LOCK_POSITION, s.lockWindowPosition);
  checkAction(dialog, IDC_PREF_TRAY_LEFT_FIRST, s.trayLeftClickAction);
  checkAction(dialog, IDC_PREF_TRAY_RIGHT_FIRST, s.trayRightClickAction);
  putColour(dialog, IDC_PREF_BACKGROUND_RED, s.backgroundColour);
  putColour(dialog, IDC_PREF_TEXT_RED, s.textColour);
  putColour(dialog, IDC_PREF_BAR_RED, s.barColour);
  // The dialog is not on screen yet during WM_INITDIALOG, so the sample is drawn by the first
  // tick, 100 ms later.
  sampleTimer = SetTimer(dialog, TIMER_PREF_SAMPLE, 100, nullptr);
  // Drops a request left from an earlier opening of the dialog.
  restartNeeded = 0;
  if (autoStartValuePresent()) check(dialog, IDC_PREF_AUTO_START, 1);
}

void fill(HDC dc, const RECT& r, const Colour& colour) {
  if (HBRUSH brush = CreateSolidBrush(colour.value())) {
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
}

// The sample: background, the bar over its left half and the text, as the panel will show them.
void drawSample(HWND dialog) {
  // The timer is needed for the first drawing alone. Later ones come from posted WM_TIMER
  // messages, which find sampleTimer at 0.
  if (sampleTimer) {
    KillTimer(dialog, sampleTimer);
    sampleTimer = 0;
  }
  HWND sample = GetDlgItem(dialog, IDC_PREF_SAMPLE);
  HDC dc = GetDC(sample);
  if (!dc) return;
  RECT r;
  GetClientRect(sample, &r);
  fill(dc, r, editColour(dialog, IDC_PREF_BACKGROUND_RED));
  // Halved for the bar and doubled again for the text. An odd width loses one pixel: 101 gives a
  // bar of 50 and a text area of 100.
  r.right /= 2;
  fill(dc, r, editColour(dialog, IDC_PREF_BAR_RED));
  r.right *= 2;
  // Keeps the bar and the background visible behind the letters.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, editColour(dialog, IDC_PREF_TEXT_RED).value());
  DrawTextW(dc, wide(texts::prefs::kSampleText).c_str(), -1, &r, DT_CENTER);
  ReleaseDC(sample, dc);
}

// Hands the colour over through pickerColour, first filled from the edit boxes. The picker changes
// it on its OK alone, so after a cancel the same numbers are written back.
void pickColour(HWND dialog, int firstEdit) {
  pickerColour = editColour(dialog, firstEdit);
  if (DialogBoxParamW(appInstance, MAKEINTRESOURCEW(IDD_COLOUR_PICKER), dialog,
                      colourPickerDialogProc, 0) == -1) {
    error(dialog, texts::prefs::kPickerNotReady);
    return;
  }
  putColour(dialog, firstEdit, pickerColour);
  // Asks for a new sample. The id 0 is enough, because the WM_TIMER case does not look at it.
  PostMessageW(dialog, WM_TIMER, 0, 0);
}

void openSkinSettings(HWND dialog) {
  if (!skinSettingsDialogProc ||
      DialogBoxParamW(appInstance, MAKEINTRESOURCEW(IDD_SKIN), dialog, skinSettingsDialogProc,
                      0) == -1)
    error(dialog, texts::prefs::kSkinDialogNotOpened);
}

// Wine keeps a window out of the topmost band while it owns a pop-up, this dialog; the Z order is
// then set again as soon as the dialog has gone.
HWND zOrderDialog = nullptr;
// Belongs to no window, so the system chooses the id and it has to be kept. 0 means that no retry
// is waiting.
UINT_PTR zOrderTimer = 0;

// Reads the setting at the moment of the call, so a delayed retry applies the latest choice. The
// zeros are ignored because of the two flags.
void applyZOrder() {
  SetWindowPos(mainWindow, settings.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

// Runs every 50 ms and does nothing while the dialog still exists. Once it has gone, the timer is
// stopped and the order is set one last time.
void CALLBACK retryZOrder(HWND, UINT, UINT_PTR id, DWORD) {
  if (IsWindow(zOrderDialog)) return;
  KillTimer(nullptr, id);
  zOrderTimer = 0;
  applyZOrder();
}

void setZOrder(HWND dialog) {
  applyZOrder();
  // The style is read back to see whether the change took hold; the retry is set up just when it
  // did not.
  const bool topmost = (GetWindowLongPtrW(mainWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (topmost == (settings.alwaysOnTop != 0)) return;
  zOrderDialog = dialog;
  // A timer already waiting is kept and simply watches the dialog stored above. Starting another
  // would lose the id of the first.
  if (!zOrderTimer) zOrderTimer = SetTimer(nullptr, 0, 50, retryZOrder);
}

// Takes all controls in one go, so the steps of OK work on the same values. The auto-start box is
// not part of the form; applyAutoStart reads it itself.
PreferencesForm readForm(HWND dialog) {
  PreferencesForm f;
  f.showWindowAtStart = checked(dialog, IDC_PREF_SHOW_AT_START);
  f.unpauseOnTrackChange = checked(dialog, IDC_PREF_UNPAUSE);
  f.smallWindow = checked(dialog, IDC_PREF_SMALL_WINDOW);
  f.ignoreMciErrors = checked(dialog, IDC_PREF_IGNORE_MCI_ERRORS);
  f.alwaysOnTop = checked(dialog, IDC_PREF_ALWAYS_ON_TOP);
  f.popUpWindow = checked(dialog, IDC_PREF_POP_UP);
  f.transparentPicture = checked(dialog, IDC_PREF_TRANSPARENT);
  f.useSkin = checked(dialog, IDC_PREF_USE_SKIN);
  f.lockWindowPosition = checked(dialog, IDC_PREF_LOCK_POSITION);
  f.leftClickAction = firstCheckedAction(dialog, IDC_PREF_TRAY_LEFT_FIRST);
  f.rightClickAction = firstCheckedAction(dialog, IDC_PREF_TRAY_RIGHT_FIRST);
  f.backgroundColour = editColour(dialog, IDC_PREF_BACKGROUND_RED);
  f.textColour = editColour(dialog, IDC_PREF_TEXT_RED);
  f.barColour = editColour(dialog, IDC_PREF_BAR_RED);
  return f;
}

void applyToWindow(HWND dialog, const LiveChanges& changes) {
  if (changes.toggleWindow) {
    // Set to the opposite of the wanted state for the toggle to flip: with showWindowAtStart now
    // 1, this stores false and the toggle shows the window.
    windowVisible = settings.showWindowAtStart == 0;
    if (preferencesListeners().toggleWindow) preferencesListeners().toggleWindow();
  }
  if (changes.exStyle) {
    // The style goes in before the Z order, because setZOrder reads the extended style back to
    // judge its result.
    windowExStyle = changes.exStyleValue;
    SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, LONG_PTR(windowExStyle));
    // The frame is drawn anew with the new caption now, not at some later resize.
    SetWindowPos(mainWindow, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  if (changes.topmost) setZOrder(dialog);
}

// The executable is there and can be read, as fileExists says of a CP932 path.
bool fileExistsWide(const std::wstring& path) {
  std::FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Sets or removes the Run value; false when the dialog has to stay open.
bool applyAutoStart(HWND dialog) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(texts::prefs::kRunKey).c_str(), 0, KEY_WRITE, &key) !=
      ERROR_SUCCESS)
    return true;
  bool done = true;
  if (checked(dialog, IDC_PREF_AUTO_START)) {
    // The path is built from the folder's wide path where programDir cannot name it.
    std::wstring executable, value;
    bool fits = false;
    if (programDirNamed) {
      std::string executable932, command;
      fits = autoStartPaths(programDir, executable932, command);
      executable = wide(executable932);
      value = wide(command);
    } else {
      std::u16string executableWide, command;
      fits = autoStartPathsWide(programDirWide, executableWide, command);
      executable.assign(executableWide.begin(), executableWide.end());
      value.assign(command.begin(), command.end());
    }
    if (!fits) {
      error(dialog, texts::prefs::kAutoStartPathTooLong);
      done = false;
    } else if (!fileExistsWide(executable)) {
      error(dialog, texts::prefs::kAutoStartExecutableMissing);
      done = false;
    } else if (RegSetValueExW(key, wide(texts::prefs::kRunValueName).c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(value.c_str()),
                              DWORD((value.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
      error(dialog, texts::prefs::kAutoStartNotSet);
      done = false;
    }
  } else {
    const LONG result = RegDeleteValueW(key, wide(texts::prefs::kRunValueName).c_str());
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
      error(dialog, texts::prefs::kAutoStartNotRemoved);
  }
  RegCloseKey(key);
  return done;
}

// The order matters: checks that can refuse come before the file, and the file comes before the
// changes to the window. Each early return leaves the dialog open for another try.
void onOk(HWND dialog) {
  const PreferencesForm form = readForm(dialog);
  Settings record = recordFromForm(form, settings, restartNeeded);
  // recordFromForm has already put the new lock state into `settings`, so the menu's mark agrees
  // with it even if a later step keeps the dialog open.
  if (preferencesListeners().lockMark) preferencesListeners().lockMark(settings.lockWindowPosition);
  if (!trayActionsReachMenu(record)) {
    ports().ui->messageBox(dialog, texts::prefs::kTrayActionsNeedMenu, texts::kCaptionWarning,
                           kMbOk | kMbIconWarning);
    return;
  }
  takeColours(form, record, settings);
  makeProgramDirCurrent();
  // When the file cannot be written, applyRecord has not run, so the values it compares still
  // differ and the next OK applies them.
  if (!writeSettings(record)) {
    error(dialog, texts::prefs::kFileNotWritten);
    return;
  }
  // applyRecord finishes first and updates `settings`, which applyToWindow and setZOrder then
  // read.
  applyToWindow(dialog, applyRecord(record, settings));
  // One handler deletes and creates them: no panel pass can run in between.
  recreateColourObjects();
  // The file and the window are done by now. If this keeps the dialog open, a second OK with the
  // same choices finds no differences left to apply to the window.
  if (!applyAutoStart(dialog)) return;
  if (restartNeeded) promptRestart(dialog);
  EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK preferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      onInit(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The ids of a group are consecutive. Checking the clicked button clears the others of its
      // range and leaves the second group alone.
      if (id >= IDC_PREF_TRAY_LEFT_FIRST && id <= IDC_PREF_TRAY_LEFT_LAST) {
        CheckRadioButton(dialog, IDC_PREF_TRAY_LEFT_FIRST, IDC_PREF_TRAY_LEFT_LAST, id);
        return FALSE;
      }
      if (id >= IDC_PREF_TRAY_RIGHT_FIRST && id <= IDC_PREF_TRAY_RIGHT_LAST) {
        CheckRadioButton(dialog, IDC_PREF_TRAY_RIGHT_FIRST, IDC_PREF_TRAY_RIGHT_LAST, id);
        return FALSE;
      }
      switch (id) {
        case IDC_PREF_PICK_BACKGROUND: pickColour(dialog, IDC_PREF_BACKGROUND_RED); return TRUE;
        case IDC_PREF_PICK_TEXT: pickColour(dialog, IDC_PREF_TEXT_RED); return TRUE;
        case IDC_PREF_PICK_BAR: pickColour(dialog, IDC_PREF_BAR_RED); return TRUE;
        case IDC_PREF_OK: onOk(dialog); return TRUE;
        // If the first sample has not been drawn yet, its timer ends with the window, and the next
        // onInit overwrites the stored id.
        case IDC_PREF_CANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_PREF_SKIN_SETTINGS: openSkinSettings(dialog); return TRUE;
        default: return FALSE;  // IDCANCEL from Esc among them: nothing
      }
    }
    // Takes any timer id, the one set in onInit as well as the 0 of the posted messages.
    case WM_TIMER:
      drawSample(dialog);
      return TRUE;
    // The sample is not drawn from WM_PAINT. A click on the dialog's own surface draws it again,
    // with the numbers now in the edit boxes.
    case WM_LBUTTONUP:
      PostMessageW(dialog, WM_TIMER, 0, 0);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace hm
