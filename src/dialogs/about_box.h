// The about box's picture: where a click counts and what it opens.
#pragma once

#include <cstdint>

namespace hm {

struct PictureRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// True when the release point of WM_LBUTTONUP (x in the low word and y in the high word of
// lParam, unsigned, client coordinates) lies on the picture, its four edges included.
bool aboutPictureHit(const PictureRect& picture, uint32_t lParam);

// What a click on the picture opens: the web page the program was built with, or, when it was
// built without one, the local manual ReadMe.htm, so that a click always opens something.
const char* aboutPictureTarget(const char* webPage);

// What the box says when `target` could not be opened: the help command's words for the local
// manual, else that the web page did not open.
const char* aboutPictureFailure(const char* target);

}  // namespace hm
