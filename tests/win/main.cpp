/*
 * Connects the real Win32 ports, playback listeners and module handle before running the tests.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "app/setup_win32.h"
#include "base/shell_win32.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  hm::installWin32Ports();
  hm::connectPlaybackListeners();
  hm::appInstance = GetModuleHandleA(nullptr);
  return RUN_ALL_TESTS();
}
