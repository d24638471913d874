// The intro-play dialog's reading of its two controls.
#include <gtest/gtest.h>

#include "playback/intro_play.h"

namespace {

// An unchecked box gives 0 whatever the field holds. Too large a number stops at the int maximum,
// while a negative one is refused.
TEST(IntroSeconds, FromTheDialogsControls) {
  struct Case {
    bool checked;
    const char* field;
    bool accepted;
    int seconds;  // afterwards, starting from 7
  } cases[] = {
      {true, "15", true, 15},   {true, "-3", false, 7},  {true, "abc", true, 0},
      {true, "", true, 0},      {false, "30", true, 0},  {true, " 20s", true, 20},
      {true, "0", true, 0},     {true, "99999999999", true, 2147483647},
      {true, "-99999999999", false, 7},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so a refused "-3" must leave the 7 untouched.
    int seconds = 7;
    EXPECT_EQ(hm::introSecondsFromDialog(c.checked, c.field, seconds), c.accepted) << c.field;
    EXPECT_EQ(seconds, c.seconds) << c.field;
  }
}

}  // namespace
