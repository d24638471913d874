// The folder manager's files: directories.txt and disabledir.txt (one folder per line) and the
// folder-set files (*.qrv: the enabled folders, one empty line, the disabled folders), with the
// reading, writing and reporting that the dialog's handlers call.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "base/ports.h"

namespace hm {

// One list entry: a folder path of at most 255 bytes, as the dialog's 256-byte buffers hold it.
constexpr std::size_t kFolderEntryLimit = 255;

struct FolderSet {
  std::vector<std::string> enabled;
  std::vector<std::string> disabled;
};

// Splits bytes read in text mode into lines: CR LF counts as one line feed, any other CR stays in
// the line. A line that does not fit an entry (over 255 bytes, or holding a NUL that would end it
// early) is marked unusable, never cut; the kept part stays bounded.
class TextLineSplitter {
 public:
  // True when `byte` ended a line; line() and unusable() then describe it until the next call.
  bool feed(char byte);
  // At the end of the input: true when an unfinished line is left, which line() and unusable()
  // then describe.
  bool finish();
  const std::string& line() const { return line_; }
  bool unusable() const { return unusable_; }
  // A line with no byte at all (a lone CR counts as a byte).
  bool empty() const { return line_.empty() && !unusable_; }

 private:
  void append(char byte);
  void startLine();
  std::string line_;
  bool unusable_ = false;
  bool pendingCr_ = false;
  bool ended_ = false;
};

// A line of a list file that cannot be an entry: its number, counted from 1 with the empty
// lines, and its first bytes (at most kRefusedLineStart, cut before a character).
struct RefusedLine {
  int number;
  std::string start;
};
constexpr std::size_t kRefusedLineStart = 40;

// directories.txt or disabledir.txt: every line becomes an entry, and so does a non-empty last
// line without a line end. Empty lines name no folder and are skipped. Returns the number of
// unusable lines, which are left out; `refused`, when given, receives each of them.
int parseFolderList(const std::string& bytes, std::vector<std::string>& entries,
                    std::vector<RefusedLine>* refused = nullptr);
// Each entry followed by CR LF.
std::string encodeFolderList(const std::vector<std::string>& entries);

// A folder-set file. The first empty line switches to the disabled list; a last line without a
// line end is dropped. False when a line is unusable: the set is refused whole and `set` is left
// as it was.
bool parseFolderSet(const std::string& bytes, FolderSet& set);
// The enabled entries, one CR LF, the disabled entries, every line ended by CR LF.
std::string encodeFolderSet(const FolderSet& set);

// Streaming forms of the two parsers, for files of any size; the same rules.
int readFolderList(std::FILE* f, std::vector<std::string>& entries,
                   std::vector<RefusedLine>* refused = nullptr);
bool readFolderSet(std::FILE* f, FolderSet& set);

// True when `path` fits an entry or a 256-byte name buffer.
bool fitsFolderEntry(const std::string& path);

// --- the dialog's file operations; failures are shown as message boxes owned by `owner` ---

// Opening: makes programDir current and reads both list files; a missing file gives an empty
// list. Lines that cannot be entries are left out, and one warning names each of them and says
// that OK will remove them.
void readFolderManagerLists(WindowHandle owner, FolderSet& lists);
// OK: makes programDir current and rewrites directories.txt and disabledir.txt as one change
// (replaceFolderListFiles). False (after the message of the file that failed) when they cannot
// be written; neither file has then changed, unless the next start finishes the change.
bool writeFolderManagerLists(WindowHandle owner, const FolderSet& lists);
// Writes the folder set to `path` through a new temporary file beside it
// (writeFileThroughNewTemp).
bool saveFolderSet(WindowHandle owner, const std::string& path, const FolderSet& set);
// Reads the folder set at `path` into `set`; on failure `set` is unchanged.
bool loadFolderSet(WindowHandle owner, const std::string& path, FolderSet& set);

// The save dialog's name: ".qrv" appended unless the name already ends with it in any case.
std::string withFolderSetExtension(const std::string& name);

// The selection poll of one list: what its edit box must do for the list's current selection
// (-1 for none), given the index it shows (-1 for none). `shown` is updated.
enum class ShownEntry { kKeep, kClear, kShow };
ShownEntry followSelection(int selection, int& shown);

}  // namespace hm
