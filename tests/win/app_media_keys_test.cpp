// The media keys on real Win32 objects: registration, tear-down and the routing of WM_HOTKEY and
// WM_APPCOMMAND through the main window procedure.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include "app/media_keys_win32.h"
#include "app/setup_win32.h"
#include "app/window_win32.h"
#include "base/shell_win32.h"
#include "playback/playback_state.h"
#include "resources/ids.h"
#include "volume/master_volume.h"

namespace {

HWND plainWindow() {
  return CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(MediaKeys, RegisteredWithoutModifiersAndTakenOnesLeftOut) {
  HWND other = plainWindow();
  HWND window = plainWindow();
  ASSERT_TRUE(RegisterHotKey(other, 1, 0, VK_MEDIA_NEXT_TRACK));
  hm::registerMediaKeys(window);
  // The keys alone, without Win or Shift, are now the player's: nobody else can take them.
  for (UINT key : {VK_MEDIA_PLAY_PAUSE, VK_MEDIA_PREV_TRACK, VK_MEDIA_STOP})
    EXPECT_FALSE(RegisterHotKey(other, 2, 0, key)) << key;
  // The taken key was left out; the three others carry the ids 1100, 1102 and 1103.
  EXPECT_FALSE(UnregisterHotKey(window, HOTKEY_MEDIA_NEXT));
  for (int id : {HOTKEY_MEDIA_PLAY_PAUSE, HOTKEY_MEDIA_PREVIOUS, HOTKEY_MEDIA_STOP})
    EXPECT_TRUE(UnregisterHotKey(window, id)) << id;
  UnregisterHotKey(other, 1);
  DestroyWindow(window);
  DestroyWindow(other);
}

TEST(MediaKeys, TearDownReleasesThem) {
  uint16_t volume = 0;
  ASSERT_TRUE(hm::getMasterVolume(volume));
  hm::defaultVolume = volume;  // tear-down puts this back
  HWND window = plainWindow();
  HWND other = plainWindow();
  hm::registerMediaKeys(window);
  EXPECT_FALSE(RegisterHotKey(other, 1, 0, VK_MEDIA_PLAY_PAUSE));
  hm::playerTeardown(window);
  int id = 1;
  for (UINT key : {VK_MEDIA_PLAY_PAUSE, VK_MEDIA_NEXT_TRACK, VK_MEDIA_PREV_TRACK, VK_MEDIA_STOP}) {
    EXPECT_TRUE(RegisterHotKey(other, id, 0, key)) << key;
    UnregisterHotKey(other, id++);
  }
  DestroyWindow(other);
  DestroyWindow(window);
}

// A window run by the main window procedure without its set-up and tear-down.
LRESULT CALLBACK withoutSetUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE || message == WM_DESTROY) return 0;
  return hm::mainWindowProc(window, message, wParam, lParam);
}

class MediaRouting : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = withoutSetUp;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MediaRoutingTest";
    RegisterClassA(&wc);
    window = CreateWindowA("MediaRoutingTest", "", WS_OVERLAPPED, 0, 0, 100, 50, nullptr,
                           nullptr, wc.hInstance, nullptr);
    hm::mainWindow = window;
    hm::trackOpen = false;
    hm::paused = false;
  }
  void TearDown() override {
    hm::trackOpen = false;
    hm::paused = false;
    hm::mainWindow = nullptr;
    DestroyWindow(window);
    UnregisterClassA("MediaRoutingTest", GetModuleHandleA(nullptr));
  }
  // The one message the last call left in the queue (0 when none), and its wParam.
  UINT posted(WPARAM* wParam = nullptr) {
    MSG msg;
    if (!PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) return 0;
    if (wParam) *wParam = msg.wParam;
    MSG more;
    EXPECT_FALSE(PeekMessageA(&more, window, 0, 0, PM_REMOVE)) << "a second message " << more.message;
    return msg.message;
  }
  HWND window = nullptr;
};

LPARAM appCommand(UINT command) { return MAKELPARAM(0, FAPPCOMMAND_KEY | command); }

TEST_F(MediaRouting, HotkeysAndAppCommandsGoToPauseNextAndPrevious) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT expected;
    WPARAM expectedWParam;
  } cases[] = {
      {WM_HOTKEY, HOTKEY_MEDIA_PLAY_PAUSE, 0, WM_COMMAND, CMD_PAUSE},
      {WM_HOTKEY, HOTKEY_MEDIA_NEXT, 0, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL},
      {WM_HOTKEY, HOTKEY_MEDIA_PREVIOUS, 0, WM_COMMAND, CMD_PREVIOUS_TRACK},
      {WM_APPCOMMAND, 0, appCommand(APPCOMMAND_MEDIA_PLAY_PAUSE), WM_COMMAND, CMD_PAUSE},
      {WM_APPCOMMAND, 0, appCommand(APPCOMMAND_MEDIA_NEXTTRACK), MM_MCINOTIFY,
       MCI_NOTIFY_SUCCESSFUL},
      {WM_APPCOMMAND, 0, appCommand(APPCOMMAND_MEDIA_PREVIOUSTRACK), WM_COMMAND,
       CMD_PREVIOUS_TRACK},
      // The ten Win+Shift hotkeys keep their own routes.
      {WM_HOTKEY, HOTKEY_PAUSE, 0, WM_COMMAND, CMD_PAUSE},
      {WM_HOTKEY, HOTKEY_NEXT_RIGHT, 0, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL},
      // Ids and commands that are not the player's do nothing.
      {WM_HOTKEY, 1104, 0, 0, 0},
      {WM_APPCOMMAND, 0, appCommand(APPCOMMAND_VOLUME_UP), 0, 0},
  };
  for (const Case& c : cases) {
    const LRESULT result = SendMessageA(window, c.message, c.wParam, c.lParam);
    WPARAM wParam = 0;
    EXPECT_EQ(posted(&wParam), c.expected) << c.message << " " << c.wParam << " " << c.lParam;
    if (c.expected) {
      EXPECT_EQ(wParam, c.expectedWParam) << c.wParam << " " << c.lParam;
    }
    // A handled application command says so, so that it goes no further.
    if (c.message == WM_APPCOMMAND && c.expected) {
      EXPECT_EQ(result, TRUE);
    }
  }
}

TEST_F(MediaRouting, StopPausesButNeverResumes) {
  // No track: nothing to pause.
  SendMessageA(window, WM_HOTKEY, HOTKEY_MEDIA_STOP, 0);
  EXPECT_FALSE(hm::paused);
  hm::trackOpen = true;
  SendMessageA(window, WM_HOTKEY, HOTKEY_MEDIA_STOP, 0);
  EXPECT_TRUE(hm::paused);
  SendMessageA(window, WM_HOTKEY, HOTKEY_MEDIA_STOP, 0);
  EXPECT_TRUE(hm::paused);
  EXPECT_EQ(SendMessageA(window, WM_APPCOMMAND, 0, appCommand(APPCOMMAND_MEDIA_STOP)), TRUE);
  EXPECT_TRUE(hm::paused);
  EXPECT_EQ(posted(), 0u);
  // From the focused window too.
  hm::paused = false;
  SendMessageA(window, WM_APPCOMMAND, 0, appCommand(APPCOMMAND_MEDIA_STOP));
  EXPECT_TRUE(hm::paused);
}

}  // namespace
