// The colour picker (109): one colour mixed from three sliders, handed in and out through
// pickerColour.
#pragma once

#include <windows.h>

#include "base/settings.h"

namespace hm {

// Read when the picker opens, written only by its OK.
extern Colour pickerColour;

INT_PTR CALLBACK colourPickerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace hm
