// A player with scripted ports and a clean playback state, in a temporary program folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/program_dir.h"
#include "base/settings.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "core/playback_fakes.h"
#include "display/panel_state.h"
#include "playback/device_volume.h"
#include "playback/playback_state.h"
#include "playback/track_start.h"
#include "playback/transport.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

class PlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    savedPorts_ = hm::ports();
    savedPlayback_ = hm::playbackPorts();
    savedVolume_ = hm::volumePorts();
    reset();
  }

  // A fresh player for the next case of a table.
  void reset() {
    ui = fakes::ScriptedUi{};
    directory = fakes::RealDirectory{};
    mci = fakes::ScriptedMci{};
    shell = fakes::FakeShell{};
    mixer = fakes::FakeMixer{};
    if (chdir(temp.path().c_str()) != 0) std::abort();
    hm::ports().ui = &ui;
    hm::ports().directory = &directory;
    hm::playbackPorts().mci = &mci;
    hm::playbackPorts().shell = &shell;
    hm::volumePorts().mixer = &mixer;
    hm::programDir = temp.path();

    std::memset(hm::trackTable, 0, sizeof hm::trackTable);
    hm::clearWideNames();
    hm::trackCount = 0;
    for (int& on : hm::extensionEnabled) on = 1;
    hm::settings = hm::Settings{};
    hm::currentTrack = -1;
    hm::trackOpen = false;
    hm::paused = false;
    hm::trackLengthMs = 0;
    hm::playedCount = 0;
    hm::selectionChecks = true;
    hm::skipHistoryAppend = false;
    hm::nextRequestCount = 0;
    for (int& slot : hm::playHistory) slot = -1;
    hm::currentFileVolume = -1;
    hm::trackPicture = nullptr;
    hm::lastBarWidth = 0;
    // As the application connects them: a track change makes the panel redraw, and the open
    // track's device follows the master volume.
    hm::playbackListeners().panelOutdated = [] { hm::lastBarWidth = -1; };
    hm::volumeListeners().levelSet = hm::followMasterLevel;
  }

  void TearDown() override {
    hm::ports() = savedPorts_;
    hm::playbackPorts() = savedPlayback_;
    hm::volumePorts() = savedVolume_;
    hm::trackPicture = nullptr;
    hm::playbackListeners() = hm::PlaybackListeners();
    hm::volumeListeners() = hm::VolumeListeners();
    hm::clearWideNames();
  }

  // A folder below the program folder, created on disk.
  std::string folder(const std::string& name) {
    const std::string path = temp.path() + "/" + name;
    mkdir(path.c_str(), 0700);
    return path;
  }

  int addTrack(const std::string& folderPath, const std::string& fileName) {
    hm::TrackEntry& row = hm::trackTable[hm::trackCount];
    std::snprintf(row.folder, sizeof row.folder, "%s", folderPath.c_str());
    std::snprintf(row.fileName, sizeof row.fileName, "%s", fileName.c_str());
    row.played = 0;
    return hm::trackCount++;
  }

  // A track whose name the code page cannot hold: `ansiName` in the table (a short name, or an
  // ANSI form that names no file) and `wideName` beside it.
  int addWideTrack(const std::string& folderPath, const std::string& ansiName,
                   const std::u16string& wideName, bool shortName) {
    const int row = addTrack(folderPath, ansiName);
    std::u16string path(folderPath.begin(), folderPath.end());
    path += u'\\';
    const std::size_t nameStart = path.size();
    hm::addWideName(row, path + wideName, nameStart, shortName, shortName);
    return row;
  }

  // Delivers the queued next-track requests as the window procedure would, up to `limit`.
  int deliverRequests(int limit = 2000) {
    int handled = 0;
    while (shell.pendingRequests > 0 && handled < limit) {
      --shell.pendingRequests;
      ++handled;
      hm::handleNextTrackRequest(hm::kMciNotifySuccessful);
    }
    return handled;
  }

  // A random pick of `row` (its random value chosen so) followed by its start.
  void pickRow(int row) {
    shell.randoms.push_back(row * 32767 / hm::trackCount + (row ? 1 : 0));
    shell.pendingRequests = 1;
    deliverRequests(1);
  }

  bool start(int row) {
    hm::currentTrack = row;
    return hm::startTrack(fakes::kMainWindow);
  }

  testsupport::TempCurrentDir temp;
  fakes::ScriptedUi ui;
  fakes::RealDirectory directory;
  fakes::ScriptedMci mci;
  fakes::FakeShell shell;
  fakes::FakeMixer mixer;

 private:
  hm::Ports savedPorts_;
  hm::PlaybackPorts savedPlayback_;
  hm::VolumePorts savedVolume_;
};
