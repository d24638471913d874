// The skin settings dialog (114).
#include "display/skin_dialog_win32.h"

#include <commdlg.h>

#include <cstdio>

#include "base/ports.h"
#include "base/program_dir.h"
#include "base/shell_win32.h"
#include "base/text932.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "display/skin_description.h"
#include "display/skin_writer.h"
#include "display/texts.h"
#include "resources/ids.h"

namespace hm {
namespace {

// Every field of the dialog holds at most this many characters, as skin.cfg's readers expect.
constexpr DWORD kFieldChars = 255;

const int kNumberFields[4] = {IDC_SKIN_LEFT, IDC_SKIN_TOP, IDC_SKIN_RIGHT, IDC_SKIN_BOTTOM};

// The whole text of a field. Typing stops at 255 characters, which may be twice as many bytes
// of CP932; a longer text is never cut, as it would name another file.
std::string fieldText(HWND dialog, int id) { return itemText(dialog, id); }

void showError(HWND dialog, const char* text) {
  ports().ui->messageBox(dialog, text, texts::kCaptionError, kMbOk | kMbIconError);
}

// `name` (CP932) as skin.cfg holds it: the set-up reads at most 255 bytes. A longer one is
// replaced by the short path of the file it names when that fits; false when nothing fits.
bool fitSkinName(const std::wstring& path, std::string& name) {
  if (name.size() <= kSkinNameLimit) return true;
  wchar_t shortPath[MAX_PATH] = {};
  const DWORD n = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  bool whole = false;
  std::string bytes = narrow(shortPath, &whole);
  if (!whole || bytes.size() > kSkinNameLimit) return false;
  name = std::move(bytes);
  return true;
}

// A name without a drive or a leading backslash is relative to the program folder, as set-up
// reads it, whatever folder a file dialog left current.
bool relativeName(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  return !(name.size() >= 2 && name[1] == ':');
}

void onInit(HWND dialog) {
  for (int id : {IDC_SKIN_FILE, IDC_SKIN_LEFT, IDC_SKIN_TOP, IDC_SKIN_RIGHT, IDC_SKIN_BOTTOM})
    SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, kFieldChars, 0);
  setItemText(dialog, IDC_SKIN_FILE, skinFileName.c_str());
  CheckDlgButton(dialog, IDC_SKIN_AUTO, statusRectAuto ? BST_CHECKED : BST_UNCHECKED);
  const int edges[4] = {statusRect.left, statusRect.top, statusRect.right, statusRect.bottom};
  for (int i = 0; i < 4; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", edges[i]);
    setItemText(dialog, kNumberFields[i], text);
  }
}

void onBrowse(HWND dialog) {
  std::string name = fieldText(dialog, IDC_SKIN_FILE);
  // A name of the program folder is proposed with it: the open dialog would otherwise start in
  // the folder it last showed, and a bare name typed there would name a picture of that folder.
  // A program folder that programDir cannot name is the dialog's starting folder instead
  // (chooseSkinBitmap).
  if (name.empty()) name = texts::display::kSkinPictureFilterPattern;
  if (programDirNamed && relativeName(name)) name = programDir + "\\" + name;
  if (chooseSkinBitmap(dialog, name)) setItemText(dialog, IDC_SKIN_FILE, name.c_str());
}

void onOk(HWND dialog) {
  SkinDialogFields fields;
  fields.fileName = fieldText(dialog, IDC_SKIN_FILE);
  // The file dialog may have left another folder current; a relative name is the program
  // folder's.
  makeProgramDirCurrent();
  // The next start would refuse the name, and the reset it then offers deletes every setting.
  if (!fitSkinName(windowTextWide(GetDlgItem(dialog, IDC_SKIN_FILE)), fields.fileName)) {
    showError(dialog, texts::display::kSkinNameTooLong);
    return;
  }
  if (skinPictureChanged(skinFileName, fields.fileName, isLeadByte932)) restartNeeded = 1;
  skinFileName = fields.fileName;
  fields.statusRectAuto = IsDlgButtonChecked(dialog, IDC_SKIN_AUTO) == BST_CHECKED;
  for (int i = 0; i < 4; ++i) fields.numbers[i] = fieldText(dialog, kNumberFields[i]);
  if (!saveSkinDescription(fields)) {
    showError(dialog, texts::display::kSkinNotSaved);
    return;
  }
  EndDialog(dialog, 0);
}

}  // namespace

bool chooseSkinBitmap(HWND owner, std::string& name) {
  wchar_t file[kFieldChars + 1] = {};
  wchar_t title[kFieldChars + 1] = {};
  std::wstring initialDir;
  // No CP932 text is longer in UTF-16 than in bytes: a proposal of 255 bytes fits.
  std::wstring proposal = wide(name);
  const std::wstring programFolder(programDirWide.begin(), programDirWide.end());
  if (name.size() > kFieldChars) {
    // A proposal too long for the dialog's buffer lists the pictures of the program folder.
    proposal = wide(texts::display::kSkinPictureFilterPattern);
    initialDir = programDirNamed ? wide(programDir) : programFolder;
  } else if (!programDirNamed && relativeName(name)) {
    initialDir = programFolder;
  }
  proposal.copy(file, kFieldChars);
  // Filter pairs, each part NUL-ended, the list ended by one more NUL.
  const std::wstring filter = wide(texts::display::kSkinPictureFilterName) + L'\0' +
                              wide(texts::display::kSkinPictureFilterPattern) + L'\0' + L'\0';
  const std::wstring dialogTitle = wide(texts::display::kSkinPictureTitle);
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  // The sizes count the terminating NUL: room for a path of 255 characters, as the field holds.
  ofn.lpstrFile = file;
  ofn.nMaxFile = kFieldChars + 1;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = kFieldChars + 1;
  ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  ofn.lpstrTitle = dialogTitle.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&ofn)) return false;
  std::string chosen;
  if (!pathIn932(file, chosen)) {
    // skin.cfg holds CP932: a picture it cannot name is refused like a cancel.
    showError(owner, texts::kFileOutsideCodePage);
    return false;
  }
  if (!fitSkinName(file, chosen)) {
    showError(owner, texts::display::kSkinNameTooLong);
    return false;
  }
  name = chosen;
  return true;
}

INT_PTR CALLBACK skinDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      onInit(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: onOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_SKIN_BROWSE: onBrowse(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace hm
