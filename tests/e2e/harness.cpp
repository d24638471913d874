/*
 * Runs copies of the program as separate processes and watches them from outside, through window
 * enumeration, window messages and screen pixels. A ProgramFolder puts a copy of the executable in
 * a temporary folder, a Player starts that copy and holds its process handles, and the free
 * functions read and answer the windows that appear. Searches for windows poll through waitUntil,
 * because the other process opens them in its own time. A ProgramFolder has to outlive its
 * Players, since its destructor deletes the folder they run from. Failures to copy or start go to
 * stderr, and callers then see null windows, false or a sentinel value.
 */
#include "e2e/harness.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "base/wide_win32.h"

namespace e2e {

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep. The unsigned subtraction stays right when the tick count wraps:
// from 0xFFFFFFF0 to 0x10 gives 32 ms. A condition that blocks can overrun the timeout.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(10);
  }
}

std::string musicFixtureDir() {
  const char* dir = std::getenv("HARMONAUT_MUSIC");
  return dir ? dir : "";
}

// An unset or empty variable gives 932. Text that does not start with a number gives 0, as strtoul
// does.
unsigned playerCodePage() {
  const char* page = std::getenv("HARMONAUT_CODE_PAGE");
  return page && *page ? unsigned(std::strtoul(page, nullptr, 10)) : 932u;
}

namespace {

// Windows' UTF-8 setting, as a program asks for it of its own.
const char kUtf8Setting[] =
    "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\"><windowsSettings>"
    "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"
    "</activeCodePage></windowsSettings></application>";

// Returns an empty string when the file cannot be loaded or has no such resource. Loading it as a
// data file runs none of its code. The bytes belong to the loaded module, so they are copied
// before FreeLibrary.
std::string manifestOf(const std::string& exe) {
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return std::string();
  std::string text;
  if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (bytes) text.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

// On success the caller owns both handles in `process` and has to close them.
bool startProcess(const std::wstring& exe, const std::string& arguments, const std::string& cwd,
                  PROCESS_INFORMATION& process, DWORD flags = 0) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  // The arguments follow the closing quote directly, so they must bring their own leading space,
  // as " --code-page" does. CreateProcessW may write into the command line, hence a local string
  // it can modify.
  std::wstring commandLine = L"\"" + exe + L"\"" + hm::wide(arguments);
  return CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr,
                        hm::wide(cwd).c_str(), &si, &process) != FALSE;
}

}  // namespace

// Changes the file only for code page 65001; for others it reports success at once. It has to run
// before the copy is started, because the executable of a running process cannot be rewritten.
bool prepareProgramCopy(const std::string& exe) {
  if (playerCodePage() != 65001) return true;
  std::string manifest = manifestOf(exe);
  if (manifest.empty())
    manifest = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
               "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
               "</assembly>";
  // One application element: the setting joins the program's own windowsSettings (its DPI
  // awareness) when it has them.
  const std::size_t settingsEnd = manifest.rfind("</windowsSettings>");
  // Only the activeCodePage element is cut out of kUtf8Setting here, from its opening tag up to
  // the closing windowsSettings tag. Otherwise the whole application element goes in before the
  // end of the assembly.
  if (settingsEnd != std::string::npos) {
    const std::string setting(kUtf8Setting);
    const std::size_t open = setting.find("<activeCodePage");
    const std::size_t close = setting.find("</windowsSettings>");
    manifest.insert(settingsEnd, setting.substr(open, close - open));
  } else {
    const std::size_t end = manifest.rfind("</assembly>");
    if (end == std::string::npos) return false;
    manifest.insert(end, kUtf8Setting);
  }
  HANDLE update = BeginUpdateResourceA(exe.c_str(), FALSE);
  if (!update) return false;
  const bool updated =
      UpdateResourceA(update, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1),
                      MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), &manifest[0],
                      DWORD(manifest.size())) != FALSE;
  // The second argument means discard: a failed update passes TRUE, which drops the change and
  // still releases the handle. The result is true only if both the update and the final write
  // succeeded.
  return EndUpdateResourceA(update, !updated) != FALSE && updated;
}

// The code page travels back as the exit code of the probe. A failed copy, a failed start or no
// exit within 20 seconds gives 0.
unsigned probedCodePage() {
  // This test program, copied and started as the player is, answers with its code page.
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string dir = makeTempFolder("harmonaut-probe");
  const std::string probe = dir + "\\probe.exe";
  unsigned page = 0;
  PROCESS_INFORMATION process = {};
  if (CopyFileA(self, probe.c_str(), FALSE) && prepareProgramCopy(probe) &&
      startProcess(hm::wide(probe), " --code-page", dir, process)) {
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &code))
      page = code;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  removeTree(dir);
  return page;
}

namespace {

std::string programExe() {
  const char* exe = std::getenv("HARMONAUT_EXE");
  return exe ? exe : "Harmonaut.exe";
}

// The pointers are borrowed and must stay valid during the EnumWindows call. A null caption
// matches any caption.
struct FindContext {
  DWORD pid;
  const char* className;
  const std::string* caption;
  bool visibleOnly;
  std::vector<HWND> found;
};

// Returns TRUE even after a match, since FALSE would end the enumeration and visibleWindows needs
// the full list.
BOOL CALLBACK collect(HWND window, LPARAM lParam) {
  auto* c = reinterpret_cast<FindContext*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != c->pid) return TRUE;
  char cls[256] = {};
  GetClassNameA(window, cls, sizeof cls);  // class names are ASCII
  if (lstrcmpA(cls, c->className) != 0) return TRUE;
  if (c->visibleOnly && !IsWindowVisible(window)) return TRUE;
  // The caption comes last because reading it sends a message to the other process, which can take
  // up to two seconds if that window hangs.
  if (c->caption && windowText(window) != *c->caption) return TRUE;
  c->found.push_back(window);
  return TRUE;
}

}  // namespace

ProgramFolder::ProgramFolder()
    : dir_(makeTempFolder("harmonaut-e2e")), base_(dir_), launchDir_(hm::wide(dir_)) {
  if (!CopyFileA(programExe().c_str(), path("Harmonaut.exe").c_str(), FALSE) ||
      !prepareProgramCopy(path("Harmonaut.exe")))
    std::fprintf(stderr, "the program could not be copied for code page %u\n", playerCodePage());
}

// Starts the program from a folder with a wide name, while dir_ gets the short form of the same
// folder for the narrow-string functions. The folder must exist before GetShortPathNameW can
// resolve it. If a step fails, dir_ is left unassigned.
ProgramFolder::ProgramFolder(const std::wstring& name) : base_(makeTempFolder("harmonaut-e2e")) {
  launchDir_ = hm::wide(base_) + L"\\" + name;
  wchar_t shortForm[MAX_PATH] = {};
  if (!CreateDirectoryW(launchDir_.c_str(), nullptr) ||
      !GetShortPathNameW(launchDir_.c_str(), shortForm, MAX_PATH) ||
      !CopyFileW(hm::wide(programExe()).c_str(), programPath().c_str(), FALSE)) {
    std::fprintf(stderr, "the program folder could not be made\n");
    return;
  }
  dir_ = hm::narrow(shortForm);
  if (!prepareProgramCopy(path("Harmonaut.exe")))
    std::fprintf(stderr, "the program could not be copied for code page %u\n", playerCodePage());
}

// base_ is the temporary folder itself, so a named folder created inside it goes too.
ProgramFolder::~ProgramFolder() { removeTree(base_); }

void ProgramFolder::prepareWithMusic(const std::string& folder) const {
  write("directories.txt", folder + "\r\n");
  write("types.dat", std::string("\x01\x01\x01\x01", 4));
}

// An empty workDir means the program's own folder. After a failed start process_ is zeroed, and
// the null handle makes the other methods treat the player as not running.
Player::Player(const ProgramFolder& folder, const std::string& workDir) {
  const std::string cwd = workDir.empty() ? folder.dir() : workDir;
  if (!startProcess(folder.programPath(), "", cwd, process_)) {
    std::fprintf(stderr, "the program could not be started: error %lu\n", GetLastError());
    process_ = {};
  }
  // Let the new process reach its message loop before windows are searched for.
  if (process_.hProcess) WaitForInputIdle(process_.hProcess, 5000);
}

// The main thread stays suspended until resume(). There is no wait for input idle here, as a
// suspended process would not get there. A window search before resume() runs to its full timeout.
Player::Player(const ProgramFolder& folder, const std::string& workDir, Held) {
  const std::string cwd = workDir.empty() ? folder.dir() : workDir;
  if (!startProcess(folder.programPath(), "", cwd, process_, CREATE_SUSPENDED)) {
    std::fprintf(stderr, "the program could not be started: error %lu\n", GetLastError());
    process_ = {};
  }
}

void Player::resume() {
  if (process_.hThread) ResumeThread(process_.hThread);
}

// TerminateProcess only starts the ending, so the wait follows: the executable stays locked until
// the process is gone, and the folder could not be deleted before that.
Player::~Player() {
  if (process_.hProcess) {
    if (running()) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
}

bool Player::running() const {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// 0x7FFFFFFF stands for both a process that was not started and one still running at the timeout,
// so neither passes for a normal exit with 0. A process that times out is left running.
DWORD Player::waitForExit(DWORD timeoutMs) {
  if (!process_.hProcess) return 0x7FFFFFFF;
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return 0x7FFFFFFF;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

// Hidden windows count too, so a caller that needs the window on screen must check IsWindowVisible
// itself. The poll also stops when the process has ended, which makes waitUntil return true with
// nothing found; that is why `found` is returned and not its result.
HWND Player::waitForMainWindow(DWORD timeoutMs) {
  HWND found = nullptr;
  waitUntil(
      [&] {
        FindContext c{pid(), "Lumeharp Class", nullptr, false, {}};
        EnumWindows(collect, reinterpret_cast<LPARAM>(&c));
        if (!c.found.empty()) found = c.found.front();
        return found != nullptr || !running();
      },
      timeoutMs);
  return found;
}

// Unlike waitForMainWindow, this takes visible windows only and compares the caption exactly.
HWND Player::waitForWindow(const char* className, const std::string& caption, DWORD timeoutMs) {
  HWND found = nullptr;
  waitUntil(
      [&] {
        FindContext c{pid(), className, &caption, true, {}};
        EnumWindows(collect, reinterpret_cast<LPARAM>(&c));
        if (!c.found.empty()) found = c.found.front();
        return found != nullptr || !running();
      },
      timeoutMs);
  DWORD code = 0;
  if (!found && process_.hProcess && !running() && GetExitCodeProcess(process_.hProcess, &code))
    std::fprintf(stderr, "the program ended with %ld before a window of class %s showed\n",
                 long(code), className);
  return found;
}

// A single look without waiting; the list is empty if nothing matches at that moment.
std::vector<HWND> Player::visibleWindows(const char* className) const {
  FindContext c{pid(), className, nullptr, true, {}};
  EnumWindows(collect, reinterpret_cast<LPARAM>(&c));
  return c.found;
}

// The timeout applies to each of the two waits, so 10000 can take up to about 20 seconds in all.
bool Player::waitForTitle(const std::string& title, DWORD timeoutMs) {
  HWND window = waitForMainWindow(timeoutMs);
  if (!window) return false;
  return waitUntil([&] { return windowText(window) == title; }, timeoutMs);
}

std::wstring wideWindowText(HWND window) {
  // Longer texts are cut to 1023 characters and the terminator. The zeroed buffer gives an empty
  // string if the window does not answer in time.
  wchar_t text[1024] = {};
  // WM_GETTEXT works across processes; GetWindowTextW does not read other processes' controls.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      2000, nullptr);
  return text;
}

std::string windowText(HWND window) { return hm::narrow(wideWindowText(window)); }

std::string messageBoxText(HWND box) {
  HWND text = GetDlgItem(box, 0xFFFF);
  return text ? windowText(text) : std::string();
}

namespace {

// The colour pixels of an icon as drawn at its natural size, with a flag for the opaque ones.
struct IconPixels {
  // A width of 0 marks an icon that could not be read, and matchOnScreen scores it 0.
  int width = 0, height = 0;
  // Rows run from the top, so pixel (x, y) is at y * width + x, in `opaque` as well.
  std::vector<COLORREF> colour;
  std::vector<bool> opaque;
};

IconPixels iconPixels(HICON icon) {
  IconPixels p;
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return p;
  BITMAP bm = {};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  p.width = bm.bmWidth;
  // An icon without a colour bitmap keeps two masks stacked in one bitmap, so a 32 × 64 bitmap
  // means a 32 × 32 icon.
  p.height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = p.width;
  bi.bmiHeader.biHeight = -p.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<DWORD> colour(size_t(p.width * p.height)), mask(colour.size());
  if (info.hbmColor) GetDIBits(dc, info.hbmColor, 0, p.height, colour.data(), &bi, DIB_RGB_COLORS);
  GetDIBits(dc, info.hbmMask, 0, p.height, mask.data(), &bi, DIB_RGB_COLORS);
  bool hasAlpha = false;
  // Icons without an alpha channel have 0 in every top byte, and for them the mask decides what is
  // opaque.
  for (DWORD c : colour) hasAlpha |= (c >> 24) != 0;
  for (size_t i = 0; i < colour.size(); ++i) {
    const DWORD c = colour[i];
    // The bitmap holds 0x00RRGGBB but COLORREF is 0x00BBGGRR, so 0xC80000 becomes 0x0000C8, both
    // red 200.
    p.colour.push_back(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    // Partly transparent pixels are left out because the screen shows them blended with what lies
    // behind.
    p.opaque.push_back(hasAlpha ? (c >> 24) == 0xFF : (mask[i] & 0xFFFFFF) == 0);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // GetIconInfo hands over new bitmaps that the caller must delete; messageBoxIcon calls this
  // repeatedly while polling, so leaks would add up.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return p;
}

// The share of the icon's opaque pixels that the screen shows at `origin`.
double matchOnScreen(const IconPixels& icon, POINT origin) {
  if (icon.width == 0) return 0;
  HDC screen = GetDC(nullptr);
  int opaque = 0, same = 0;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const size_t i = size_t(y * icon.width + x);
      if (!icon.opaque[i]) continue;
      ++opaque;
      const COLORREF shown = GetPixel(screen, origin.x + x, origin.y + y);
      const COLORREF want = icon.colour[i];
      // Each channel may differ by up to 23: for a wanted 200, 223 still matches and 224 does not.
      if (std::abs(int(GetRValue(shown)) - int(GetRValue(want))) < 24 &&
          std::abs(int(GetGValue(shown)) - int(GetGValue(want))) < 24 &&
          std::abs(int(GetBValue(shown)) - int(GetBValue(want))) < 24)
        ++same;
    }
  }
  ReleaseDC(nullptr, screen);
  return opaque ? double(same) / opaque : 0;
}

}  // namespace

// Returns 0 when the box shows no icon, and 0xFFFFFFFF when there is one but none of the four
// kinds matched within three seconds.
unsigned messageBoxIcon(HWND box) {
  // Icon handles are private to the process that loaded them, so the icon is recognised by the
  // pixels it put on the screen.
  HWND icon = GetDlgItem(box, 1088);
  if (!icon || !IsWindowVisible(icon)) return 0;
  struct Kind { LPCSTR id; unsigned style; };
  const Kind kinds[] = {{IDI_HAND, MB_ICONERROR}, {IDI_EXCLAMATION, MB_ICONWARNING},
                        {IDI_ASTERISK, MB_ICONINFORMATION}, {IDI_QUESTION, MB_ICONQUESTION}};
  unsigned best = 0xFFFFFFFF;
  waitUntil(
      [&] {
        POINT origin = {0, 0};
        ClientToScreen(icon, &origin);
        // A kind must score above 0.9, and the highest score wins: with 0.93 and 0.97 the second
        // is taken. Until the icon is painted no kind should pass, so the loop tries again.
        double bestScore = 0.9;
        for (const Kind& k : kinds) {
          double score = matchOnScreen(iconPixels(LoadIconA(nullptr, k.id)), origin);
          if (score > bestScore) {
            bestScore = score;
            best = k.style;
          }
        }
        return best != 0xFFFFFFFF;
      },
      3000);
  return best;
}

bool hasButton(HWND box, int id) { return GetDlgItem(box, id) != nullptr; }

// Posted, not sent, so the call returns before the box has handled the click; answer() therefore
// waits for the box to go.
void press(HWND box, int id) { PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A different text returns false without pressing anything, which leaves the box open. True means
// that the box was destroyed after the press.
bool answer(Player& player, const std::string& caption, const std::string& text, int button) {
  HWND box = player.waitForMessageBox(caption);
  if (!box) return false;
  if (messageBoxText(box) != text) return false;
  press(box, button);
  return waitUntil([&] { return !IsWindow(box); });
}

}  // namespace e2e
