// Search and play: finding tracks by a part of their file name and starting one explicitly.
#pragma once

#include <cstddef>
#include <string>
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

// The same for names in UTF-16, stretches of code units: the Japanese locale's comparison with
// case and width ignored (an ASCII stand-in natively).
using WideStretchEqual = bool (*)(const char16_t* stretch, std::size_t stretchUnits,
                                  const std::u16string& pattern);
bool systemWideStretchEqual(const char16_t* stretch, std::size_t stretchUnits,
                            const std::u16string& pattern);
bool systemWideNamesIdentical(const std::u16string& a, const std::u16string& b);
// True when some stretch of `text` as long as `pattern` (in code units) equals it; an empty
// pattern matches every text.
bool containsWideText(const std::u16string& text, const std::u16string& pattern,
                      WideStretchEqual equal = systemWideStretchEqual);

// The row's own name when CP932 cannot hold it: the search lists and compares such a row by
// this name. False for a row whose table name is its own.
bool listedByWideName(int row, std::u16string& name);
// The text of the row's entry in the result list.
std::u16string listedName(int row);

// A text of the dialog's fields as far as it is read: 255 bytes of CP932, or for a text CP932
// cannot hold 255 code units, never cut inside a character.
std::u16string boundedFieldText(const std::u16string& text);

// The rows whose listed name holds `pattern` (all rows for an empty one), in table order. Rows
// listed by their CP932 name take the pattern's CP932 form with containsText (a pattern CP932
// cannot hold finds none of them); rows listed by a wide name take it in UTF-16.
std::vector<int> searchRows(const std::u16string& pattern);

// The result that the random select picks for the generator's `r` (0..32767) among `count`
// results; -1 when there is none.
int randomResultIndex(int r, int count);

// The first row, in table order, whose file name (in CP932, when CP932 holds `name`) or wide
// listed name is `name` exactly; -1 for none.
int findTrackByName(const std::u16string& name);

// The row the play button means: the chosen entry's row `chosenRow` (-1 for none) when the name
// field holds that entry's text, else the first row of the name in the field.
int rowToPlay(const std::u16string& field, int chosenRow);

// The play button: starts that row explicitly (played before or of a switched-off kind alike).
// False, after telling the user with `owner` as owner, when no row has that name.
bool playTrackNamed(WindowHandle owner, const std::u16string& field, int chosenRow = -1);

}  // namespace hm
