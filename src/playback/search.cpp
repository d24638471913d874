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
constexpr std::size_t kFieldLimit = 255;

// Also turns away the -1 that stands for no row.
bool validRow(int row) { return row >= 0 && row < trackCount && row < kTrackTableRows; }

bool highSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

WindowHandle mainWindowHandle() {
  PlaybackShell* shell = playbackPorts().shell;
  return shell ? shell->mainWindow() : nullptr;
}

// startTrack is given only the window, so the row reaches it through currentTrack. All of this
// state must therefore be set before the call. The row must be valid, as it indexes the table
// unchecked.
void playRow(int row) {
  if (auto outdated = playbackListeners().panelOutdated) outdated();
  currentTrack = row;
  selectionChecks = false;
  trackTable[row].played = 0;
  skipHistoryAppend = false;
  startTrack(mainWindowHandle());
}

}  // namespace

bool systemStretchEqual(const char* stretch, std::size_t stretchBytes, const char* pattern) {
  return equalIgnoringCaseAndWidth932(stretch, stretchBytes, pattern, std::strlen(pattern));
}

bool systemNamesIdentical(const char* a, const char* b) { return sameText932(a, b); }

bool systemWideStretchEqual(const char16_t* stretch, std::size_t stretchUnits,
                            const std::u16string& pattern) {
  return equalIgnoringCaseAndWidthWide(stretch, stretchUnits, pattern.data(), pattern.size());
}

bool systemWideNamesIdentical(const std::u16string& a, const std::u16string& b) {
  return sameTextWide(a, b);
}

bool containsText(const char* text, const char* pattern, StretchEqual equal) {
  const std::size_t textBytes = std::strlen(text), patternBytes = std::strlen(pattern);
  if (patternBytes == 0) return true;
  if (textBytes < patternBytes) return false;
  // The last offset still leaves room for the whole pattern: 5 bytes of text and a pattern of 3
  // give offsets 0, 1 and 2. The length test above has already ruled out a longer pattern.
  for (std::size_t i = 0; i + patternBytes <= textBytes; ++i)
    if (equal(text + i, patternBytes, pattern)) return true;
  return false;
}

bool containsWideText(const std::u16string& text, const std::u16string& pattern,
                      WideStretchEqual equal) {
  if (pattern.empty()) return true;
  if (text.size() < pattern.size()) return false;
  for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i)
    if (equal(text.data() + i, pattern.size(), pattern)) return true;
  return false;
}

bool listedByWideName(int row, std::u16string& name) {
  const WideTrackName* wide = wideNameOf(row);
  if (!wide) return false;
  std::u16string own = wide->name();
  // A row that only its folder gave a wide path keeps its own name in the table.
  if (own == widen932(trackTable[row].fileName)) return false;
  // `name` is written only on success, so on false the caller's text is unchanged.
  name = std::move(own);
  return true;
}

std::u16string listedName(int row) {
  std::u16string name;
  return listedByWideName(row, name) ? name : widen932(trackTable[row].fileName);
}

std::u16string boundedFieldText(const std::u16string& text) {
  bool whole = false;
  const std::string bytes = narrow932(text, &whole);
  if (whole) {
    if (bytes.size() <= kFieldLimit) return text;
    std::size_t end = 0;
    for (const char* p = bytes.c_str(); *p;) {
      p = nextChar932(p);
      // A character that would pass the limit is dropped whole: after 254 bytes a double-byte
      // character would end at 256, so the cut stays at 254.
      if (std::size_t(p - bytes.c_str()) > kFieldLimit) break;
      end = std::size_t(p - bytes.c_str());
    }
    return widen932(bytes.substr(0, end));
  }
  if (text.size() <= kFieldLimit) return text;
  // If the 255th unit is the first half of a surrogate pair, its second half would be lost, so the
  // cut falls one unit earlier, at 254.
  return text.substr(0, highSurrogate(text[kFieldLimit - 1]) ? kFieldLimit - 1 : kFieldLimit);
}

std::vector<int> searchRows(const std::u16string& pattern) {
  std::vector<int> rows;
  bool inCodePage = false;
  const std::string bytes = narrow932(pattern, &inCodePage);
  std::u16string wide;
  for (int row = 0; row < trackCount && row < kTrackTableRows; ++row) {
    if (pattern.empty()) {
      rows.push_back(row);
    } else if (listedByWideName(row, wide)) {
      if (containsWideText(wide, pattern)) rows.push_back(row);
    } else if (inCodePage && containsText(trackTable[row].fileName, bytes.c_str())) {
      rows.push_back(row);
    }
  }
  return rows;
}

int randomResultIndex(int r, int count) {
  if (count <= 0) return -1;
  // Scales r to the count: with 10 results, r = 16383 gives 163830 / 32767 = 4. Only r = 32767
  // reaches the count itself, here 10, and the next line brings it back to the last index, 9.
  const unsigned index = unsigned(r) * unsigned(count) / kRandomMax;
  return index >= unsigned(count) ? count - 1 : int(index);
}

int findTrackByName(const std::u16string& name) {
  bool inCodePage = false;
  const std::string bytes = narrow932(name, &inCodePage);
  std::u16string wide;
  for (int row = 0; row < trackCount && row < kTrackTableRows; ++row) {
    // A short name in the table still names its row, as it always did.
    if (inCodePage && hasAnsiName(row) &&
        systemNamesIdentical(trackTable[row].fileName, bytes.c_str()))
      return row;
    if (listedByWideName(row, wide) && systemWideNamesIdentical(wide, name)) return row;
  }
  return -1;
}

int rowToPlay(const std::u16string& field, int chosenRow) {
  // Entries of one name stand for different tracks: the chosen one is meant, not the first.
  if (validRow(chosenRow) && listedName(chosenRow) == field) return chosenRow;
  return findTrackByName(field);
}

bool playTrackNamed(WindowHandle owner, const std::u16string& field, int chosenRow) {
  const int row = rowToPlay(field, chosenRow);
  if (row < 0) {
    // The caption is the name as typed: a name CP932 cannot hold would show as '?'.
    ports().ui->messageBoxWideCaption(owner, texts::play::kNoSuchFileName, field,
                                      kMbOk | kMbIconInformation);
    return false;
  }
  if (deferWhileStarting([row] {
        if (validRow(row)) playRow(row);
      }))
    return true;
  playRow(row);
  return true;
}

}  // namespace hm
