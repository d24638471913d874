// The decisions of the preferences dialog's OK over old settings and what the controls hold.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>

#include "base/settings.h"
#include "dialogs/preferences.h"
#include "support/temp_dir.h"

namespace {

using hm::LiveChanges;
using hm::PreferencesForm;
using hm::Settings;

// The controls as the dialog shows `s` when it opens.
PreferencesForm formShowing(const Settings& s) {
  PreferencesForm f;
  f.showWindowAtStart = s.showWindowAtStart != 0;
  f.unpauseOnTrackChange = s.unpauseOnTrackChange != 0;
  f.smallWindow = s.smallWindow != 0;
  f.ignoreMciErrors = s.ignoreMciErrors != 0;
  f.alwaysOnTop = s.alwaysOnTop != 0;
  f.popUpWindow = s.popUpWindow != 0;
  f.transparentPicture = s.transparentPicture != 0;
  f.useSkin = s.useSkin != 0;
  f.lockWindowPosition = s.lockWindowPosition != 0;
  auto shown = [](int32_t a) { return a >= 0 && a <= 5 ? int(a) : -1; };
  f.leftClickAction = shown(s.trayLeftClickAction);
  f.rightClickAction = shown(s.trayRightClickAction);
  f.backgroundColour = s.backgroundColour;
  f.textColour = s.textColour;
  f.barColour = s.barColour;
  return f;
}

bool sameRecord(const Settings& a, const Settings& b) {
  return hm::encodeSettings(a) == hm::encodeSettings(b);
}

TEST(PreferencesOk, WhatAppliesAtOnceAndWhatAsksForARestart) {
  struct Case {
    const char* name;
    std::function<void(Settings&)> old;
    std::function<void(PreferencesForm&)> change;
    int restart;                           // restartNeeded after the check boxes, from 0
    std::function<void(Settings&)> early;  // what `live` holds before the tray-action check
    LiveChanges window;                    // what the running window must do at step 8
  } cases[] = {
      {"nothing changed", [](Settings&) {}, [](PreferencesForm&) {}, 0, [](Settings&) {}, {}},
      {"small window on", [](Settings& s) { s.smallWindow = 0; },
       [](PreferencesForm& f) { f.smallWindow = true; }, 1, [](Settings&) {},
       {false, true, 0x80, false, false}},
      {"small window off", [](Settings&) {}, [](PreferencesForm& f) { f.smallWindow = false; }, 0,
       [](Settings&) {}, {false, true, 0x300, false, false}},
      {"small window off while on top", [](Settings& s) { s.alwaysOnTop = 1; },
       [](PreferencesForm& f) { f.smallWindow = false; }, 0, [](Settings&) {},
       {false, true, 0x300, false, false}},
      {"skin on", [](Settings&) {}, [](PreferencesForm& f) { f.useSkin = true; }, 1,
       [](Settings& s) { s.useSkin = 1; }, {}},
      {"skin off", [](Settings& s) { s.useSkin = 1; },
       [](PreferencesForm& f) { f.useSkin = false; }, 1, [](Settings& s) { s.useSkin = 0; }, {}},
      {"stored skin word 5 read as on", [](Settings& s) { s.useSkin = 5; }, [](PreferencesForm&) {},
       1, [](Settings& s) { s.useSkin = 1; }, {}},
      {"pop-up, picture and lock at once", [](Settings&) {},
       [](PreferencesForm& f) {
         f.popUpWindow = false;
         f.transparentPicture = false;
         f.lockWindowPosition = true;
       },
       0,
       [](Settings& s) {
         s.popUpWindow = 0;
         s.transparentPicture = 0;
         s.lockWindowPosition = 1;
       },
       {}},
      {"shown at start off", [](Settings&) {},
       [](PreferencesForm& f) { f.showWindowAtStart = false; }, 0, [](Settings&) {},
       {true, false, 0, false, false}},
      {"always on top on", [](Settings&) {}, [](PreferencesForm& f) { f.alwaysOnTop = true; }, 0,
       [](Settings&) {}, {false, false, 0, true, true}},
      {"always on top off", [](Settings& s) { s.alwaysOnTop = 1; },
       [](PreferencesForm& f) { f.alwaysOnTop = false; }, 0, [](Settings&) {},
       {false, false, 0, true, false}},
      {"quiet values wait for the file", [](Settings&) {},
       [](PreferencesForm& f) {
         f.unpauseOnTrackChange = false;
         f.ignoreMciErrors = true;
         f.leftClickAction = 4;
       },
       0, [](Settings&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings live;
    c.old(live);
    const Settings before = live;
    PreferencesForm form = formShowing(live);
    c.change(form);
    int restart = 0;
    Settings record = hm::recordFromForm(form, live, restart);
    EXPECT_EQ(restart, c.restart);
    Settings expectedEarly = before;
    c.early(expectedEarly);
    EXPECT_TRUE(sameRecord(live, expectedEarly));

    // The record holds exactly what the controls hold.
    EXPECT_EQ(record.showWindowAtStart, int(form.showWindowAtStart));
    EXPECT_EQ(record.unpauseOnTrackChange, int(form.unpauseOnTrackChange));
    EXPECT_EQ(record.smallWindow, int(form.smallWindow));
    EXPECT_EQ(record.ignoreMciErrors, int(form.ignoreMciErrors));
    EXPECT_EQ(record.alwaysOnTop, int(form.alwaysOnTop));
    EXPECT_EQ(record.useSkin, int(form.useSkin));
    EXPECT_EQ(record.trayLeftClickAction, form.leftClickAction);

    hm::takeColours(form, record, live);
    const LiveChanges w = hm::applyRecord(record, live);
    EXPECT_EQ(w.toggleWindow, c.window.toggleWindow);
    EXPECT_EQ(w.exStyle, c.window.exStyle);
    if (w.exStyle) EXPECT_EQ(w.exStyleValue, c.window.exStyleValue);
    EXPECT_EQ(w.topmost, c.window.topmost);
    if (w.topmost) EXPECT_EQ(w.topmostOn, c.window.topmostOn);
    // After the file is written the running program holds the record.
    EXPECT_TRUE(sameRecord(live, record));
  }
}

TEST(PreferencesOk, ARaisedRestartStaysRaised) {
  // Only opening the dialog clears it: a picker or an earlier stopped OK keeps it.
  Settings live;
  int restart = 1;
  hm::recordFromForm(formShowing(live), live, restart);
  EXPECT_EQ(restart, 1);
}

TEST(PreferencesOk, TrayActionsAndTheMenuRule) {
  struct Case {
    int32_t storedLeft, storedRight;
    int shownLeft, shownRight;  // what the groups hold at OK, -1 none checked
    int32_t left, right;
    bool accepted;
  } cases[] = {
      {1, 2, 2, 0, 2, 0, true},     // left ShowMenu, right None
      {1, 2, 3, 5, 3, 5, false},    // PlayNext and Exit: the warning
      {1, 2, 0, 2, 0, 2, true},
      {7, 2, -1, 2, 7, 2, true},    // no button checked: the stored action is kept
      {2, 9, 0, -1, 0, 9, false},   // kept 9 is no menu, and left moved off ShowMenu
      {2, 9, -1, -1, 2, 9, true},
  };
  for (const Case& c : cases) {
    Settings live;
    live.trayLeftClickAction = c.storedLeft;
    live.trayRightClickAction = c.storedRight;
    PreferencesForm form = formShowing(live);
    form.leftClickAction = c.shownLeft;
    form.rightClickAction = c.shownRight;
    int restart = 0;
    const Settings record = hm::recordFromForm(form, live, restart);
    EXPECT_EQ(record.trayLeftClickAction, c.left) << c.shownLeft;
    EXPECT_EQ(record.trayRightClickAction, c.right) << c.shownRight;
    EXPECT_EQ(hm::trayActionsReachMenu(record), c.accepted) << c.left << "," << c.right;
    // The stored actions change only when the file is written.
    EXPECT_EQ(live.trayLeftClickAction, c.storedLeft);
  }
}

TEST(PreferencesOk, ColoursGoIntoTheRecordAndTheRunningProgram) {
  Settings live;
  PreferencesForm form = formShowing(live);
  form.backgroundColour = {10, 20, 30};
  form.textColour = {300, -1, 0};
  form.barColour = {1, 2, 3};
  int restart = 0;
  Settings record = hm::recordFromForm(form, live, restart);
  EXPECT_EQ(live.backgroundColour.red, 200);  // not before the tray-action check
  hm::takeColours(form, record, live);
  for (const Settings* s : {&record, &live}) {
    EXPECT_EQ(s->backgroundColour.value(), 0x1E140Au);
    EXPECT_EQ(s->textColour.red, 300);  // kept as typed; the colour uses its low 8 bits
    EXPECT_EQ(s->textColour.value(), 0x00FF2Cu);
    EXPECT_EQ(s->barColour.blue, 3);
  }
  const std::string bytes = hm::encodeSettings(record);
  ASSERT_EQ(bytes.size(), 84u);
  EXPECT_EQ(bytes.substr(40, 4), std::string("\x2c\x01\x00\x00", 4));
}

TEST(PreferencesAutoStart, TheRunValueIsTheQuotedExecutable) {
  std::string exe, command;
  ASSERT_TRUE(hm::autoStartPaths("C:\\Program Files\\Harmonaut", exe, command));
  EXPECT_EQ(exe, "C:\\Program Files\\Harmonaut\\Harmonaut.exe");
  EXPECT_EQ(command, "\"C:\\Program Files\\Harmonaut\\Harmonaut.exe\"");

  // 239 bytes of folder give 255 bytes of quoted path, the most the value's buffer holds.
  const std::string fits(239, 'a');
  ASSERT_TRUE(hm::autoStartPaths(fits, exe, command));
  EXPECT_EQ(command.size(), 255u);
  // One more byte no longer fits, although the unquoted path still would: refused, never cut.
  EXPECT_FALSE(hm::autoStartPaths(fits + "b", exe, command));
  EXPECT_EQ(exe.size(), 254u);
}

TEST(PreferencesAutoStart, TheWideRunValueIsQuotedAndCountsItsUnits) {
  std::u16string exe, command;
  ASSERT_TRUE(hm::autoStartPathsWide(u"C:\\\uB178\uB798", exe, command));  // C:\노래
  EXPECT_TRUE(exe == u"C:\\\uB178\uB798\\Harmonaut.exe");
  EXPECT_TRUE(command == u"\"C:\\\uB178\uB798\\Harmonaut.exe\"");
  const std::u16string fits(239, u'\uB178');
  ASSERT_TRUE(hm::autoStartPathsWide(fits, exe, command));
  EXPECT_EQ(command.size(), 255u);
  EXPECT_FALSE(hm::autoStartPathsWide(fits + u"b", exe, command));
}

TEST(PreferencesRecord, AShortWriteLeavesTheStoredRecord) {
  testsupport::TempCurrentDir dir;
  Settings stored;
  stored.barColour = {1, 2, 3};
  testsupport::writeAll("preference.dat", hm::encodeSettings(stored));
  // A file-size limit below the record's 84 bytes stops the write part-way, as a full disk does.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  limit.rlim_cur = 40;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool written = hm::writeSettings(Settings{});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(testsupport::readAll("preference.dat"), hm::encodeSettings(stored));
  bool tempLeft = true;
  testsupport::readAll("preference.tmp", &tempLeft);
  EXPECT_FALSE(tempLeft);
  // Without the limit the same write goes through whole.
  EXPECT_TRUE(hm::writeSettings(Settings{}));
  EXPECT_EQ(testsupport::readAll("preference.dat"), hm::encodeSettings(Settings{}));
}

}  // namespace
