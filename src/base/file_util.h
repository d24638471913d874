// Small file helpers shared by every subsystem that rewrites a file whole.
#pragma once

#include <cstddef>
#include <string>

namespace hm {

// Renames `from` over `to`, replacing `to` when it exists.
bool replaceFile(const char* from, const char* to);

// Writes `size` bytes to `tempName`, checks that every byte reached the disk, and renames the
// temporary file over `target`; a crash or a full disk never leaves `target` half written.
// On failure the temporary file is removed and `target` is as it was.
bool writeFileAtomically(const char* target, const char* tempName, const void* data,
                         std::size_t size);

enum class WholeWrite {
  Written,
  NotCreated,  // the temporary file could not be created
  NotWritten,  // it was created, but its write, flush or rename failed
};
// writeFileAtomically, telling how it failed.
WholeWrite writeWholeFile(const char* target, const char* tempName, const void* data,
                          std::size_t size);

// True when `path` names a folder.
bool isFolder(const char* path);

// Reads at most `limit` bytes of a file; false when it cannot be opened.
bool readFileBytes(const char* name, std::string& bytes, std::size_t limit);

// True when the file can be opened for reading.
bool fileExists(const char* path);

}  // namespace hm
