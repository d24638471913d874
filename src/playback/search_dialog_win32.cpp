// The search-and-play dialog (108).
#include <windows.h>

#include "base/ports.h"
#include "base/texts.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "playback/playback_ports.h"
#include "playback/playback_win32.h"
#include "playback/search.h"
#include "playback/texts.h"
#include "resources/ids.h"

namespace hm {
namespace {

constexpr int kTextBytes = 256;  // 255 bytes and the NUL

void onSearch(HWND dialog) {
  char pattern[kTextBytes] = {};
  GetDlgItemTextA(dialog, IDC_SEARCH_PATTERN, pattern, sizeof pattern);
  HWND list = GetDlgItem(dialog, IDC_SEARCH_RESULTS);
  // Only the entries go: CB_RESETCONTENT would empty the name field too, and a search that
  // finds nothing would take the name that the user typed there with it.
  for (int i = int(SendMessageA(list, CB_GETCOUNT, 0, 0)); i > 0; --i)
    SendMessageA(list, CB_DELETESTRING, WPARAM(i - 1), 0);
  searchResultCount = 0;
  for (int row : searchRows(pattern)) {
    const LPARAM name = reinterpret_cast<LPARAM>(trackTable[row].fileName);
    SendMessageA(list, CB_ADDSTRING, 0, name);
    if (++searchResultCount == 1) SendMessageA(list, CB_SELECTSTRING, WPARAM(-1), name);
  }
  if (searchResultCount == 0)
    ports().ui->messageBox(dialog, texts::play::kNothingFound, texts::kCaptionSearch,
                           kMbOk | kMbIconInformation);
}

void onRandomSelect(HWND dialog) {
  PlaybackShell* shell = playbackPorts().shell;
  const int index = randomResultIndex(shell ? shell->randomValue() : 0, searchResultCount);
  if (index >= 0) SendDlgItemMessageA(dialog, IDC_SEARCH_RESULTS, CB_SETCURSEL, WPARAM(index), 0);
}

void onPlay(HWND dialog) {
  char name[kTextBytes] = {};
  GetDlgItemTextA(dialog, IDC_SEARCH_RESULTS, name, sizeof name);
  if (playTrackNamed(dialog, name)) EndDialog(dialog, 0);
}

void onInit(HWND dialog) {
  SetDlgItemTextA(dialog, IDC_SEARCH_PATTERN, "");
  SendMessageA(dialog, WM_COMMAND, IDC_SEARCH_RUN, 0);
  // Before the first start there is no current track to propose.
  const bool hasTrack =
      currentTrack >= 0 && currentTrack < trackCount && hasAnsiName(currentTrack);
  SetDlgItemTextA(dialog, IDC_SEARCH_PATTERN, hasTrack ? trackTable[currentTrack].fileName : "");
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
