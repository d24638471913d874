#include "playback/transport.h"

#include <cstdio>

#include "base/file_util.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/texts.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/search.h"
#include "playback/texts.h"
#include "playback/track_start.h"

namespace hm {
namespace {

constexpr int kRandomMax = 32767;

void panelOutdated() {
  if (auto outdated = playbackListeners().panelOutdated) outdated();
}

WindowHandle mainWindowHandle() {
  PlaybackShell* shell = playbackPorts().shell;
  return shell ? shell->mainWindow() : nullptr;
}

void checkPauseItem(bool checked) {
  if (PlaybackShell* shell = playbackPorts().shell) shell->checkPauseItem(checked);
}

// Every pick failed for too long: the extension filter goes back to its default and we quit.
void busyReset() {
  WindowHandle window = mainWindowHandle();
  ports().ui->messageBox(window, texts::play::kBusyReset, texts::kCaptionBusy,
                         kMbOk | kMbIconWarning);
  makeProgramDirCurrent();
  removeFile("types.dat");
  if (PlaybackShell* shell = playbackPorts().shell) shell->destroyWindow(window);
}

// True for an end notice that no end caused: the device still plays the open track, and its
// position stands before the track's end. The notice of a play that has ended finds the
// device stopped, or at least at the end of the track.
bool staleEndNotice() {
  std::string mode;
  if (sendMci("status music mode wait", nullptr, &mode) != 0 || mode != "playing") return false;
  const long position = devicePosition();
  return position >= 0 && position < long(trackLengthMs);
}

// Resumes the paused track where it stands, as a play of its own "from" that place: Wine's
// waveaudio device takes a plain "play music notify" of a paused track for a resume, answers
// its notice at once and then never reports the end of the track, which left the next track to
// the status panel's stall rule five seconds later. Without a position: a plain play. A place
// kept for the paused track is where it stands.
void resumeWithEndNotice(WindowHandle window) {
  const long position = devicePosition();
  dropPausedPlace();
  if (position >= 0)
    sendMci("play music from " + std::to_string(position) + " notify", window);
  else
    sendMci("play music notify", window);
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

void resetPlaybackState() {
  for (int& slot : playHistory) slot = -1;
  searchResultCount = 0;
  selectionChecks = true;
  currentTrack = -1;
}

void stopPlayback() {
  ++playbackStops;
  dropDeferredStarts();
  stopAndClose();
  trackOpen = false;
  paused = false;
  if (trackPicture) {
    if (PlaybackShell* shell = playbackPorts().shell) shell->releaseBitmap(trackPicture);
    trackPicture = nullptr;
  }
}

void requestNextTrack() {
  if (PlaybackShell* shell = playbackPorts().shell) shell->postNextTrackRequest();
}

void handleNextTrackRequest(uintptr_t wParam, intptr_t lParam) {
  // Superseded, aborted and failed plays notify too; only a completed one moves on.
  if (wParam != kMciNotifySuccessful) return;
  if (deferWhileStarting([wParam, lParam] { handleNextTrackRequest(wParam, lParam); })) return;
  // A notice of the device itself (its id in lParam; our own requests carry 0) while it still
  // plays the track before its end is stale: Wine's waveaudio device answers a plain play of a
  // paused track at once, as a resume; such a notice must not skip the track. The notice of
  // the track's real end, which the device may send while it still says "playing", moves on.
  if (lParam != 0 && staleEndNotice()) return;
  if (++nextRequestCount > kBusyRequestLimit) {
    busyReset();
    return;
  }
  if (!selectionChecks) return;
  // An empty catalogue has no row to pick.
  if (trackCount <= 0) return;
  panelOutdated();
  const int r = playbackPorts().shell ? playbackPorts().shell->randomValue() : 0;
  currentTrack = int(long(r) * trackCount / kRandomMax);
  if (currentTrack >= trackCount) currentTrack = trackCount - 1;
  skipHistoryAppend = false;
  startTrack(mainWindowHandle());
}

void togglePause(WindowHandle window) {
  if (!trackOpen) return;
  panelOutdated();
  if (paused) {
    resumeWithEndNotice(window);
    paused = false;
    checkPauseItem(false);
  } else {
    sendMci("pause music");
    paused = true;
    checkPauseItem(true);
  }
}

void seekAndPlay(WindowHandle window, long ms) {
  if (paused && settings.unpauseOnTrackChange) togglePause(window);
  // Wine's device for mp3 and wma refuses "seek" but plays "from" a place.
  const bool sought = sendMci("seek music to " + std::to_string(ms)) == 0;
  if (paused) {
    // The track stays paused at the new place; one the device refused is kept for the resume.
    if (sought)
      dropPausedPlace();
    else
      keepPausedPlace(ms);
    return;
  }
  sendMci(sought ? std::string("play music notify")
                 : "play music from " + std::to_string(ms) + " notify",
          window);
}

void playPrevious(WindowHandle window) {
  if (deferWhileStarting([window] { playPrevious(window); })) return;
  int n = 0;
  while (n < kHistorySlots && playHistory[n] != -1) ++n;
  if (n < 2) return;
  playHistory[n - 1] = -1;
  currentTrack = playHistory[n - 2];
  panelOutdated();
  selectionChecks = false;
  skipHistoryAppend = true;
  if (currentTrack >= 0 && currentTrack < trackCount) trackTable[currentTrack].played = 0;
  startTrack(window);
}

std::string withTxtEnding(const std::string& name) {
  static const char kEnding[] = ".txt";
  bool ends = name.size() >= 4;
  for (std::size_t i = 0; ends && i < 4; ++i)
    ends = lowered(name[name.size() - 4 + i]) == kEnding[i];
  return ends ? name : name + kEnding;
}

bool choosePlaylistFile(std::string& path, bool* completed) {
  PlaybackShell* shell = playbackPorts().shell;
  std::string chosen = path;
  if (!shell || !shell->saveFileDialog(chosen)) return false;
  path = withTxtEnding(chosen);
  if (completed) *completed = path != chosen;
  return true;
}

void savePlaylist(WindowHandle) {
  std::string path = programDir + texts::play::kPlaylistDefaultName;
  bool completed = false;
  if (!choosePlaylistFile(path, &completed)) return;
  // The dialog's own overwrite question saw the name without ".txt".
  if (completed && fileExists(path.c_str())) {
    std::string question = texts::kOverwriteQuestion;
    question.replace(question.find("%s"), 2, path);
    if (ports().ui->messageBox(nullptr, question, texts::kCaptionConfirm,
                               kMbYesNo | kMbIconWarning) != kIdYes)
      return;
  }
  std::FILE* f = openFile(path.c_str(), "wb");
  if (!f) {
    ports().ui->messageBox(nullptr, texts::play::kPlaylistNotCreated, texts::kCaptionError,
                           kMbOk | kMbIconError);
    return;
  }
  for (int i = 0; i < kHistorySlots && playHistory[i] != -1; ++i) {
    const int row = playHistory[i];
    if (row < 0 || row >= kTrackTableRows) break;
    // A playlist line is an ANSI path: a track that none names is left out, never misnamed.
    if (!hasAnsiPath(row)) continue;
    // Written as bytes with CR LF, as a text-mode stream would on Windows.
    std::fprintf(f, "%s\\%s\r\n", trackTable[row].folder, trackTable[row].fileName);
  }
  std::fclose(f);
}

}  // namespace hm
