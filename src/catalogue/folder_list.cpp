#include "catalogue/folder_list.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/text932.h"
#include "base/file_util.h"
#include "base/program_dir.h"
#include "base/texts.h"
#include "catalogue/texts.h"

namespace hm {

bool folderRowCut[kFolderRows];

namespace {

namespace t = texts::catalogue;

constexpr std::size_t kWholeFile = std::string::npos;

void showError(WindowHandle owner, const char* text) {
  ports().ui->messageBox(owner, text, texts::kCaptionError, kMbOk | kMbIconError);
}

bool ask(WindowHandle owner, const std::string& text) {
  return ports().ui->messageBox(owner, text, texts::kCaptionConfirm, kMbYesNo | kMbIconQuestion) ==
         kIdYes;
}

// Writes the whole buffer and reports whether every byte reached the file.
bool writeAll(std::FILE* f, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

bool closeChecked(std::FILE* f, bool ok) {
  ok = std::fflush(f) == 0 && ok;
  return std::fclose(f) == 0 && ok;
}

// Creates `name` with exactly `bytes`; a partial file is removed again.
bool createFile(const char* name, const std::string& bytes) {
  std::FILE* f = openFile(name, "wb");
  if (!f) return false;
  if (closeChecked(f, writeAll(f, bytes))) return true;
  removeFile(name);
  return false;
}

enum class Rewrite { kDone, kTempNotCreated, kTempNotReadBack, kTargetNotReplaced };

// Replaces `target` by `bytes` through `temp`: the temporary file is written completely and read
// back before it is renamed over the target, so the target is never left truncated.
Rewrite rewriteThrough(const char* target, const char* temp, const std::string& bytes) {
  if (!createFile(temp, bytes)) return Rewrite::kTempNotCreated;
  std::string check;
  if (!readFileBytes(temp, check, kWholeFile) || check != bytes) {
    removeFile(temp);
    return Rewrite::kTempNotReadBack;
  }
  if (!replaceFile(temp, target)) {
    removeFile(temp);
    return Rewrite::kTargetNotReplaced;
  }
  return Rewrite::kDone;
}

std::string replacePercentS(const char* pattern, const std::string& value) {
  std::string text = pattern;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

// --- byte rules ---

bool folderListNeedsRewrite(const std::string& bytes) {
  bool afterLineFeed = false;
  for (char c : bytes) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (afterLineFeed) return true;
      afterLineFeed = true;
    } else {
      afterLineFeed = false;
    }
  }
  return false;
}

std::string normaliseFolderList(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  bool pendingBreak = false;
  for (char c : bytes) {
    if (c == '\r') continue;
    if (c == '\n') {
      pendingBreak = true;
      continue;
    }
    if (pendingBreak) out += "\r\n";
    pendingBreak = false;
    out += c;
  }
  out += "\r\n";
  return out;
}

namespace {

// One line of directories.txt as the folder menu shows it.
struct FolderRow {
  char text[kNameBytes];
  bool cut;  // not the whole line: never scanned
};

// Calls `visit` with each line's row, in file order, for as many lines as folderList holds.
// CR bytes are dropped; an empty line shows as the placeholder; a line longer than a row is
// cut at the last whole character that fits, never between the bytes of a double-byte one.
template <typename Visit>
void forEachFolderRow(const std::string& bytes, Visit visit) {
  FolderRow row;
  std::size_t length = 0;
  bool full = false;       // the row has no room for the next character
  bool trailNext = false;  // the next byte is the second of a double-byte character
  int rows = 0;
  std::memset(&row, 0, sizeof row);
  auto finish = [&] {
    if (length == 0 && !row.cut) {
      std::strcpy(row.text, t::kEmptyLinePlaceholder);
    } else {
      row.text[length] = '\0';
    }
    visit(rows, row);
    ++rows;
    length = 0;
    full = false;
    trailNext = false;
    std::memset(&row, 0, sizeof row);
  };
  for (char c : bytes) {
    if (rows >= kFolderRows) return;  // lines after the last row are not read
    if (c == '\r') continue;
    if (c == '\n') {
      finish();
      continue;
    }
    if (c == '\0') row.cut = true;
    const bool trail = trailNext;
    trailNext = !trail && isLeadByte932(static_cast<unsigned char>(c));
    if (full) continue;
    // A character of two bytes goes in whole or not at all.
    const std::size_t need = trailNext ? 2 : 1;
    if (trail || length + need <= std::size_t(kNameBytes - 1)) {
      row.text[length++] = c;
    } else {
      full = true;
      row.cut = true;
    }
  }
  if ((length > 0 || row.cut) && rows < kFolderRows) finish();
}

// A row that the scan looks at.
bool scannedRow(const FolderRow& row) {
  return !row.cut && std::strcmp(row.text, t::kEmptyLinePlaceholder) != 0;
}

}  // namespace

void readFolderRows(const std::string& bytes) {
  std::memset(folderList, 0, sizeof folderList);
  std::memset(folderRowCut, 0, sizeof folderRowCut);
  folderCount = 0;
  forEachFolderRow(bytes, [](int index, const FolderRow& row) {
    std::memcpy(folderList[index], row.text, kNameBytes);
    folderRowCut[index] = row.cut;
    folderCount = index + 1;
  });
}

int findFolderLine(const std::string& bytes, const char* rowText, bool rowCut) {
  int found = -1;
  forEachFolderRow(bytes, [&](int index, const FolderRow& row) {
    if (found < 0 && row.cut == rowCut && std::strcmp(row.text, rowText) == 0) found = index;
  });
  return found;
}

bool onlyScannedLineLeft(const std::string& bytes, int line) {
  bool other = false;
  forEachFolderRow(bytes, [&](int index, const FolderRow& row) {
    if (index != line && scannedRow(row)) other = true;
  });
  return !other;
}

std::string removeFolderLineBytes(const std::string& bytes, int row) {
  if (row < 0) return bytes;
  std::size_t start = 0;
  int lineFeeds = 0;
  while (lineFeeds < row) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) return bytes;  // fewer lines: nothing to remove
    start = lf + 1;
    ++lineFeeds;
  }
  if (start >= bytes.size()) return bytes;
  const std::size_t end = bytes.find('\n', start);
  std::string out = bytes.substr(0, start);
  if (end != std::string::npos) out.append(bytes, end + 1, std::string::npos);
  return out;
}

void parseExtensionFilter(const std::string& bytes, int flags[kMusicKinds]) {
  for (int k = 0; k < kMusicKinds; ++k)
    flags[k] = std::size_t(k) < bytes.size() ? int(int8_t(uint8_t(bytes[k]))) : 1;
}

// --- operations ---

std::vector<ReplacedFile> folderListsChange(const std::string& enabled,
                                            const std::string& disabled) {
  return {{kDirectoriesFile, kDirectoriesTemp, enabled},
          {kDisabledDirectoriesFile, kDisabledDirectoriesTemp, disabled}};
}

FolderListsWrite replaceFolderListFiles(const std::string& enabled, const std::string& disabled) {
  switch (replaceFilesTogether(kFolderListsMark, folderListsChange(enabled, disabled))) {
    case -1: return FolderListsWrite::kWritten;
    case 0: return FolderListsWrite::kEnabledFailed;
    default: return FolderListsWrite::kDisabledFailed;
  }
}

bool finishFolderListsChange() {
  return finishFilesReplacement(kFolderListsMark, folderListsChange("", ""));
}

bool ensureFolderFiles(FolderBrowser& browser) {
  if (!fileExists(kDirectoriesFile)) {
    std::string path;
    if (!browser.browse(nullptr, t::kPromptFirstFolder, path)) {
      showError(nullptr, t::kNoFolderChosen);
      return false;
    }
    if (path.empty()) {
      showError(nullptr, t::kFolderNotSelectable);
      return false;
    }
    makeProgramDirCurrent();
    if (!createFile(kDirectoriesFile, path + "\r\n")) {
      showError(nullptr, t::kDirectoriesNotCreated);
      return false;
    }
  }
  std::string types;
  if (!fileExists(kTypesFile) && !createFile(kTypesFile, std::string(kTypesFileBytes, '\x01'))) {
    showError(nullptr, t::kFilterNotPrepared);
    return false;
  }
  if (!readFileBytes(kTypesFile, types, kTypesFileBytes)) {
    showError(nullptr, t::kFilterNotPrepared);
    return false;
  }
  parseExtensionFilter(types, extensionEnabled);
  return true;
}

namespace {

bool normaliseFolderFile() {
  std::string bytes;
  if (!readFileBytes(kDirectoriesFile, bytes, kWholeFile)) {
    showError(nullptr, t::kDirectoriesNotFound);
    return false;
  }
  switch (rewriteThrough(kDirectoriesFile, kNormaliseTemp, normaliseFolderList(bytes))) {
    case Rewrite::kDone: return true;
    case Rewrite::kTempNotCreated: showError(nullptr, t::kTempNotCreated); return false;
    case Rewrite::kTempNotReadBack: showError(nullptr, t::kTempNotFound); return false;
    case Rewrite::kTargetNotReplaced: showError(nullptr, t::kTargetNotOpened); return false;
  }
  return false;
}

}  // namespace

bool loadFolderList() {
  std::string bytes;
  // A file that cannot be opened is not rewritten; the read pass below reports it.
  if (readFileBytes(kDirectoriesFile, bytes, kWholeFile) && folderListNeedsRewrite(bytes) &&
      !normaliseFolderFile())
    return false;
  if (!readFileBytes(kDirectoriesFile, bytes, kWholeFile)) {
    showError(nullptr, t::kFolderListNotRead);
    return false;
  }
  readFolderRows(bytes);
  return true;
}

bool addFolderLine(WindowHandle window, FolderBrowser& browser) {
  std::string path;
  if (!browser.browse(window, t::kPromptAddFolder, path)) return false;
  if (path.empty()) {
    showError(nullptr, t::kFolderNotSelectable);
    return false;
  }
  // The browser ran a message loop: a track start may have moved the current directory.
  makeProgramDirCurrent();
  std::FILE* f = openFile(kDirectoriesFile, "ab");
  if (!f || !closeChecked(f, writeAll(f, "\r\n" + path + "\r\n"))) {
    showError(nullptr, t::kDirectoriesNotCreated);
    return false;
  }
  return true;
}

bool removeFolderLine(WindowHandle window, int row) {
  auto lastPathWarning = [&] {
    ports().ui->messageBox(window, t::kLastPathWarning, texts::kCaptionWarning,
                           kMbOk | kMbIconError);
    return false;
  };
  if (folderCount <= 1) return lastPathWarning();
  // The menu keeps the rows of set-up while the file changes under it: the line to remove is
  // found by its text, so an earlier removal cannot make this one delete another folder.
  const std::string rowText = row >= 0 && row < folderCount ? folderList[row] : "";
  const bool rowCut = row >= 0 && row < folderCount && folderRowCut[row];
  makeProgramDirCurrent();
  std::string bytes;
  if (!rowText.empty() && readFileBytes(kDirectoriesFile, bytes, kWholeFile)) {
    const int line = findFolderLine(bytes, rowText.c_str(), rowCut);
    if (line >= 0 && onlyScannedLineLeft(bytes, line)) return lastPathWarning();
  }
  if (!ask(window, t::kRemoveQuestion)) return false;
  // The question ran a message loop: a track start may have moved the current directory, and
  // the file may have changed.
  makeProgramDirCurrent();
  if (!readFileBytes(kDirectoriesFile, bytes, kWholeFile)) {
    showError(window, t::kRemoveNotOpened);
    return false;
  }
  const int line = rowText.empty() ? -1 : findFolderLine(bytes, rowText.c_str(), rowCut);
  // No line holds the row any more: the file stays as it is, and it still changed since set-up.
  if (line < 0) return true;
  if (onlyScannedLineLeft(bytes, line)) return lastPathWarning();
  switch (rewriteThrough(kDirectoriesFile, kRemoveTemp, removeFolderLineBytes(bytes, line))) {
    case Rewrite::kDone: return true;
    case Rewrite::kTempNotCreated: showError(window, t::kRemoveTempNotCreated); return false;
    case Rewrite::kTempNotReadBack: showError(window, t::kRemoveTempNotOpened); return false;
    case Rewrite::kTargetNotReplaced: showError(window, t::kRemoveNotRewritten); return false;
  }
  return false;
}

bool addDroppedFolderLines(WindowHandle window, const std::vector<DroppedItem>& items) {
  makeProgramDirCurrent();
  std::FILE* f = openFile(kDirectoriesFile, "a+b");
  if (!f) {
    showError(window, t::kDropNotOpened);
    return false;
  }
  // The file stays open across the questions, so a track start that moves the current
  // directory meanwhile does not matter.
  bool written = writeAll(f, "\r\n");
  for (const DroppedItem& item : items) {
    if (!item.isFolder) {
      ports().ui->messageBox(nullptr, t::kDropFoldersOnly, texts::kCaptionError,
                             kMbOk | kMbIconWarning);
      continue;
    }
    if (ask(nullptr, replacePercentS(t::kDropQuestion, item.path)))
      written = writeAll(f, item.path + "\r\n") && written;
  }
  // The file was opened and may hold part of what was written: the restart question is still
  // due.
  if (!closeChecked(f, written)) showError(window, t::kDropNotWritten);
  return true;
}

bool flipExtension(WindowHandle window, int kind) {
  if (kind < 0 || kind >= kMusicKinds) return false;
  makeProgramDirCurrent();
  std::FILE* f = openFile(kTypesFile, "r+b");
  if (!f) {
    showError(window, t::kTypesNotOpened);
    return false;
  }
  const int value = extensionEnabled[kind] == 0 ? 1 : 0;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0;
  // A short file leaves the missing kinds switched on; seeking past its end would fill the gap
  // with zero bytes and switch them off, so the gap is written as on.
  for (; ok && size < kind; ++size) ok = std::fputc(1, f) != EOF;
  ok = ok && std::fseek(f, kind, SEEK_SET) == 0 && std::fputc(value, f) != EOF;
  if (!closeChecked(f, ok)) {
    showError(window, t::kTypesNotOpened);
    return false;
  }
  extensionEnabled[kind] = value;
  return true;
}

}  // namespace hm
