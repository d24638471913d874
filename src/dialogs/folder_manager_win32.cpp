// The folder manager dialog (111): the enabled and disabled folder lists, folder-set files, and
// OK writing directories.txt and disabledir.txt.
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/ports.h"
#include "base/program_dir.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "catalogue/catalogue_win32.h"
#include "dialogs/dialogs_win32.h"
#include "dialogs/folder_manager_win32.h"
#include "dialogs/folder_set.h"
#include "dialogs/texts.h"
#include "resources/ids.h"

namespace hm {

// Every move or delete puts this back to -1, so the next tick compares the list's selection afresh
// instead of trusting an index that may now stand for another entry.
int shownEnabledIndex = -1;
int shownDisabledIndex = -1;

namespace {

namespace t = texts::folders;

// 255 bytes of path and the closing NUL, 256 in all.
constexpr std::size_t kPathBytes = kFolderEntryLimit + 1;
// The file dialogs' buffers: room for the name and the extension the save dialog may add.
constexpr std::size_t kFileBufferBytes = 264;
// Passed as the size of both buffers, so the dialog is told of fewer characters than either array
// holds.
constexpr DWORD kFileChars = 255;

// The remembered id of the selection timer; 0 when it could not be started.
UINT_PTR selectionTimer = 0;

// The text each list entry stands for, as the files hold it; an entry's item data is its index
// here. An entry shows the long path a stored short path names (shownPath), and the files get
// back what they held.
std::vector<std::string> storedTexts;

void showError(HWND owner, const char* text) {
  ports().ui->messageBox(owner, text, texts::kCaptionError, kMbOk | kMbIconError);
}

// --- file dialogs ---

bool chooseFolderSet(HWND owner, char* path, bool save) {
  wchar_t file[kFileBufferBytes] = {};
  wchar_t title[kPathBytes] = {};
  // The initial name is at most 255 bytes of CP932, so at most 255 UTF-16 units.
  wide(path).copy(file, kPathBytes - 1);
  // One filter pair, each part NUL-ended, the list ended by one more NUL.
  const std::wstring filter =
      wide(t::kFilterName) + L'\0' + wide(t::kFilterPattern) + L'\0' + L'\0';
  const std::wstring dialogTitle = wide(save ? t::kSaveTitle : t::kOpenTitle);
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  ofn.hwndOwner = owner;
  ofn.hInstance = appInstance;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = kFileChars;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = kFileChars;
  ofn.lpstrTitle = dialogTitle.c_str();
  // A program folder that programDir cannot name is proposed by its wide path (initialName).
  const std::wstring programFolder(programDirWide.begin(), programDirWide.end());
  if (!programDirNamed && !programFolder.empty()) ofn.lpstrInitialDir = programFolder.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY |
              (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!chosen) {
    // A name longer than the buffer is refused rather than cut to another file's name.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) showError(owner, t::kFileNotOpened);
    return false;
  }
  std::string typed;
  if (!pathIn932(file, typed)) {
    // Folder-set files are named by CP932 paths: a path it cannot hold is refused like a cancel.
    showError(owner, texts::kFileOutsideCodePage);
    return false;
  }
  const std::string name = save ? withFolderSetExtension(typed) : typed;
  if (!fitsFolderEntry(name)) {
    showError(owner, t::kFileNotOpened);
    return false;
  }
  // The dialog asked about overwriting the name as typed, not the one with ".qrv" added.
  if (save && name != typed && fileExists(name.c_str())) {
    std::string question = texts::kOverwriteQuestion;
    question.replace(question.find("%s"), 2, name);
    if (ports().ui->messageBox(owner, question, texts::kCaptionConfirm,
                               kMbYesNo | kMbIconWarning) != kIdYes)
      return false;
  }
  std::memcpy(path, name.c_str(), name.size() + 1);
  return true;
}

// "programDir\name", or the bare name when that does not fit the 256-byte buffer (the dialog
// then starts in the current folder) or when programDir cannot name the folder (the dialog then
// starts in it by its wide path).
void initialName(char* path, const char* name) {
  const std::string full = programDir + "\\" + name;
  const std::string& chosen =
      programDirNamed && fitsFolderEntry(full) ? full : std::string(name);
  std::snprintf(path, kPathBytes, "%s", chosen.c_str());
}

// --- the two lists ---

HWND control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

std::string entryText(HWND list, int index) {
  const LRESULT data = SendMessageW(list, LB_GETITEMDATA, WPARAM(index), 0);
  std::string text = data >= 0 && std::size_t(data) < storedTexts.size()
                         ? storedTexts[std::size_t(data)]
                         : listItemText(list, index);
  if (text.size() >= kPathBytes) return std::string();
  return text;
}

// What the list shows of entry `index`.
std::wstring shownText(HWND list, int index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0);
  if (length < 0) return std::wstring();
  std::vector<wchar_t> text(std::size_t(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
  return text.data();
}

// Reads the entries in list order. If the count fails it is LB_ERR (-1), the loop does not run and
// the result is empty.
std::vector<std::string> entries(HWND list) {
  std::vector<std::string> out;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) out.push_back(entryText(list, int(i)));
  return out;
}

void append(HWND list, const std::string& text) {
  const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, LPARAM(shownPath(text).c_str()));
  if (at < 0) return;
  SendMessageW(list, LB_SETITEMDATA, WPARAM(at), LPARAM(storedTexts.size()));
  storedTexts.push_back(text);
}

// Replaces the whole content. The reset also drops the selection, so the next tick clears the edit
// box if it was showing an entry.
void fill(HWND list, const std::vector<std::string>& texts) {
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& text : texts) append(list, text);
}

// With nothing selected this is LB_ERR, which is -1, the same "none" that followSelection expects.
int selection(HWND list) { return int(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

FolderSet currentLists(HWND dialog) {
  return {entries(control(dialog, IDC_FOLDERS_ENABLED)),
          entries(control(dialog, IDC_FOLDERS_DISABLED))};
}

void showLists(HWND dialog, const FolderSet& lists) {
  fill(control(dialog, IDC_FOLDERS_ENABLED), lists.enabled);
  fill(control(dialog, IDC_FOLDERS_DISABLED), lists.disabled);
}

// Forgetting the id makes a second call do nothing.
void stopSelectionTimer(HWND dialog) {
  if (selectionTimer != 0) KillTimer(dialog, selectionTimer);
  selectionTimer = 0;
}

// --- handlers ---

void onInit(HWND dialog) {
  storedTexts.clear();
  FolderSet lists;
  readFolderManagerLists(dialog, lists);
  showLists(dialog, lists);
  shownEnabledIndex = shownDisabledIndex = -1;
  const bool started = SetTimer(dialog, TIMER_FOLDER_SELECTION, 100, nullptr) != 0;
  selectionTimer = started ? TIMER_FOLDER_SELECTION : 0;
}

void followList(HWND dialog, int listId, int editId, int& shown) {
  HWND list = control(dialog, listId);
  const int s = selection(list);
  switch (followSelection(s, shown)) {
    case ShownEntry::kKeep: break;
    case ShownEntry::kClear: setItemText(dialog, editId, ""); break;
    case ShownEntry::kShow: SetDlgItemTextW(dialog, editId, shownText(list, s).c_str()); break;
  }
}

void onSelectionTick(HWND dialog) {
  followList(dialog, IDC_FOLDERS_ENABLED, IDC_FOLDERS_ENABLED_TEXT, shownEnabledIndex);
  followList(dialog, IDC_FOLDERS_DISABLED, IDC_FOLDERS_DISABLED_TEXT, shownDisabledIndex);
}

// Moves the selected entry to the end of the append path of the other list. Without a selection
// nothing moves, but the edit box is still cleared.
void moveOne(HWND dialog, int fromId, int toId, int fromEditId) {
  HWND from = control(dialog, fromId);
  const int s = selection(from);
  if (s != LB_ERR) {
    // The text has to be read before the deletion, after which index `s` no longer stands for this
    // entry.
    const std::string text = entryText(from, s);
    SendMessageW(from, LB_DELETESTRING, WPARAM(s), 0);
    append(control(dialog, toId), text);
  }
  // Both lists have changed. A list that still has a selection gets its text written again at the
  // next tick.
  shownEnabledIndex = shownDisabledIndex = -1;
  setItemText(dialog, fromEditId, "");
}

// Takes index 0 again and again, because each deletion moves the rest up by one: A, B, C leave in
// that order. The count is read once beforehand, as it shrinks during the loop. The source's edit
// box is left to the next tick, which finds no selection and clears it.
void moveAll(HWND dialog, int fromId, int toId) {
  HWND from = control(dialog, fromId);
  HWND to = control(dialog, toId);
  const LRESULT n = SendMessageW(from, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    const std::string text = entryText(from, 0);
    SendMessageW(from, LB_DELETESTRING, 0, 0);
    append(to, text);
  }
}

void addBrowsedFolder(HWND dialog) {
  char path[kPathBytes] = {};
  if (!browseForFolder(dialog, t::kPromptAddFolder, path)) return;
  // An item without a file-system path, or one too long to hold, cannot be searched.
  if (path[0] == '\0') {
    showError(dialog, t::kFolderNotSelectable);
    return;
  }
  append(control(dialog, IDC_FOLDERS_ENABLED), path);
}

// Asks before deleting. After a No the entry stays selected, so resetting `shown` makes the next
// tick put its text back into the box cleared here.
void deleteSelected(HWND dialog, int listId, int editId, int& shown) {
  HWND list = control(dialog, listId);
  const int s = selection(list);
  if (s != LB_ERR) {
    // Room for the question and the longest entry together. sizeof counts the text only while
    // kDeleteQuestion is an array; for a pointer it would give the pointer's size.
    char question[kPathBytes + sizeof t::kDeleteQuestion];
    std::snprintf(question, sizeof question, t::kDeleteQuestion, entryText(list, s).c_str());
    if (ports().ui->messageBox(dialog, question, texts::kCaptionDelete,
                               kMbYesNo | kMbIconQuestion) == kIdYes)
      SendMessageW(list, LB_DELETESTRING, WPARAM(s), 0);
  }
  shown = -1;
  setItemText(dialog, editId, "");
}

// Saves the lists as they stand in the dialog, including changes not yet confirmed with OK. The
// result is not needed here, since saveFolderSet reports its own failure.
void saveSet(HWND dialog) {
  char path[kPathBytes];
  initialName(path, t::kDefaultSetName);
  if (!chooseFolderSetToSave(dialog, path)) return;
  saveFolderSet(dialog, path, currentLists(dialog));
}

void loadSet(HWND dialog) {
  char path[kPathBytes];
  initialName(path, t::kSetPattern);
  if (!chooseFolderSetToOpen(dialog, path)) return;
  // Loaded into a separate set, so a file that is refused leaves both lists as they were. Nothing
  // reaches directories.txt before OK.
  FolderSet set;
  if (loadFolderSet(dialog, path, set)) showLists(dialog, set);
}

void onOk(HWND dialog) {
  // On failure the message has been shown already. The dialog stays open with its lists intact and
  // the timer still running, so the user can try again.
  if (!writeFolderManagerLists(dialog, currentLists(dialog))) return;
  stopSelectionTimer(dialog);
  promptRestart(dialog);
  EndDialog(dialog, 0);
}

// Drops the changes to the lists; folder-set files saved in the meantime remain.
void onCancel(HWND dialog) {
  stopSelectionTimer(dialog);
  EndDialog(dialog, 0);
}

// The notification code is not looked at. Messages from the lists and edit boxes, such as the
// change caused by setItemText, carry ids without a case and end in the default.
void onCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_FOLDERS_ENABLE:
      moveOne(dialog, IDC_FOLDERS_DISABLED, IDC_FOLDERS_ENABLED, IDC_FOLDERS_DISABLED_TEXT);
      break;
    case IDC_FOLDERS_DISABLE:
      moveOne(dialog, IDC_FOLDERS_ENABLED, IDC_FOLDERS_DISABLED, IDC_FOLDERS_ENABLED_TEXT);
      break;
    case IDC_FOLDERS_ENABLE_ALL: moveAll(dialog, IDC_FOLDERS_DISABLED, IDC_FOLDERS_ENABLED); break;
    case IDC_FOLDERS_DISABLE_ALL: moveAll(dialog, IDC_FOLDERS_ENABLED, IDC_FOLDERS_DISABLED); break;
    case IDC_FOLDERS_LOAD: loadSet(dialog); break;
    case IDC_FOLDERS_SAVE: saveSet(dialog); break;
    case IDC_FOLDERS_ADD: addBrowsedFolder(dialog); break;
    case IDC_FOLDERS_DELETE_ENABLED:
      deleteSelected(dialog, IDC_FOLDERS_ENABLED, IDC_FOLDERS_ENABLED_TEXT, shownEnabledIndex);
      break;
    case IDC_FOLDERS_DELETE_DISABLED:
      deleteSelected(dialog, IDC_FOLDERS_DISABLED, IDC_FOLDERS_DISABLED_TEXT, shownDisabledIndex);
      break;
    case IDC_FOLDERS_OK: onOk(dialog); break;
    case IDC_FOLDERS_CANCEL: onCancel(dialog); break;
    default: break;  // IDCANCEL among them: Esc does nothing here
  }
}

}  // namespace

bool chooseFolderSetToOpen(HWND owner, char* path) { return chooseFolderSet(owner, path, false); }
bool chooseFolderSetToSave(HWND owner, char* path) { return chooseFolderSet(owner, path, true); }

INT_PTR CALLBACK folderManagerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: onInit(dialog); return TRUE;
    case WM_COMMAND: onCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_TIMER:
      if (wParam == TIMER_FOLDER_SELECTION) onSelectionTick(dialog);
      return TRUE;
    // Handled here because the default handling would turn WM_CLOSE into IDCANCEL, which onCommand
    // ignores.
    case WM_CLOSE: onCancel(dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace hm
