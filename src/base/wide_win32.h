// The shell's side of the text crossing: CP932 texts in, the system's wide functions called.
// Every text that reaches a window, a dialog, a menu or the file system goes through here (or
// through text932.h), so that nothing depends on the system's ANSI code page.
#pragma once

#include <windows.h>

#include <string>

namespace hm {

// CP932 in UTF-16.
std::wstring wide(const char* text);
std::wstring wide(const std::string& text);
// UTF-16 in CP932, with no best fit; `whole` as narrow932.
std::string narrow(const wchar_t* text, bool* whole = nullptr);
std::string narrow(const std::wstring& text, bool* whole = nullptr);
// `text` narrowed into `buffer` of `size` bytes (NUL included), cut before a character that does
// not fit, as the ANSI functions fill their buffers; returns the bytes written without the NUL.
int copyNarrow(const std::wstring& text, char* buffer, int size);

int messageBox(HWND owner, const char* text, const char* caption, UINT style);

BOOL setWindowText(HWND window, const char* text);
std::wstring windowTextWide(HWND window);
// The window's text in CP932 into `buffer`, as GetWindowTextA would give it.
int getWindowText(HWND window, char* buffer, int size);
std::string windowText(HWND window);

BOOL setItemText(HWND dialog, int id, const char* text);
int getItemText(HWND dialog, int id, char* buffer, int size);
std::string itemText(HWND dialog, int id);

BOOL appendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text);

// List box and combo box items by CP932 text (LB_ADDSTRING, CB_ADDSTRING...); the result of the
// message.
LRESULT addListItem(HWND list, const char* text);
LRESULT addComboItem(HWND combo, const char* text);
// The text of item `index` of a list box or combo box, narrowed; empty when there is none.
std::string listItemText(HWND list, int index);
std::string comboItemText(HWND combo, int index);

// A path the system gave, in CP932 for the program's texts and files: the path itself when CP932
// holds it, else the path with each part CP932 cannot hold replaced by its short name (so a file
// not yet made must have a name CP932 holds). False when a part can be held neither way.
bool pathIn932(const std::wstring& path, std::string& out);

// How a stored CP932 path is shown wherever it is listed: the long path it names when the path
// holds short names standing for names CP932 lacks; otherwise the path itself.
std::wstring shownPath(const std::string& path);

// File attributes by CP932 path.
DWORD fileAttributes(const char* path);

}  // namespace hm
