#include "playback/track_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include "base/text932.h"
#include "base/file_util.h"
#include "base/number_text.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/texts.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "playback/device_volume.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/texts.h"
#include "playback/transport.h"
#include "volume/file_volume.h"

namespace hm {
namespace {

constexpr uint32_t kMciErrInvalidDeviceName = 263;
constexpr int kIconPlaying = 104;
constexpr int kIconStarting = 105;
constexpr std::size_t kLengthAnswerBytes = 16;

std::string formatted(const char* format, const std::string& a, const std::string& b = {}) {
  std::string out(std::strlen(format) + a.size() + b.size() + 1, '\0');
  int n = std::snprintf(&out[0], out.size(), format, a.c_str(), b.c_str());
  out.resize(n > 0 ? std::size_t(n) : 0);
  return out;
}

void showState(WindowHandle window, int icon, const std::string& tip) {
  if (PlaybackShell* shell = playbackPorts().shell) shell->showState(window, icon, tip);
}

void releaseTrackPicture() {
  if (trackPicture) {
    if (PlaybackShell* shell = playbackPorts().shell) shell->releaseBitmap(trackPicture);
    trackPicture = nullptr;
  }
}

bool endsWithNoCase(const char* name, const char* ending) {
  const std::size_t n = std::strlen(name), e = std::strlen(ending);
  if (n < e) return false;
  for (std::size_t i = 0; i < e; ++i) {
    char a = name[n - e + i], b = ending[i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// A random pick of a switched-off kind is skipped; an unknown ending counts as switched on.
bool kindSwitchedOff(const char* fileName) {
  for (int k = 0; k < kMusicKinds; ++k)
    if (endsWithNoCase(fileName, kMusicExtensions[k])) return !extensionEnabled[k];
  return false;
}

void closeOldTrack(WindowHandle window) {
  if (!trackOpen) return;
  if (settings.unpauseOnTrackChange && paused) togglePause(window);
  stopAndClose();
  trackOpen = false;
}

// Right after the flags were reset, the track that ended the last round (the newest history
// entry) would play twice in a row if a random pick opened the new round with it.
bool repeatsAtRoundTurn(int row) {
  if (!selectionChecks || playedCount != 0 || trackCount < 2) return false;
  int n = 0;
  while (n < kHistorySlots && playHistory[n] != -1) ++n;
  return n > 0 && playHistory[n - 1] == row;
}

// The played flags: false when this random pick must give way to another one.
bool passesPlayedCheck(TrackEntry& row) {
  if (row.played == 1) {
    if (playedCount >= trackCount) {
      for (int i = 0; i < trackCount; ++i) trackTable[i].played = 0;
      playedCount = 0;
    }
    if (selectionChecks) return false;
  }
  if (repeatsAtRoundTurn(currentTrack)) return false;
  ++playedCount;
  row.played = 1;
  return true;
}

// The open failed or may not be tried: ask the user unless the error is silent, then skip.
bool skipAfterOpenFailure(WindowHandle window, const TrackEntry& row, uint32_t error) {
  if (error != kMciErrInvalidDeviceName) {
    std::string text;
    if (MciPort* mci = playbackPorts().mci) text = mci->errorText(error);
    if (!settings.ignoreMciErrors) {
      const int answer = ports().ui->messageBox(
          window, formatted(texts::play::kMciErrorQuestion, text), row.fileName,
          kMbYesNo | kMbIconError);
      if (answer == kIdNo) {
        if (PlaybackShell* shell = playbackPorts().shell) shell->destroyWindow(window);
        return false;
      }
    }
  }
  trackOpen = false;
  sendMci("close music");
  selectionChecks = true;
  requestNextTrack();
  return false;
}

bool hasNonAsciiByte(const char* folder, const char* name) {
  for (const char* text : {folder, name})
    for (const char* p = text; *p; ++p)
      if (static_cast<unsigned char>(*p) >= 0x80) return true;
  return false;
}

// Opens the row under the alias; a track with a wide name by its wide path. The wave device
// reads names through the code page (under Wine it finds no such file), so when that open fails
// the short name opens the track, or, without one, the DirectShow device, which takes wide names
// and plays every kind. A track that opens neither way reports the first error.
uint32_t openTrack(const TrackEntry& row, const WideTrackName* wide) {
  if (!wide) {
    const uint32_t error = sendMci(formatted("open \"%s\" alias music wait", row.fileName));
    if (error == 0 || !hasNonAsciiByte(row.folder, row.fileName)) return error;
    // A Japanese name on a system of another code page: the wave device cannot read it there
    // either, the DirectShow device can, by the wide path.
    const uint32_t second = sendMciWide(u"open \"" +
                                        widen932(formatted("%s\\%s", row.folder, row.fileName)) +
                                        u"\" type mpegvideo alias music wait");
    return second == 0 ? 0 : error;
  }
  const std::u16string open = u"open \"" + wide->path + u"\"";
  const uint32_t error = sendMciWide(open + u" alias music wait");
  if (error == 0) return 0;
  const uint32_t second =
      wide->ansiPath ? sendMci(formatted("open \"%s\" alias music wait", row.fileName))
                     : sendMciWide(open + u" type mpegvideo alias music wait");
  return second == 0 ? 0 : error;
}

// The folder part of the wide path; a search folder written as a bare drive (E:) is its root.
bool wideFolderExists(const WideTrackName& wide) {
  PlaybackShell* shell = playbackPorts().shell;
  if (!shell || wide.nameStart == 0) return false;
  std::u16string folder = wide.path.substr(0, wide.nameStart - 1);
  if (!folder.empty() && folder.back() == u':') folder += u'\\';
  return shell->isFolderWide(folder);
}

void appendToHistory(int row) {
  if (playHistory[kHistorySlots - 1] != -1) {
    for (int i = 1; i < kHistorySlots; ++i) playHistory[i - 1] = playHistory[i];
    playHistory[kHistorySlots - 1] = -1;
  }
  for (int i = 0; i < kHistorySlots; ++i) {
    if (playHistory[i] == -1) {
      playHistory[i] = row;
      return;
    }
  }
}

}  // namespace

uint32_t sendMci(const std::string& command, WindowHandle notify, std::string* answer) {
  MciPort* mci = playbackPorts().mci;
  if (!mci) return kMciErrInvalidDeviceName;
  return mci->send(command, answer, answer ? kLengthAnswerBytes : 0, notify);
}

void stopAndClose() {
  // Wine's wave device plays out what it has buffered before the stop of a playing track
  // returns (half a second and more); a paused one stops at once, and on Windows the pause
  // costs nothing. The play's notice then tells an abort, which moves nothing on.
  if (trackOpen && !paused) sendMci("pause music");
  sendMci("stop music");
  sendMci("close music");
}

uint32_t sendMciWide(const std::u16string& command, WindowHandle notify) {
  MciPort* mci = playbackPorts().mci;
  if (!mci) return kMciErrInvalidDeviceName;
  return mci->sendWide(command, notify);
}

namespace {

long keptPlaceMs = -1;
uint32_t keptPlaceStart = 0;

}  // namespace

void keepPausedPlace(long ms) {
  keptPlaceMs = ms;
  keptPlaceStart = trackStarts;
}

void dropPausedPlace() { keptPlaceMs = -1; }

long pausedPlace() {
  return keptPlaceMs >= 0 && keptPlaceStart == trackStarts && trackOpen && paused ? keptPlaceMs
                                                                                 : -1;
}

long devicePosition() {
  const long kept = pausedPlace();
  if (kept >= 0) return kept;
  std::string answer;
  if (sendMci("status music position wait", nullptr, &answer) != 0) return -1;
  if (answer.empty() || answer[0] < '0' || answer[0] > '9') return -1;
  return long(decimalUnsigned(answer.c_str(), answer.size()));
}

std::string pictureFileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".bmp";
}

BitmapHandle loadBitmapFile(const std::string& path) {
  PlaybackShell* shell = playbackPorts().shell;
  return shell ? shell->loadBitmap(path) : nullptr;
}

namespace {

// At most this many requests wait for a running start (more than a user asks for while one
// track starts, or while its message box is up); one more is dropped.
constexpr std::size_t kDeferredStartLimit = 8;

bool starting = false;
bool replaying = false;
std::deque<std::function<void()>> deferredStarts;

// The player was torn down while the start waited: what it opened is closed again.
bool abandonStart(bool opened) {
  if (opened) sendMci("close music");
  trackOpen = false;
  releaseTrackPicture();
  return true;
}

bool startRow(WindowHandle window) {
  // A row outside the catalogue, or one without a file name, names no track: starting it
  // would read past the table or ask MCI to open the folder itself. An explicit choice that
  // starts nothing must not leave random selection switched off for the rest of the run.
  if (currentTrack < 0 || currentTrack >= trackCount ||
      trackTable[currentTrack].fileName[0] == '\0') {
    selectionChecks = true;
    return false;
  }
  TrackEntry& row = trackTable[currentTrack];
  // A start waits on the shell and on MCI, and the messages sent to the window meanwhile are
  // handled inside those waits: a close among them tears the player down (the music stopped,
  // the default volume restored). What the start would do after that is left undone, and what
  // it had opened is closed.
  const uint32_t stopsBefore = playbackStops;
  bool opened = false;
  auto tornDown = [&] { return playbackStops != stopsBefore && abandonStart(opened); };

  closeOldTrack(window);
  if (PlaybackShell* shell = playbackPorts().shell) shell->repaintNow(window);
  showState(window, kIconStarting, formatted(texts::kTipLoading, texts::kProgramTitle));
  if (tornDown()) return false;

  if (!passesPlayedCheck(row)) {
    requestNextTrack();
    return true;
  }
  if (selectionChecks && kindSwitchedOff(row.fileName)) {
    requestNextTrack();
    return true;
  }

  // A folder that vanished since the scan (a removed drive) would leave the open to whatever
  // folder is current, where a file of the same name plays under the wrong name. A track that
  // only its wide path names is opened by that whole path, which no current folder changes; its
  // ANSI folder may name nothing even while it is there, so its wide folder tells whether it
  // vanished (a removed stick keeps no short names to fall back on).
  const WideTrackName* wide = wideNameOf(currentTrack);
  const bool inFolder = ports().directory->setCurrentDirectory(row.folder);
  releaseTrackPicture();
  if (!inFolder && (!wide || wide->ansiPath || !wideFolderExists(*wide)))
    return skipAfterOpenFailure(window, row, kMciErrInvalidDeviceName);
  const std::string picture = pictureFileName(row.fileName);
  if (inFolder && fileExists(picture.c_str())) trackPicture = loadBitmapFile(picture);

  // A quote would end the file name inside the command and let the rest be read as MCI words.
  if (std::strchr(row.fileName, '"') || (wide && wide->path.find(u'"') != std::u16string::npos))
    return skipAfterOpenFailure(window, row, kMciErrInvalidDeviceName);
  const uint32_t error = openTrack(row, wide);
  opened = error == 0;
  if (tornDown()) return false;
  if (error != 0) return skipAfterOpenFailure(window, row, error);

  sendMci("set music time format milliseconds wait");
  std::string length;
  sendMci("status music length wait", nullptr, &length);
  if (tornDown()) return false;
  trackLengthMs = int32_t(std::strtol(length.c_str(), nullptr, 10));
  deviceOpened();

  if (!paused) sendMci("play music notify", window);
  if (tornDown()) return false;
  trackOpen = true;
  ++trackStarts;

  if (!skipHistoryAppend) appendToHistory(currentTrack);

  makeProgramDirCurrent();
  // volume.dat names a track by its ANSI path; one without such a path has no line there.
  if (hasAnsiPath(currentTrack))
    applyFileVolume(formatted("%s\\%s", row.folder, row.fileName));
  else
    currentFileVolume = -1;

  if (!trackPicture) {
    trackPicture = loadBitmapFile(fileExists(picture.c_str()) ? picture
                                                              : texts::play::kDefaultPicture);
  }

  if (tornDown()) return false;
  if (wide) {
    if (PlaybackShell* shell = playbackPorts().shell)
      shell->showStateWide(window, kIconPlaying,
                           widen932(texts::kProgramTitle) + u":" + wide->name());
  } else {
    showState(window, kIconPlaying,
              formatted(texts::kTipPlaying, texts::kProgramTitle, row.fileName));
  }
  selectionChecks = true;
  nextRequestCount = 0;
  return true;
}

}  // namespace

bool deferWhileStarting(std::function<void()> request) {
  if (!starting) return false;
  if (deferredStarts.size() < kDeferredStartLimit) deferredStarts.push_back(std::move(request));
  return true;
}

void dropDeferredStarts() { deferredStarts.clear(); }

bool startTrack(WindowHandle window) {
  starting = true;
  const bool result = startRow(window);
  starting = false;
  // The requests that came meanwhile, in their order; one that waits for a start of its own
  // goes behind the rest.
  if (!replaying) {
    replaying = true;
    while (!deferredStarts.empty()) {
      std::function<void()> request = std::move(deferredStarts.front());
      deferredStarts.pop_front();
      request();
    }
    replaying = false;
  }
  return result;
}

}  // namespace hm
