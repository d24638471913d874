// The search-and-play dialog (108).
#include <windows.h>

#include <string>

#include "base/ports.h"
#include "base/texts.h"
#include "base/wide_win32.h"
#include "catalogue/track_table.h"
#include "playback/playback_ports.h"
#include "playback/playback_win32.h"
#include "playback/search.h"
#include "playback/texts.h"
#include "resources/ids.h"

namespace hm {
namespace {

std::u16string fieldText(HWND control) {
  const std::wstring text = windowTextWide(control);
  return boundedFieldText(std::u16string(text.begin(), text.end()));
}

std::wstring shown(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

void onSearch(HWND dialog) {
  const std::u16string pattern = fieldText(GetDlgItem(dialog, IDC_SEARCH_PATTERN));
  HWND list = GetDlgItem(dialog, IDC_SEARCH_RESULTS);
  // Only the entries go: CB_RESETCONTENT would empty the name field too, and a search that
  // finds nothing would take the name that the user typed there with it.
  for (int i = int(SendMessageW(list, CB_GETCOUNT, 0, 0)); i > 0; --i)
    SendMessageW(list, CB_DELETESTRING, WPARAM(i - 1), 0);
  searchResultCount = 0;
  for (int row : searchRows(pattern)) {
    const std::wstring name = shown(listedName(row));
    const LPARAM text = reinterpret_cast<LPARAM>(name.c_str());
    const LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, text);
    // Each entry knows its row: names repeat across folders.
    if (index >= 0) SendMessageW(list, CB_SETITEMDATA, WPARAM(index), LPARAM(row));
    if (++searchResultCount == 1) SendMessageW(list, CB_SELECTSTRING, WPARAM(-1), text);
  }
  if (searchResultCount == 0)
    ports().ui->messageBox(dialog, texts::play::kNothingFound, texts::kCaptionSearch,
                           kMbOk | kMbIconInformation);
}

void onRandomSelect(HWND dialog) {
  PlaybackShell* shell = playbackPorts().shell;
  const int index = randomResultIndex(shell ? shell->randomValue() : 0, searchResultCount);
  if (index >= 0) SendDlgItemMessageW(dialog, IDC_SEARCH_RESULTS, CB_SETCURSEL, WPARAM(index), 0);
}

void onPlay(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_SEARCH_RESULTS);
  const std::u16string name = fieldText(list);
  const LRESULT chosen = SendMessageW(list, CB_GETCURSEL, 0, 0);
  const int row =
      chosen == CB_ERR ? -1 : int(SendMessageW(list, CB_GETITEMDATA, WPARAM(chosen), 0));
  if (playTrackNamed(dialog, name, row)) EndDialog(dialog, 0);
}

void onInit(HWND dialog) {
  SetDlgItemTextW(dialog, IDC_SEARCH_PATTERN, L"");
  SendMessageW(dialog, WM_COMMAND, IDC_SEARCH_RUN, 0);
  // Before the first start there is no current track to propose.
  const bool hasTrack = currentTrack >= 0 && currentTrack < trackCount;
  SetDlgItemTextW(dialog, IDC_SEARCH_PATTERN,
                  hasTrack ? shown(listedName(currentTrack)).c_str() : L"");
}

}  // namespace

INT_PTR CALLBACK searchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      onInit(dialog);
      return TRUE;
    case WM_COMMAND:
      // Esc arrives as IDCANCEL, which is not one of ours: it does nothing.
      switch (LOWORD(wParam)) {
        case IDC_SEARCH_RUN: onSearch(dialog); return TRUE;
        case IDC_SEARCH_RANDOM: onRandomSelect(dialog); return TRUE;
        case IDC_SEARCH_PLAY: onPlay(dialog); return TRUE;
        // The first click of a double-click has already put the name into the edit field.
        case IDC_SEARCH_RESULTS:
          if (HIWORD(wParam) != CBN_DBLCLK) return FALSE;
          onPlay(dialog);
          return TRUE;
        case IDC_SEARCH_CLOSE: EndDialog(dialog, 0); return TRUE;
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
