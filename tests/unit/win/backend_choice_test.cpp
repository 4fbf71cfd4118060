// The window system never picks a back end of its own: a program that reaches it before installing
// one is stopped with a message instead of getting a desktop it did not ask for.
#include <gtest/gtest.h>

#include "platform/win/backend/backend.h"
#include "platform/win/user.h"

namespace {

TEST(BackendChoice, ReachingTheWindowSystemWithoutABackEndStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        platform::SetBackend(nullptr);
        ::GetTickCount();
      },
      "the window system was used before a back end was installed");
}

}  // namespace
