#include "playback/search.h"

#include <cstring>

#include "base/text932.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/texts.h"
#include "playback/track_start.h"

namespace hm {

int searchResultCount = 0;

namespace {

constexpr unsigned kRandomMax = 32767;

WindowHandle mainWindowHandle() {
  PlaybackShell* shell = playbackPorts().shell;
  return shell ? shell->mainWindow() : nullptr;
}

}  // namespace

bool systemStretchEqual(const char* stretch, std::size_t stretchBytes, const char* pattern) {
  return equalIgnoringCaseAndWidth932(stretch, stretchBytes, pattern, std::strlen(pattern));
}

bool systemNamesIdentical(const char* a, const char* b) { return sameText932(a, b); }

bool containsText(const char* text, const char* pattern, StretchEqual equal) {
  const std::size_t textBytes = std::strlen(text), patternBytes = std::strlen(pattern);
  if (patternBytes == 0) return true;
  if (textBytes < patternBytes) return false;
  for (std::size_t i = 0; i + patternBytes <= textBytes; ++i)
    if (equal(text + i, patternBytes, pattern)) return true;
  return false;
}

std::vector<int> searchRows(const char* pattern) {
  std::vector<int> rows;
  const bool all = pattern[0] == '\0';
  for (int row = 0; row < trackCount && row < kTrackTableRows; ++row) {
    // The list shows ANSI names: a track without one is not listed under a name that is not
    // its own.
    if (!hasAnsiName(row)) continue;
    if (all || containsText(trackTable[row].fileName, pattern)) rows.push_back(row);
  }
  return rows;
}

int randomResultIndex(int r, int count) {
  if (count <= 0) return -1;
  const unsigned index = unsigned(r) * unsigned(count) / kRandomMax;
  return index >= unsigned(count) ? count - 1 : int(index);
}

int findTrackByName(const char* name) {
  for (int row = 0; row < trackCount && row < kTrackTableRows; ++row)
    if (hasAnsiName(row) && systemNamesIdentical(trackTable[row].fileName, name)) return row;
  return -1;
}

bool playTrackNamed(WindowHandle owner, const char* name) {
  const int row = findTrackByName(name);
  if (row < 0) {
    ports().ui->messageBox(owner, texts::play::kNoSuchFileName, name, kMbOk | kMbIconInformation);
    return false;
  }
  if (auto outdated = playbackListeners().panelOutdated) outdated();
  currentTrack = row;
  selectionChecks = false;
  trackTable[row].played = 0;
  skipHistoryAppend = false;
  startTrack(mainWindowHandle());
  return true;
}

}  // namespace hm
