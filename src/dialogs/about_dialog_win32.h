// The about box (115): the picture, the version and the rights notice.
#pragma once

#include <windows.h>

namespace hm {

// The address a click on the picture opens, as the program was built (see aboutPictureTarget).
const char* aboutPageAddress();

// Opens the address; openWithShell unless a test records the call instead.
extern int (*openAboutPage)(const char* address);

}  // namespace hm
