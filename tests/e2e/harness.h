// End-to-end harness: a temporary program folder with Harmonaut.exe in it, the process started
// there, and its windows and message boxes found and driven through window messages.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/win_files.h"

namespace e2e {

constexpr DWORD kDefaultTimeoutMs = 20000;

// Polls `condition` every 10 ms until it holds or `timeoutMs` have passed.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDefaultTimeoutMs);

using winfiles::fileExists;
using winfiles::makeTempFolder;
using winfiles::readFile;
using winfiles::removeTree;
using winfiles::writeFile;

// A generated music folder with short tracks of the four kinds.
std::string musicFixtureDir();

// The ANSI code page the player runs under in this run: 932 (a Japanese Windows, the default),
// 1252 (a Western one: the tests run with an English locale, which Wine gives the processes
// they start) or 65001 (Windows' UTF-8 setting: the player's copy carries the manifest element
// that asks for it). Told by HARMONAUT_CODE_PAGE; the tests expect the same texts and bytes
// under each, and they read and write texts in CP932 through the wide functions, whatever their
// own code page.
unsigned playerCodePage();
// Gives the program at `exe` (a copy) the manifest of this run's code page; false on failure.
bool prepareProgramCopy(const std::string& exe);
// The ANSI code page a program copied and started as the player is reports; 0 when it could
// not be asked.
unsigned probedCodePage();

class ProgramFolder {
 public:
  ProgramFolder();
  // A program folder named `name` (which CP932 may not hold) inside a new temporary folder; the
  // program is started by its long wide path, the test reaches the folder by its short path.
  explicit ProgramFolder(const std::wstring& name);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::string& dir() const { return dir_; }
  // The program as it is started.
  std::wstring programPath() const { return launchDir_ + L"\\Harmonaut.exe"; }
  std::string path(const std::string& name) const { return dir_ + "\\" + name; }
  void write(const std::string& name, const std::string& bytes) const { writeFile(path(name), bytes); }
  std::string read(const std::string& name, bool* exists = nullptr) const {
    return readFile(path(name), exists);
  }
  bool has(const std::string& name) const { return fileExists(path(name)); }
  // directories.txt naming `folder` and types.dat with all kinds on; no settings record, so
  // the player writes its defaults at start unless the test wrote one.
  void prepareWithMusic(const std::string& folder) const;

 private:
  std::string dir_;
  std::string base_;  // the temporary folder to remove, when it is not dir_
  std::wstring launchDir_;
};

class Player {
 public:
  // Starts the folder's Harmonaut.exe with `workDir` as its current directory (the folder
  // itself when empty).
  explicit Player(const ProgramFolder& folder, const std::string& workDir = "");
  // The same, its first thread held before the program's first instruction until resume(), so
  // that a test can change the program's surroundings at a known point of its start.
  struct Held {};
  Player(const ProgramFolder& folder, const std::string& workDir, Held);
  void resume();
  ~Player();  // kills the process when it still runs
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  DWORD pid() const { return process_.dwProcessId; }
  bool running() const;
  // Waits for the end of the process; returns its exit code, or 0x7FFFFFFF on a time-out.
  DWORD waitForExit(DWORD timeoutMs = kDefaultTimeoutMs);
  // The main window of this process (class "Lumeharp Class"), waited for.
  HWND waitForMainWindow(DWORD timeoutMs = kDefaultTimeoutMs);
  // The first visible window of class `className` whose title is `caption`, of this process.
  HWND waitForWindow(const char* className, const std::string& caption,
                     DWORD timeoutMs = kDefaultTimeoutMs);
  HWND waitForMessageBox(const std::string& caption, DWORD timeoutMs = kDefaultTimeoutMs) {
    return waitForWindow("#32770", caption, timeoutMs);
  }
  // Windows of `className` of this process that are visible now.
  std::vector<HWND> visibleWindows(const char* className) const;
  // Waits until the window title of the main window is `title`.
  bool waitForTitle(const std::string& title, DWORD timeoutMs = kDefaultTimeoutMs);

 private:
  PROCESS_INFORMATION process_ = {};
};

// A window's text of this or another process, read in UTF-16 and given in CP932.
std::string windowText(HWND window);
std::wstring wideWindowText(HWND window);
// The text of a message box (its static control 65535).
std::string messageBoxText(HWND box);
// The icon of a message box as MB_ICON* (0 when it has none), read from its static 1088.
unsigned messageBoxIcon(HWND box);
bool hasButton(HWND box, int id);
// Presses a button of a dialog or message box.
void press(HWND box, int id);
// Answers the next message box of `player` with `caption`, checking its text; returns false when
// it did not appear.
bool answer(Player& player, const std::string& caption, const std::string& text, int button);

}  // namespace e2e
