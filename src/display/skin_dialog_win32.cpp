// The skin settings dialog (114).
#include "display/skin_dialog_win32.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "base/ports.h"
#include "base/program_dir.h"
#include "base/shell_win32.h"
#include "base/texts.h"
#include "display/skin_description.h"
#include "display/skin_writer.h"
#include "display/texts.h"
#include "resources/ids.h"

namespace hm {
namespace {

// Every field of the dialog holds at most this many characters, as skin.cfg's readers expect.
constexpr DWORD kFieldChars = 255;

const int kNumberFields[4] = {IDC_SKIN_LEFT, IDC_SKIN_TOP, IDC_SKIN_RIGHT, IDC_SKIN_BOTTOM};

bool ansiLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

// The whole text of a field. Typing stops at 255 characters; a longer text can only come from a
// hand-edited skin.cfg, and it is kept whole rather than cut into the name of another file.
std::string fieldText(HWND dialog, int id) {
  HWND field = GetDlgItem(dialog, id);
  const int length = GetWindowTextLengthA(field);
  if (length <= 0) return std::string();
  std::string text(std::size_t(length) + 1, '\0');
  const int got = GetWindowTextA(field, &text[0], length + 1);
  text.resize(got > 0 ? std::size_t(got) : 0);
  return text;
}

void onInit(HWND dialog) {
  for (int id : {IDC_SKIN_FILE, IDC_SKIN_LEFT, IDC_SKIN_TOP, IDC_SKIN_RIGHT, IDC_SKIN_BOTTOM})
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kFieldChars, 0);
  SetDlgItemTextA(dialog, IDC_SKIN_FILE, skinFileName.c_str());
  CheckDlgButton(dialog, IDC_SKIN_AUTO, statusRectAuto ? BST_CHECKED : BST_UNCHECKED);
  const int edges[4] = {statusRect.left, statusRect.top, statusRect.right, statusRect.bottom};
  for (int i = 0; i < 4; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", edges[i]);
    SetDlgItemTextA(dialog, kNumberFields[i], text);
  }
}

void onBrowse(HWND dialog) {
  std::string name = fieldText(dialog, IDC_SKIN_FILE);
  if (name.empty()) name = programDir + "\\" + texts::display::kSkinPictureFilterPattern;
  if (chooseSkinBitmap(dialog, name)) SetDlgItemTextA(dialog, IDC_SKIN_FILE, name.c_str());
}

void onOk(HWND dialog) {
  SkinDialogFields fields;
  fields.fileName = fieldText(dialog, IDC_SKIN_FILE);
  if (skinPictureChanged(skinFileName, fields.fileName, ansiLeadByte)) restartNeeded = 1;
  skinFileName = fields.fileName;
  fields.statusRectAuto = IsDlgButtonChecked(dialog, IDC_SKIN_AUTO) == BST_CHECKED;
  for (int i = 0; i < 4; ++i) fields.numbers[i] = fieldText(dialog, kNumberFields[i]);
  // The file dialog may have left another folder current.
  makeProgramDirCurrent();
  if (!saveSkinDescription(fields)) {
    ports().ui->messageBox(dialog, texts::display::kSkinNotSaved, texts::kCaptionError,
                           kMbOk | kMbIconError);
    return;
  }
  EndDialog(dialog, 0);
}

}  // namespace

bool chooseSkinBitmap(HWND owner, std::string& name) {
  char file[kFieldChars + 1] = {};
  char title[kFieldChars + 1] = {};
  const char* initialDir = nullptr;
  if (name.size() <= kFieldChars) {
    std::memcpy(file, name.data(), name.size());
  } else {
    // A proposal too long for the dialog's buffer lists the pictures of the program folder.
    std::strcpy(file, texts::display::kSkinPictureFilterPattern);
    initialDir = programDir.c_str();
  }
  // Filter pairs, each part NUL-ended, the list ended by one more NUL.
  const std::string filter = std::string(texts::display::kSkinPictureFilterName) + '\0' +
                             texts::display::kSkinPictureFilterPattern + '\0' + '\0';
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  // The sizes count the terminating NUL: room for a path of 255 characters, as the field holds.
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrInitialDir = initialDir;
  ofn.lpstrTitle = texts::display::kSkinPictureTitle;
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) return false;
  name = file;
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
