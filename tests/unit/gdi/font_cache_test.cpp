// How font instances are shared and let go of: fonts in use share one instance, and instances no font
// uses are not kept without bound.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/win/gdi/font_face.h"

namespace {

using platform::win::FontInstance;

LOGFONT Font(LONG height, const char* face = "Arial", LONG weight = FW_NORMAL, bool italic = false) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// A hostile skin's text in hundreds of sizes, each font made and deleted in turn.
TEST(FontCache, InstancesNoFontUsesAreLetGoOf) {
  constexpr int kSizes = 300;
  std::vector<std::weak_ptr<FontInstance>> made;
  for (int size = 1; size <= kSizes; ++size) {
    std::shared_ptr<FontInstance> instance = FontInstance::ForLogFont(Font(-size));
    ASSERT_NE(instance, nullptr) << size;
    made.push_back(instance);
  }
  int open = 0;
  for (const auto& each : made) open += each.expired() ? 0 : 1;
  EXPECT_LE(open, 32) << "of " << kSizes << " instances no font uses";
  EXPECT_FALSE(made.back().expired()) << "the most recent one is kept for the next font of its size";
  EXPECT_EQ(FontInstance::ForLogFont(Font(-kSizes)), made.back().lock());
}

TEST(FontCache, AnInstanceInUseIsSharedHoweverManyOthersCameAfter) {
  const std::shared_ptr<FontInstance> held = FontInstance::ForLogFont(Font(-13));
  ASSERT_NE(held, nullptr);
  for (int size = 400; size < 500; ++size) ASSERT_NE(FontInstance::ForLogFont(Font(-size)), nullptr);
  EXPECT_EQ(FontInstance::ForLogFont(Font(-13)), held);
}

// Whatever is remembered of a face's match, fonts differing in weight or slant get their own faces
// or their own synthesis, whichever is asked for first.
TEST(FontCache, WeightAndSlantAreNeverConfused) {
  struct Case {
    LOGFONT first;
    LOGFONT second;
  } cases[] = {
      {Font(-15, "Arial"), Font(-15, "Arial", FW_BOLD)},
      {Font(-16, "Arial", FW_BOLD), Font(-16, "Arial")},
      {Font(-17, "Arial"), Font(-17, "Arial", FW_NORMAL, true)},
      {Font(-18, "Arial", FW_NORMAL, true), Font(-18, "Arial")},
      {Font(-19, "Courier New"), Font(-19, "Arial")},
  };
  for (const Case& each : cases) {
    const std::shared_ptr<FontInstance> first = FontInstance::ForLogFont(each.first);
    const std::shared_ptr<FontInstance> second = FontInstance::ForLogFont(each.second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << each.first.lfHeight;
    EXPECT_EQ(FontInstance::ForLogFont(each.first), first) << each.first.lfHeight;
  }
}

// Threads that make, use and drop fonts of sizes the others use too: an instance may close on any
// of them, and none may see it half gone.
TEST(FontCache, FontsComeAndGoOnManyThreads) {
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([thread] {
      for (int round = 0; round < 200; ++round) {
        const std::shared_ptr<FontInstance> instance = FontInstance::ForLogFont(Font(-(6 + (round * 7 + thread) % 40)));
        ASSERT_NE(instance, nullptr);
        EXPECT_GT(instance->Advance('W'), 0);
      }
    });
  }
  for (std::thread& each : threads) each.join();
}

}  // namespace
