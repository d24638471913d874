// Layout and texts of the status panel: where the text goes and what it says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/display_scale.h"

namespace hm {

struct PanelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PanelRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The rectangle of the status text on a client area of width × height: the skin's rectangle
// when a skin is chosen and its placement is not automatic, else the lower part of the panel
// from just above the middle. The client size is in pixels of a display of `dpi`; the skin's
// rectangle and the offset above the middle are 96-DPI units, scaled to it.
PanelRect textRectangle(int width, int height, bool useSkin, bool statusRectAuto,
                        const PanelRect& statusRect, int dpi = kDesignDpi);

// Room for any "%02u:%02u" of a 32-bit millisecond count ("71582:47") and its NUL.
constexpr std::size_t kTimeTextBytes = 16;
// "%02u:%02u" of minutes and seconds; minutes are not limited to two digits.
void formatMinutesSeconds(uint32_t ms, char* text, std::size_t size = kTimeTextBytes);

// "Pause", "IntroPlay" or "Play".
const char* stateWord(bool paused, int introSeconds);

// Tells the lead byte of a double-byte character of CP932 (isLeadByte932); null = single-byte.
using LeadByteTest = bool (*)(unsigned char);

// The status text is composed into this many bytes, NUL included.
constexpr std::size_t kStatusTextBytes = 256;

// "name\nstate elapsed / total" with the name cut at its first dot. When it would not fit in
// `size` bytes the name is shortened (never inside a double-byte character), so that the
// second line always shows whole. Returns the length written.
std::size_t composeStatusText(const char* fileName, const char* state, uint32_t elapsedMs,
                              uint32_t totalMs, char* out, std::size_t size,
                              LeadByteTest isLeadByte);

// The same text in UTF-16 for a file name CP932 cannot hold, at most
// kStatusTextBytes - 1 code units, a name shortened never inside a surrogate pair.
std::u16string composeStatusTextWide(const std::u16string& fileName, const char* state,
                                     uint32_t elapsedMs, uint32_t totalMs);

// The length of the shown part of a file name: up to its first "." (the whole name without one).
std::size_t shownNameLength(const char* fileName, LeadByteTest isLeadByte);

}  // namespace hm
