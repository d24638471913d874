#include "volume/file_volume.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/file_util.h"
#include "base/program_dir.h"
#include "base/text932.h"
#include "base/texts.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "volume/master_volume.h"
#include "volume/texts.h"

namespace hm {

int currentFileVolume = -1;

namespace {

using texts::vol::kVolumeFile;
using texts::vol::kVolumeTempFile;

// One line and whether a LF ended it; false when nothing is left.
bool readRawLine(std::FILE* file, std::string& line, bool& terminated) {
  line.clear();
  terminated = false;
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\n') {
      terminated = true;
      return true;
    }
    line.push_back(char(c));
  }
  return !line.empty();
}

// The line names `path`. A last line without its LF is never applied, but a removal drops it
// like any other line of the path, so that storing a volume leaves one line for the track.
bool lineMatches(const std::string& line, bool terminated, const std::string& path,
                 bool removing = false) {
  if ((!terminated && !removing) || line.size() > kVolumeLineLimit) return false;
  std::string first;
  return nthField(line, ',', 0, first) && first == path;
}

std::string currentTrackPath() {
  const TrackEntry& row = trackTable[currentTrack];
  return std::string(row.folder) + "\\" + row.fileName;
}

bool haveCurrentTrack() { return currentTrack >= 0 && currentTrack < trackCount; }

void error(WindowHandle owner, const char* text) {
  ports().ui->messageBox(owner, text, texts::kCaptionError, kMbOk | kMbIconError);
}

void information(WindowHandle owner, const char* format, const std::string& path) {
  // A track whose own name CP932 cannot hold is named by its own path, not by the short one.
  if (const WideTrackName* wide = wideNameOf(currentTrack)) {
    const std::string pieces(format);
    const std::size_t at = pieces.find("%s");
    if (at != std::string::npos) {
      const std::u16string text =
          widen932(pieces.substr(0, at)) + wide->path + widen932(pieces.substr(at + 2));
      wideMessageBox()(owner, text, texts::kCaptionInformation, kMbOk | kMbIconInformation);
      return;
    }
  }
  std::string text(std::strlen(format) + path.size() + 1, '\0');
  int n = std::snprintf(&text[0], text.size(), format, path.c_str());
  text.resize(n > 0 ? std::size_t(n) : 0);
  ports().ui->messageBox(owner, text, texts::kCaptionInformation, kMbOk | kMbIconInformation);
}

enum class Lines { kNoFile, kBlocked, kRead };

// volume.dat without the lines of `path`, in their order; `matched` tells whether it had any.
// A file that exists but cannot be opened for update is kBlocked: rewriting it from nothing
// would lose every other track's volume.
Lines otherLines(const std::string& path, std::string& kept, bool& matched) {
  kept.clear();
  matched = false;
  errno = 0;
  std::FILE* dat = openFile(kVolumeFile, "r+b");
  if (!dat) return errno == ENOENT ? Lines::kNoFile : Lines::kBlocked;
  std::string line;
  bool terminated = false;
  while (readRawLine(dat, line, terminated)) {
    if (lineMatches(line, terminated, path, true)) {
      matched = true;
      continue;
    }
    kept += line;
    if (terminated) kept += '\n';
  }
  const bool readWhole = !std::ferror(dat);
  std::fclose(dat);
  return readWhole ? Lines::kRead : Lines::kBlocked;
}

// Puts `content` in place of volume.dat through volume.tmp, which is written whole and read
// back before one rename replaces volume.dat: a kill or failure at any step leaves volume.dat
// either as it was or with the whole new content.
bool replaceVolumeFile(WindowHandle owner, const std::string& content,
                       const char* notReplaced) {
  const CheckedWrite write = writeAndReadBack(kVolumeTempFile, content);
  const char* failure = write == CheckedWrite::NotWritten    ? texts::vol::kTempNotAccessible
                        : write == CheckedWrite::NotReadBack ? texts::vol::kTempNotReadable
                        : !replaceFile(kVolumeTempFile, kVolumeFile) ? notReplaced
                                                                     : nullptr;
  if (!failure) return true;
  error(owner, failure);
  removeFileIfPresent(kVolumeTempFile);  // a folder in its place stays
  return false;
}

}  // namespace

WideMessageBox& wideMessageBox() {
  static WideMessageBox show = platformWideMessageBox;
  return show;
}

bool readTextLine(std::FILE* file, std::string& line) {
  std::string collected;
  bool terminated = false;
  if (!readRawLine(file, collected, terminated) || !terminated) return false;
  line = collected;
  return true;
}

bool nthField(const std::string& text, char separator, int n, std::string& field) {
  int c = 0;
  std::string collector;
  for (char b : text) {
    if (b == separator) {
      if (++c > n) {
        field = collector;
        return true;
      }
    } else if (c == n) {
      collector.push_back(b);
    }
  }
  if (collector.empty()) return false;
  field = collector;
  return true;
}

int storedPercent(const std::string& line) {
  std::string second;
  if (!nthField(line, ',', 1, second)) return 0;
  long p = std::strtol(second.c_str(), nullptr, 10);
  if (p < 0) return 0;
  if (p > 100) return 100;
  return int(p);
}

void applyFileVolume(const std::string& path) {
  currentFileVolume = -1;
  std::FILE* f = openFile(kVolumeFile, "rb");
  if (!f) return;
  std::string line;
  bool terminated = false;
  while (readRawLine(f, line, terminated)) {
    if (!lineMatches(line, terminated, path)) continue;
    currentFileVolume = percentToVolume(storedPercent(line));
    setMasterVolume(uint32_t(currentFileVolume));
  }
  std::fclose(f);
}

void setFileVolume(WindowHandle owner, int percent) {
  if (!haveCurrentTrack()) return;
  // volume.dat names a track by its ANSI path; a wrong one would give the volume to another.
  if (!hasAnsiPath(currentTrack)) {
    error(owner, texts::vol::kNoAnsiPath);
    return;
  }
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  makeProgramDirCurrent();
  const std::string path = currentTrackPath();
  std::string content;
  bool matched = false;
  if (otherLines(path, content, matched) == Lines::kBlocked) {
    error(owner, texts::vol::kVolumeFileNotAppended);
    return;
  }
  // A hand-edited last line may end without LF; the new line must not be glued to it.
  if (!content.empty() && content.back() != '\n') content += '\n';
  content += path + "," + std::to_string(percent) + "\n";
  // The other lines and the new one go in one rename: removing the old line and appending the
  // new one as two changes lost the track's volume to a kill between them.
  // Replacing a line of the track rewrites the file; a track without one only adds its line.
  const char* notReplaced =
      matched ? texts::vol::kVolumeFileNotOverwritten : texts::vol::kVolumeFileNotAppended;
  if (!replaceVolumeFile(owner, content, notReplaced)) return;
  information(owner, texts::vol::kFileVolumeSet, path);
}

void removeFileVolume(WindowHandle owner) {
  if (!haveCurrentTrack() || !hasAnsiPath(currentTrack)) return;  // no line can name it
  makeProgramDirCurrent();
  const std::string path = currentTrackPath();
  std::string content;
  bool matched = false;
  if (otherLines(path, content, matched) != Lines::kRead || !matched) return;
  if (replaceVolumeFile(owner, content, texts::vol::kVolumeFileNotOverwritten))
    information(owner, texts::vol::kFileVolumeRemoved, path);
}

}  // namespace hm
