#include "catalogue/folder_list.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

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
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return false;
  if (closeChecked(f, writeAll(f, bytes))) return true;
  std::remove(name);
  return false;
}

enum class Rewrite { kDone, kTempNotCreated, kTempNotReadBack, kTargetNotReplaced };

// Replaces `target` by `bytes` through `temp`: the temporary file is written completely and read
// back before it is renamed over the target, so the target is never left truncated.
Rewrite rewriteThrough(const char* target, const char* temp, const std::string& bytes) {
  if (!createFile(temp, bytes)) return Rewrite::kTempNotCreated;
  std::string check;
  if (!readFileBytes(temp, check, kWholeFile) || check != bytes) {
    std::remove(temp);
    return Rewrite::kTempNotReadBack;
  }
  if (!replaceFile(temp, target)) {
    std::remove(temp);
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

void readFolderRows(const std::string& bytes) {
  std::memset(folderList, 0, sizeof folderList);
  std::memset(folderRowCut, 0, sizeof folderRowCut);
  folderCount = 0;

  char line[kNameBytes];
  std::size_t length = 0;
  bool cut = false;
  auto finishRow = [&] {
    char* row = folderList[folderCount];
    if (length == 0 && !cut) {
      std::strcpy(row, t::kEmptyLinePlaceholder);
    } else {
      std::memcpy(row, line, length);
      row[length] = '\0';
      folderRowCut[folderCount] = cut;
    }
    ++folderCount;
    length = 0;
    cut = false;
  };

  for (char c : bytes) {
    if (folderCount >= kFolderRows) return;  // lines after the last row are not read
    if (c == '\r') continue;
    if (c == '\n') {
      finishRow();
      continue;
    }
    if (c == '\0') cut = true;
    if (length < kNameBytes - 1)
      line[length++] = c;
    else
      cut = true;
  }
  if ((length > 0 || cut) && folderCount < kFolderRows) finishRow();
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
  std::FILE* f = std::fopen(kDirectoriesFile, "ab");
  if (!f || !closeChecked(f, writeAll(f, "\r\n" + path + "\r\n"))) {
    showError(nullptr, t::kDirectoriesNotCreated);
    return false;
  }
  return true;
}

bool removeFolderLine(WindowHandle window, int row) {
  if (folderCount <= 1) {
    ports().ui->messageBox(window, t::kLastPathWarning, texts::kCaptionWarning, kMbOk | kMbIconError);
    return false;
  }
  if (!ask(window, t::kRemoveQuestion)) return false;
  makeProgramDirCurrent();
  std::string bytes;
  if (!readFileBytes(kDirectoriesFile, bytes, kWholeFile)) {
    showError(window, t::kRemoveNotOpened);
    return false;
  }
  switch (rewriteThrough(kDirectoriesFile, kRemoveTemp, removeFolderLineBytes(bytes, row))) {
    case Rewrite::kDone: return true;
    case Rewrite::kTempNotCreated: showError(window, t::kRemoveTempNotCreated); return false;
    case Rewrite::kTempNotReadBack: showError(window, t::kRemoveTempNotOpened); return false;
    case Rewrite::kTargetNotReplaced: showError(window, t::kRemoveNotRewritten); return false;
  }
  return false;
}

bool addDroppedFolderLines(WindowHandle window, const std::vector<DroppedItem>& items) {
  makeProgramDirCurrent();
  std::FILE* f = std::fopen(kDirectoriesFile, "a+b");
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
  if (!closeChecked(f, written)) {
    showError(window, t::kDropNotOpened);
    return false;
  }
  return true;
}

bool flipExtension(WindowHandle window, int kind) {
  if (kind < 0 || kind >= kMusicKinds) return false;
  makeProgramDirCurrent();
  std::FILE* f = std::fopen(kTypesFile, "r+b");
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
