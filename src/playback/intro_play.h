// Intro-play mode: leave each track after this many seconds; 0 = off. Memory only.
#pragma once

namespace hm {

extern int introSeconds;

// The dialog's OK: with the box checked the field's number (atoi-like, so text that is not a
// number, or 0, switches the mode off); unchecked, 0. False for a negative number, which the
// dialog refuses; `seconds` is then left alone.
bool introSecondsFromDialog(bool checked, const char* field, int& seconds);

}  // namespace hm
