// directories.txt (the search folders) and types.dat (the extension filter): their byte rules,
// and the operations of set-up and of the folder and extension commands.
#pragma once

#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/ports.h"
#include "catalogue/catalogue_ports.h"
#include "catalogue/track_table.h"

namespace hm {

inline constexpr char kDirectoriesFile[] = "directories.txt";
inline constexpr char kTypesFile[] = "types.dat";
inline constexpr char kNormaliseTemp[] = "dir.tmp";
inline constexpr char kRemoveTemp[] = "dirdat.tmp";
constexpr int kTypesFileBytes = 4;
// The disabled folders of the folder manager, which writes it together with directories.txt:
// both go to their temporary files, the mark says that both are whole, then both are renamed.
inline constexpr char kDisabledDirectoriesFile[] = "disabledir.txt";
inline constexpr char kDirectoriesTemp[] = "directories.tmp";
inline constexpr char kDisabledDirectoriesTemp[] = "disabledir.tmp";
inline constexpr char kFolderListsMark[] = "dirpair.rdy";

// Rows of folderList whose text is not the whole line of the file (longer than 255 bytes, or
// holding a NUL byte). They keep their place so that row numbers match the file's lines, but a
// cut path names another folder, so they are never scanned.
extern bool folderRowCut[kFolderRows];

// --- byte rules, pure ---

// The check pass: true when the file holds an empty line after its first line.
bool folderListNeedsRewrite(const std::string& bytes);
// The normal form: CR dropped, runs of line feeds become one CR LF, exactly one CR LF at the end.
std::string normaliseFolderList(const std::string& bytes);
// The read pass: fills folderList, folderCount and folderRowCut from the file's bytes.
void readFolderRows(const std::string& bytes);
// The first line (counted from 0) whose row is `rowText` with the cut mark `rowCut`; -1 when
// no line gives that row.
int findFolderLine(const std::string& bytes, const char* rowText, bool rowCut);
// True when no line but `line` gives a row that the scan would look at.
bool onlyScannedLineLeft(const std::string& bytes, int line);
// The file without line `row` (with its LF); unchanged when it has fewer lines.
std::string removeFolderLineBytes(const std::string& bytes, int row);
// types.dat: byte k (signed) switches kind k; a kind without a byte counts as on.
void parseExtensionFilter(const std::string& bytes, int flags[kMusicKinds]);

// --- operations on the files in the current directory; failures are shown as message boxes ---

// The two files of that change, with their new bytes.
std::vector<ReplacedFile> folderListsChange(const std::string& enabled,
                                            const std::string& disabled);
// Replaces directories.txt and disabledir.txt by the given bytes as one change; no message.
enum class FolderListsWrite { kWritten, kEnabledFailed, kDisabledFailed };
FolderListsWrite replaceFolderListFiles(const std::string& enabled, const std::string& disabled);
// At start, before directories.txt is read: finishes a change of both lists that a kill
// interrupted after its mark. False when the files could not be renamed (the mark stays).
bool finishFolderListsChange();

// Creates directories.txt (asking for the first folder) and types.dat when missing, and loads
// extensionEnabled.
bool ensureFolderFiles(FolderBrowser& browser);
// Normalises directories.txt when it needs it, then reads it into folderList.
bool loadFolderList();
// Asks for a folder and appends it. True when the file changed and the restart question is due.
bool addFolderLine(WindowHandle window, FolderBrowser& browser);
// Deletes the line of folderList row `row` after the user confirms; refuses to remove the last
// folder that would be scanned. True when the restart question is due.
bool removeFolderLine(WindowHandle window, int row);

struct DroppedItem {
  std::string path;
  bool isFolder;  // false also for anything whose attributes could not be read
};
// Appends the dropped folders that the user confirms. True when the restart question is due
// (also when nothing was added, and when the file was opened but not every line reached it).
bool addDroppedFolderLines(WindowHandle window, const std::vector<DroppedItem>& items);
// Switches MusicKind `kind` on or off in types.dat and extensionEnabled. True when it changed.
bool flipExtension(WindowHandle window, int kind);

}  // namespace hm
