// Search and play: finding tracks by a part of their file name and starting one explicitly.
#pragma once

#include <cstddef>
#include <vector>

#include "base/ports.h"

namespace hm {

// Entries the last search put into the result list; shared with its random select.
extern int searchResultCount;

// True when `stretch` (exactly `stretchBytes` bytes, not NUL-ended) equals `pattern` as the
// system compares names for the search: letter case and character width ignored.
using StretchEqual = bool (*)(const char* stretch, std::size_t stretchBytes, const char* pattern);
// The Japanese locale's comparison of CP932 texts (an ASCII stand-in natively).
bool systemStretchEqual(const char* stretch, std::size_t stretchBytes, const char* pattern);
// The exact, case-sensitive equality of two names, as the Japanese locale compares them.
bool systemNamesIdentical(const char* a, const char* b);

// True when some stretch of `text` as long as `pattern` (in bytes) equals it. Every byte offset
// is tried, so a match may begin on the second byte of a double-byte character; an empty
// pattern matches every text.
bool containsText(const char* text, const char* pattern, StretchEqual equal = systemStretchEqual);

// The rows whose file name holds `pattern` (all rows for an empty one), in table order.
std::vector<int> searchRows(const char* pattern);

// The result that the random select picks for the generator's `r` (0..32767) among `count`
// results; -1 when there is none.
int randomResultIndex(int r, int count);

// The first row, in table order, whose file name is `name` exactly; -1 for none.
int findTrackByName(const char* name);

// The play button: starts the row named `name` explicitly (played before or of a switched-off
// kind alike). False, after telling the user with `owner` as owner, when no row has that name.
bool playTrackNamed(WindowHandle owner, const char* name);

}  // namespace hm
