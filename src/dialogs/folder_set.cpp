/*
 * Turns the bytes of the folder files into entry lists and back, and reports failures to the user.
 * Bytes pass one at a time through TextLineSplitter into one of two readers: the list reader
 * leaves out and counts unusable lines, the set reader refuses the whole set. The string and
 * stream parsers share these readers. A reader's finish must follow the last byte, since the
 * result is delivered there.
 */
#include "dialogs/folder_set.h"

#include <cctype>
#include <cstring>

#include "base/file_util.h"
#include "base/program_dir.h"
#include "base/text932.h"
#include "base/texts.h"
#include "catalogue/folder_list.h"
#include "dialogs/texts.h"

namespace hm {

namespace {

namespace t = texts::folders;

// The lines the opening's warning names; the rest are counted.
constexpr std::size_t kRefusedLinesShown = 10;

void showError(WindowHandle owner, const char* text) {
  ports().ui->messageBox(owner, text, texts::kCaptionError, kMbOk | kMbIconError);
}

// The first bytes of `text`, at most `limit`, never half a double-byte character.
std::string startOf(const std::string& text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    // A lead byte takes its trail byte along: with 39 bytes kept and a limit of 40, a double-byte
    // character would reach 41, so the result stays at 39.
    const std::size_t next = end + (isLeadByte932(static_cast<unsigned char>(text[end])) ? 2 : 1);
    if (next > limit || next > text.size()) break;
    end = next;
  }
  return text.substr(0, end);
}

// directories.txt and disabledir.txt, line by line.
class FolderListReader {
 public:
  FolderListReader(std::vector<std::string>& entries, std::vector<RefusedLine>* refused)
      : entries_(entries), refusedLines_(refused) {}
  void feed(char byte) {
    if (lines_.feed(byte)) take();
  }
  int finish() {
    if (lines_.finish()) take();
    return refused_;
  }

 private:
  void take() {
    ++number_;
    if (lines_.empty()) return;
    if (lines_.unusable()) {
      ++refused_;
      if (refusedLines_)
        refusedLines_->push_back({number_, startOf(lines_.line(), kRefusedLineStart)});
    } else {
      entries_.push_back(lines_.line());
    }
  }
  // The caller's vectors, which must outlive the reader; without refusedLines_ unusable lines are
  // only counted.
  std::vector<std::string>& entries_;
  std::vector<RefusedLine>* refusedLines_;
  TextLineSplitter lines_;
  int refused_ = 0;
  int number_ = 0;
};

// A folder-set file: enabled entries up to the first empty line, disabled entries after it.
class FolderSetReader {
 public:
  void feed(char byte) {
    if (!lines_.feed(byte)) return;
    if (lines_.empty()) {
      // Not reset, so further empty lines are skipped and later entries still go to the disabled
      // list.
      inDisabled_ = true;
    } else if (lines_.unusable()) {
      refused_ = true;
    } else {
      (inDisabled_ ? set_.disabled : set_.enabled).push_back(lines_.line());
    }
  }
  // The unfinished last line is dropped, whatever it holds.
  bool finish(FolderSet& set) {
    if (refused_) return false;
    // The move takes the entries out of the reader, which therefore serves one input.
    set = std::move(set_);
    return true;
  }

 private:
  TextLineSplitter lines_;
  FolderSet set_;
  bool inDisabled_ = false;
  bool refused_ = false;
};

void appendLines(std::string& out, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    out += entry;
    out += "\r\n";
  }
}

}  // namespace

void TextLineSplitter::startLine() {
  line_.clear();
  unusable_ = false;
  ended_ = false;
}

// The mark lasts until startLine. A NUL is left out while later bytes are still kept up to the
// limit.
void TextLineSplitter::append(char byte) {
  // The kept part stays within one entry; the rest only marks the line.
  if (byte == '\0' || line_.size() >= kFolderEntryLimit) unusable_ = true;
  else line_ += byte;
}

bool TextLineSplitter::feed(char byte) {
  // The clearing waits for the next call so that the caller can read the finished line first.
  if (ended_) startLine();
  if (pendingCr_) {
    pendingCr_ = false;
    if (byte == '\n') {
      ended_ = true;
      return true;
    }
    // The CR was not half of a line end, so it joins the line before this byte is handled. CR CR
    // LF thus gives a line holding one CR: the second CR belongs to the line end.
    append('\r');
  }
  if (byte == '\r') {
    pendingCr_ = true;
    return false;
  }
  if (byte == '\n') {
    ended_ = true;
    return true;
  }
  append(byte);
  return false;
}

bool TextLineSplitter::finish() {
  // Without this, a line already ended by the last LF would be reported a second time.
  if (ended_) startLine();
  if (pendingCr_) {
    pendingCr_ = false;
    append('\r');
  }
  ended_ = true;
  return !empty();
}

// Adds to `entries` without clearing it; readFolderManagerLists empties its targets first.
int parseFolderList(const std::string& bytes, std::vector<std::string>& entries,
                    std::vector<RefusedLine>* refused) {
  FolderListReader reader(entries, refused);
  for (char byte : bytes) reader.feed(byte);
  return reader.finish();
}

std::string encodeFolderList(const std::vector<std::string>& entries) {
  std::string out;
  appendLines(out, entries);
  return out;
}

bool parseFolderSet(const std::string& bytes, FolderSet& set) {
  FolderSetReader reader;
  for (char byte : bytes) reader.feed(byte);
  return reader.finish(set);
}

// The separator is written even when a list is empty, so a set without enabled folders starts with
// the empty line. Entries must not be empty: one among the enabled folders would read back as the
// separator.
std::string encodeFolderSet(const FolderSet& set) {
  std::string out;
  appendLines(out, set.enabled);
  out += "\r\n";
  appendLines(out, set.disabled);
  return out;
}

int readFolderList(std::FILE* f, std::vector<std::string>& entries,
                   std::vector<RefusedLine>* refused) {
  FolderListReader reader(entries, refused);
  // An int keeps EOF apart from the byte 0xFF.
  for (int c; (c = std::getc(f)) != EOF;) reader.feed(char(c));
  return reader.finish();
}

bool readFolderSet(std::FILE* f, FolderSet& set) {
  FolderSetReader reader;
  for (int c; (c = std::getc(f)) != EOF;) reader.feed(char(c));
  // A read error ends the file early; the set read so far would lose folders.
  if (std::ferror(f)) return false;
  return reader.finish(set);
}

bool fitsFolderEntry(const std::string& path) {
  return path.size() <= kFolderEntryLimit && path.find('\0') == std::string::npos;
}

void readFolderManagerLists(WindowHandle owner, FolderSet& lists) {
  makeProgramDirCurrent();
  const char* names[] = {kDirectoriesFile, kDisabledDirectoriesFile};
  std::vector<std::string>* targets[] = {&lists.enabled, &lists.disabled};
  std::vector<RefusedLine> refused[2];
  for (int i = 0; i < 2; ++i) {
    targets[i]->clear();
    std::FILE* f = openFile(names[i], "rb");
    if (!f) continue;
    readFolderList(f, *targets[i], &refused[i]);
    std::fclose(f);
  }
  // A line too long for an entry names a folder no buffer of the program can hold. OK writes
  // the lists, so the user is told which lines they lack before OK drops them.
  std::string text = t::kLinesNotListed;
  // Both count over the two files together: with 12 refused lines, ten are written out and the
  // closing line is given 2.
  std::size_t shown = 0, total = 0;
  for (int i = 0; i < 2; ++i) {
    for (const RefusedLine& line : refused[i]) {
      if (++total > kRefusedLinesShown) continue;
      char head[64];
      std::snprintf(head, sizeof head, t::kLineNotListed, names[i], line.number);
      text += "\n";
      text += head;
      text += line.start;
      text += t::kLineCut;
      ++shown;
    }
  }
  if (total == 0) return;
  if (total > shown) {
    char more[64];
    std::snprintf(more, sizeof more, t::kMoreLinesNotListed, int(total - shown));
    text += "\n";
    text += more;
  }
  ports().ui->messageBox(owner, text, texts::kCaptionWarning, kMbOk | kMbIconWarning);
}

bool writeFolderManagerLists(WindowHandle owner, const FolderSet& lists) {
  makeProgramDirCurrent();
  // Either failure breaks out to the false below, on which the dialog's OK handler returns and
  // leaves the box open.
  switch (replaceFolderListFiles(encodeFolderList(lists.enabled),
                                 encodeFolderList(lists.disabled))) {
    case FolderListsWrite::kWritten: return true;
    case FolderListsWrite::kEnabledFailed: showError(owner, t::kDirectoriesNotWritten); break;
    case FolderListsWrite::kDisabledFailed: showError(owner, t::kDisabledNotWritten); break;
  }
  return false;
}

bool saveFolderSet(WindowHandle owner, const std::string& path, const FolderSet& set) {
  // The set lies wherever the user chose: a temporary name made from its own could be one of
  // the user's files there.
  const std::string bytes = encodeFolderSet(set);
  if (!writeFileThroughNewTemp(path.c_str(), bytes.data(), bytes.size())) {
    showError(owner, t::kFileNotOpened);
    return false;
  }
  return true;
}

bool loadFolderSet(WindowHandle owner, const std::string& path, FolderSet& set) {
  std::FILE* f = openFile(path.c_str(), "rb");
  // Holds the result of opening, then that of parsing, so one message covers both; the file is
  // closed before it appears.
  bool ok = f != nullptr;
  if (f) {
    ok = readFolderSet(f, set);
    std::fclose(f);
  }
  if (!ok) showError(owner, t::kFileNotOpened);
  return ok;
}

std::string withFolderSetExtension(const std::string& name) {
  const std::size_t n = std::strlen(t::kExtension);
  bool has = name.size() >= n;
  // Only the name is lower-cased, so kExtension must be lower case itself. The cast is needed
  // because tolower does not accept negative char values, which double-byte names can contain.
  for (std::size_t i = 0; has && i < n; ++i)
    has = std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) == t::kExtension[i];
  return has ? name : name + t::kExtension;
}

// A change is reported once: from shown -1, selection 2 gives kShow, the next poll kKeep, and
// selection -1 then kClear. The dialog sets `shown` to -1 after a move or delete, so an entry that
// lands on the same index is still shown.
ShownEntry followSelection(int selection, int& shown) {
  if (selection == -1) {
    if (shown == -1) return ShownEntry::kKeep;
    shown = -1;
    return ShownEntry::kClear;
  }
  if (selection == shown) return ShownEntry::kKeep;
  shown = selection;
  return ShownEntry::kShow;
}

}  // namespace hm
