// Small file helpers shared by every subsystem that rewrites a file whole.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace hm {

// The C library's fopen and remove for a CP932 name, whatever the system's code page.
std::FILE* openFile(const char* name, const char* mode);
bool removeFile(const char* name);

// Renames `from` over `to`, replacing `to` when it exists.
bool replaceFile(const char* from, const char* to);

// Writes `size` bytes to `tempName`, checks that every byte reached the disk, and renames the
// temporary file over `target`; a crash or a full disk never leaves `target` half written.
// On failure the temporary file is removed and `target` is as it was.
bool writeFileAtomically(const char* target, const char* tempName, const void* data,
                         std::size_t size);

// Writes `size` bytes to `target` through a new temporary file in its folder, for a target
// anywhere the user chooses: the temporary name is made up and created exclusively, so that no
// existing file is ever taken, and the file is removed on every path. Where the system allows
// it, the file is held for deletion while it is written, so that a kill leaves nothing either.
// On failure `target` is as it was.
bool writeFileThroughNewTemp(const char* target, const void* data, std::size_t size);

enum class WholeWrite {
  Written,
  NotCreated,  // the temporary file could not be created
  NotWritten,  // it was created, but its write, flush or rename failed
};
// writeFileAtomically, telling how it failed.
WholeWrite writeWholeFile(const char* target, const char* tempName, const void* data,
                          std::size_t size);

// Writes `bytes` to `name` and reads them back, so that a file renamed over another later is
// known to be whole. NotWritten: it could not be created or written; NotReadBack: it reads back
// otherwise. The file stays in every case.
enum class CheckedWrite { Written, NotWritten, NotReadBack };
CheckedWrite writeAndReadBack(const char* name, const std::string& bytes);

// --- several files that change as one ---
//
// Each new content goes to its own temporary file; once every one is complete, an empty mark file
// says so; then each temporary file is renamed over its target and the mark is removed. A kill
// before the mark leaves every target as it was; a kill after it leaves the mark, and the next
// start finishes the renames (finishFilesReplacement), so that start sees every file changed.

struct ReplacedFile {
  std::string target;
  std::string temp;
  std::string bytes;
};

// One step of the change, in the order stepsOfReplacement gives.
struct ReplacementStep {
  enum class Kind { kDropMark, kWriteTemp, kMark, kRename };
  Kind kind;
  std::size_t file;  // for kWriteTemp and kRename
};
// Drop a stale mark, write each temporary file, mark, rename each, drop the mark.
std::vector<ReplacementStep> stepsOfReplacement(std::size_t files);
// Carries out one step; false when it failed.
bool runReplacementStep(const char* mark, const std::vector<ReplacedFile>& files,
                        const ReplacementStep& step);
// Replaces every file as one. Returns -1 when done, else the index of the file whose change
// failed (0 when the mark could not be made). Before the mark nothing has changed; a rename that
// fails after the first one leaves the mark, so the next start finishes the change.
int replaceFilesTogether(const char* mark, const std::vector<ReplacedFile>& files);
// At start: when `mark` exists, renames every temporary file still there over its target and
// removes the mark. False when a rename or the removal failed; the mark and what is left then
// stay for the next start. Only target and temp of each file are used.
bool finishFilesReplacement(const char* mark, const std::vector<ReplacedFile>& files);

// Removes the file `name` when it is one (never a folder); true when none is left.
bool removeFileIfPresent(const char* name);

// True when `path` names a folder.
bool isFolder(const char* path);

// Reads at most `limit` bytes of a file; false when it cannot be opened.
bool readFileBytes(const char* name, std::string& bytes, std::size_t limit);

// True when the file can be opened for reading.
bool fileExists(const char* path);

// True when something is there under `path`, decided by its attributes: a file that cannot be
// read (no read access, held by another program without sharing) exists all the same.
bool pathExists(const char* path);

}  // namespace hm
