/*
 * Holds the intro-play length and derives it from the settings dialog's box and field, refusing
 * negative numbers.
 */
#include "playback/intro_play.h"

#include "base/number_text.h"

namespace hm {

int introSeconds = 0;

bool introSecondsFromDialog(bool checked, const char* field, int& seconds) {
  if (!checked) {
    seconds = 0;
    return true;
  }
  const int value = decimalInt(field ? field : "");
  if (value < 0) return false;
  seconds = value;
  return true;
}

}  // namespace hm
