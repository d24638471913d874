// Tracks whose own name the ANSI track table cannot hold: their wide (UTF-16) paths, kept beside
// the table for the rows that need one only.
#pragma once

#include <cstddef>
#include <string>

namespace hm {

// Longest wide path a track may have (MAX_PATH without its NUL): the system opens no longer one.
constexpr std::size_t kWidePathUnits = 259;

struct WideTrackName {
  int row;
  std::u16string path;    // the whole path, folder, backslash and name
  std::size_t nameStart;  // where the name begins in `path`
  // The row's ANSI `fileName` is the file's name or its short name, so a dialog may show it.
  bool ansiName;
  // The row's ANSI "folder\fileName" names the file (through short names): the playlist and
  // volume.dat may name it so.
  bool ansiPath;

  std::u16string name() const { return path.substr(nameStart); }
};

// Dropped with the track table.
void clearWideNames();
// Rows are added in increasing order, as the scan fills the table.
void addWideName(int row, const std::u16string& path, std::size_t nameStart, bool ansiName,
                 bool ansiPath);
// The row's wide name, or nullptr when its ANSI name is the file's own.
const WideTrackName* wideNameOf(int row);
// Every row without a wide name, and those whose ANSI texts are short names.
bool hasAnsiName(int row);
bool hasAnsiPath(int row);

}  // namespace hm
