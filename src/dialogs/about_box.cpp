/*
 * Decides, without any window call, whether a click hits the picture, what it opens and which
 * failure text fits that target.
 */
#include "dialogs/about_box.h"

#include <cstring>

#include "base/texts.h"
#include "dialogs/texts.h"

namespace hm {

bool aboutPictureHit(const PictureRect& picture, uint32_t lParam) {
  const long x = long(lParam & 0xFFFF);
  const long y = long((lParam >> 16) & 0xFFFF);
  return picture.left <= x && x <= picture.right && picture.top <= y && y <= picture.bottom;
}

const char* aboutPictureTarget(const char* webPage) {
  return webPage && webPage[0] ? webPage : texts::kHelpFile;
}

const char* aboutPictureFailure(const char* target) {
  // Compares the characters, so a manual name held at another address still counts.
  return std::strcmp(target, texts::kHelpFile) == 0 ? texts::kHelpNotOpened
                                                    : texts::about::kPageNotOpened;
}

}  // namespace hm
