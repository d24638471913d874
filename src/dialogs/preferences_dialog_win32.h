// The preferences dialog (107); its procedure is declared with the other dialogs'.
#pragma once

#include <windows.h>

namespace hm {

// The skin settings dialog (114) that the button "スキン設定..." opens, owned by the preferences
// dialog. When it cannot be created (or, in a test, is null) the button reports that it cannot
// open.
extern DLGPROC skinSettingsDialogProc;

}  // namespace hm
