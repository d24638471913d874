#include "base/wide_win32.h"

#include <vector>

#include "base/text932.h"

namespace hm {

// wchar_t has 16 bits on Windows, like char16_t, so copying unit by unit keeps surrogate pairs
// intact.
std::wstring wide(const std::string& text) {
  const std::u16string w = widen932(text);
  return std::wstring(w.begin(), w.end());
}

std::wstring wide(const char* text) { return text ? wide(std::string(text)) : std::wstring(); }

std::string narrow(const std::wstring& text, bool* whole) {
  return narrow932(std::u16string(text.begin(), text.end()), whole);
}

// Null is narrowed as an empty string, so `whole` still goes through narrow932.
std::string narrow(const wchar_t* text, bool* whole) {
  return narrow(text ? std::wstring(text) : std::wstring(), whole);
}

// Without a buffer or a positive size nothing is written, not even the NUL.
int copyNarrow(const std::wstring& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const std::string bytes = narrow(text);
  int n = 0;
  for (const char* p = bytes.c_str(); *p;) {
    const char* next = nextChar932(p);
    // One byte stays reserved for the NUL. With "A" and a two-byte character in a buffer of 3, the
    // second step would end at 3, past the limit of 2, so only "A" is copied and 1 returned.
    if ((next - bytes.c_str()) > size - 1) break;
    p = next;
    n = int(p - bytes.c_str());
  }
  bytes.copy(buffer, std::size_t(n));
  buffer[n] = '\0';
  return n;
}

int messageBox(HWND owner, const char* text, const char* caption, UINT style) {
  // A null caption stays null, for which Windows shows its default title; an empty string would
  // not. The widened temporaries live until the call returns.
  return MessageBoxW(owner, wide(text).c_str(), caption ? wide(caption).c_str() : nullptr, style);
}

BOOL setWindowText(HWND window, const char* text) {
  return SetWindowTextW(window, wide(text).c_str());
}

std::wstring windowTextWide(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::wstring();
  std::vector<wchar_t> buffer(std::size_t(length) + 1, L'\0');
  // The length asked for beforehand may be larger than the real text, so the count copied here
  // decides the result.
  const int n = GetWindowTextW(window, buffer.data(), length + 1);
  return std::wstring(buffer.data(), n > 0 ? std::size_t(n) : 0);
}

int getWindowText(HWND window, char* buffer, int size) {
  return copyNarrow(windowTextWide(window), buffer, size);
}

std::string windowText(HWND window) { return narrow(windowTextWide(window)); }

BOOL setItemText(HWND dialog, int id, const char* text) {
  return SetDlgItemTextW(dialog, id, wide(text).c_str());
}

int getItemText(HWND dialog, int id, char* buffer, int size) {
  return getWindowText(GetDlgItem(dialog, id), buffer, size);
}

std::string itemText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

BOOL appendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  // With these flags the last argument is a handle, application data or ignored, not text, so it
  // must pass through unconverted. MF_STRING is zero and cannot be tested for instead.
  if (!text || (flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
    return AppendMenuW(menu, flags, id, reinterpret_cast<const wchar_t*>(text));
  return AppendMenuW(menu, flags, id, wide(text).c_str());
}

LRESULT addListItem(HWND list, const char* text) {
  return SendMessageW(list, LB_ADDSTRING, 0, LPARAM(wide(text).c_str()));
}

LRESULT addComboItem(HWND combo, const char* text) {
  return SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(wide(text).c_str()));
}

namespace {

std::string itemTextOf(HWND control, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = SendMessageW(control, lengthMessage, WPARAM(index), 0);
  // Negative means no such item; zero is a valid empty one. The text message takes no buffer size,
  // so the length must be asked first.
  if (length < 0) return std::string();
  std::vector<wchar_t> buffer(std::size_t(length) + 1, L'\0');
  if (SendMessageW(control, textMessage, WPARAM(index), LPARAM(buffer.data())) < 0)
    return std::string();
  return narrow(buffer.data());
}

}  // namespace

std::string listItemText(HWND list, int index) {
  return itemTextOf(list, LB_GETTEXTLEN, LB_GETTEXT, index);
}

std::string comboItemText(HWND combo, int index) {
  return itemTextOf(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

namespace {

// The short (8.3) name of the entry `path` names, in CP932; false when it has none that CP932
// holds (the entry does not exist, or its volume makes no short names).
bool shortNameIn932(const std::wstring& path, std::string& out) {
  wchar_t shortPath[MAX_PATH] = {};
  const DWORD n = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  const wchar_t* name = shortPath;
  for (const wchar_t* p = shortPath; *p; ++p)
    if (*p == L'\\' || *p == L'/') name = p + 1;
  bool whole = false;
  std::string bytes = narrow(name, &whole);
  if (!whole || bytes.empty()) return false;
  out = std::move(bytes);
  return true;
}

}  // namespace

bool pathIn932(const std::wstring& path, std::string& out) {
  bool whole = false;
  std::string bytes = narrow(path, &whole);
  if (whole) {
    out = std::move(bytes);
    return true;
  }
  // Only the parts CP932 cannot hold are replaced by their short names: the path keeps the
  // folders the user knows by name. A part not made yet (the save dialog's new file) must be
  // held as it is.
  std::string held;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find_first_of(L"\\/", start);
    const std::size_t partEnd = end == std::wstring::npos ? path.size() : end;
    std::string part = narrow(path.substr(start, partEnd - start), &whole);
    if (!whole && !shortNameIn932(path.substr(0, partEnd), part)) return false;
    held += part;
    if (end == std::wstring::npos) break;
    held += char(path[end]);
    start = end + 1;
  }
  out = std::move(held);
  return true;
}

std::wstring shownPath(const std::string& path) {
  const std::wstring stored = wide(path);
  // Every short name the system makes holds a '~'; a path without one needs no look-up.
  if (path.find('~') == std::string::npos) return stored;
  wchar_t longPath[MAX_PATH * 2] = {};
  const DWORD n = GetLongPathNameW(stored.c_str(), longPath, MAX_PATH * 2);
  if (n == 0 || n >= MAX_PATH * 2) return stored;
  // A long path CP932 holds is shown as stored: the user wrote it so, short names and all.
  bool whole = false;
  narrow(longPath, &whole);
  return whole ? stored : std::wstring(longPath, n);
}

// FindFileLister reads GetLastError after a failure here, so no other system call should follow
// the query.
DWORD fileAttributes(const char* path) { return GetFileAttributesW(wide(path).c_str()); }

}  // namespace hm
