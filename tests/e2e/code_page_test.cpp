// The run's code page is really the player's: every other test of this program expects under it
// the texts and bytes of a Japanese system.
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace e2e {
namespace {

TEST(CodePage, ThePlayerRunsUnderTheCodePageOfThisRun) {
  EXPECT_EQ(probedCodePage(), playerCodePage());
}

}  // namespace
}  // namespace e2e
