/*
 * Places the status text on the panel and composes its two lines, as CP932 bytes or as UTF-16.
 * Both composers build the second line first and give the name the room that is left, so a long
 * name is cut before the times are. The wide composer gets its second line by calling the byte
 * composer with an empty name. No state is kept between calls.
 */
#include "display/panel_layout.h"

#include <cstdio>
#include <cstring>

#include "base/text932.h"
#include "display/texts.h"

namespace hm {

PanelRect textRectangle(int width, int height, bool useSkin, bool statusRectAuto,
                        const PanelRect& statusRect, int dpi) {
  if (useSkin && !statusRectAuto)
    return PanelRect{scaledToDpi(statusRect.left, dpi), scaledToDpi(statusRect.top, dpi),
                     scaledToDpi(statusRect.right, dpi), scaledToDpi(statusRect.bottom, dpi)};
  // At 96 DPI a client height of 100 gives a top of 50 − 20 = 30. Width and height are already
  // pixels, so only the offset is scaled.
  return PanelRect{0, height / 2 - scaledToDpi(20, dpi), width, height};
}

void formatMinutesSeconds(uint32_t ms, char* text, std::size_t size) {
  if (!text || size == 0) return;
  // Both divisions drop the remainder: 125999 ms gives 2 minutes and 5 seconds.
  std::snprintf(text, size, texts::display::kTimeFormat, unsigned(ms / 60000u),
                unsigned((ms / 1000u) % 60u));
}

const char* stateWord(bool paused, int introSeconds) {
  // Pause is tested first, so a paused track reads as paused even with an intro limit set.
  if (paused) return texts::display::kStatePause;
  if (introSeconds != 0) return texts::display::kStateIntroPlay;
  return texts::display::kStatePlay;
}

std::size_t shownNameLength(const char* fileName, LeadByteTest isLeadByte) {
  std::size_t i = 0;
  while (fileName[i] != '\0' && fileName[i] != '.') {
    // Stepping over both bytes keeps a trail byte from being tested as a lead byte; the NUL check
    // keeps a cut-off pair from carrying the scan past the end.
    if (isLeadByte && isLeadByte(static_cast<unsigned char>(fileName[i])) &&
        fileName[i + 1] != '\0')
      i += 2;
    else
      i += 1;
  }
  return i;
}

namespace {

// The longest prefix of name[0, length) that fits in `room` bytes and ends on a character.
std::size_t fittingPrefix(const char* name, std::size_t length, std::size_t room,
                          LeadByteTest isLeadByte) {
  std::size_t i = 0;
  while (i < length) {
    std::size_t step = 1;
    if (isLeadByte && isLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < length) step = 2;
    if (i + step > room) break;
    i += step;
  }
  return i;
}

}  // namespace

std::size_t composeStatusText(const char* fileName, const char* state, uint32_t elapsedMs,
                              uint32_t totalMs, char* out, std::size_t size,
                              LeadByteTest isLeadByte) {
  if (!out || size == 0) return 0;
  char elapsed[kTimeTextBytes];
  char total[kTimeTextBytes];
  formatMinutesSeconds(elapsedMs, elapsed);
  formatMinutesSeconds(totalMs, total);

  // The second line first, so that the name gets only the room that is left.
  char second[kStatusTextBytes];
  int secondLength = std::snprintf(second, sizeof second, "%s %s / %s", state, elapsed, total);
  if (secondLength < 0) secondLength = 0;
  if (std::size_t(secondLength) >= sizeof second) secondLength = int(sizeof second - 1);

  const std::size_t nameLength = shownNameLength(fileName, isLeadByte);
  // Bytes: name, "\n", second line, NUL.
  const std::size_t fixed = std::size_t(secondLength) + 2;
  // "Play 02:05 / 03:00" is 18 bytes, so 20 are fixed and a size of 256 leaves 236. A size below
  // the fixed part gives 0 instead of wrapping round.
  std::size_t room = size > fixed ? size - fixed : 0;
  char name[kStatusTextBytes];
  if (room > sizeof name - 1) room = sizeof name - 1;
  const std::size_t keep =
      nameLength <= room ? nameLength : fittingPrefix(fileName, nameLength, room, isLeadByte);
  std::memcpy(name, fileName, keep);
  name[keep] = '\0';
  int n = std::snprintf(out, size, texts::display::kStatusFormat, name, state, elapsed, total);
  if (n < 0) {
    out[0] = '\0';
    return 0;
  }
  // snprintf returns the length it wanted, so a cut text counts as size - 1.
  return std::size_t(n) < size ? std::size_t(n) : size - 1;
}

std::u16string composeStatusTextWide(const std::u16string& fileName, const char* state,
                                     uint32_t elapsedMs, uint32_t totalMs) {
  // The second line is plain ASCII: compose it as bytes, and keep the name to the room left.
  char second[kStatusTextBytes];
  const std::size_t secondLength = composeStatusText("", state, elapsedMs, totalMs, second,
                                                     sizeof second, nullptr);
  std::u16string text;
  const std::size_t dot = fileName.find(u'.');
  std::size_t keep = dot == std::u16string::npos ? fileName.size() : dot;
  // The line feed is already part of `second`, so it needs no unit of its own here.
  const std::size_t room = kStatusTextBytes - 1 - secondLength;
  if (keep > room) {
    keep = room;
    // A high surrogate without its low one would draw as a stray box.
    if (keep > 0 && fileName[keep - 1] >= 0xD800 && fileName[keep - 1] <= 0xDBFF) --keep;
  }
  text.assign(fileName, 0, keep);
  return text + widen932(std::string(second, secondLength));
}

}  // namespace hm
