// Bad handles, pointers, lengths and data are refused with the failure result, and nothing sounds.
#include <functional>

#include "tests/unit/audio/on_demand_fixture.h"
#include "tests/unit/audio/sync_recorder.h"

namespace audio_test {
namespace {

// Keeps one handle that was valid and then freed beside one that stays loaded, so a refusal can be
// traced to the one bad argument in a call.
class BadInputTest : public OnDemandTest {
 protected:
  void SetUp() override {
    OnDemandTest::SetUp();
    freed_ = Load(xm_);
    ASSERT_NE(freed_, 0u);
    ASSERT_TRUE(BASS_MusicFree(freed_));
    // Loaded after the first module was freed, so a library that handed out old handles again
    // could return freed_ here.
    music_ = Load(xm_);
    ASSERT_NE(music_, 0u);
  }

  std::vector<std::uint8_t> xm_ = ShortXm();
  HMUSIC freed_ = 0;
  HMUSIC music_ = 0;
};

TEST_F(BadInputTest, EveryCallRefusesAndNothingPlays) {
  const std::string text(4000, 'x');
  // The text is long enough but is no module, while this copy begins like a real one and breaks
  // off after 80 bytes.
  const std::vector<std::uint8_t> truncated(xm_.begin(), xm_.begin() + 80);
  const struct {
    const char* what;
    // Handles, lengths, positions and BOOL results all fit a DWORD, and 0 is the failure value in
    // every case of the table.
    std::function<DWORD()> call;
  } cases[] = {
      {"load from a null pointer", [] { return BASS_MusicLoad(TRUE, nullptr, 0, 100, kPlayerFlags); }},
      {"load with length 0", [&] { return BASS_MusicLoad(TRUE, xm_.data(), 0, 0, kPlayerFlags); }},
      {"load from a file", [&] { return BASS_MusicLoad(FALSE, "module.xm", 0, 0, kPlayerFlags); }},
      {"load with an offset", [&] { return BASS_MusicLoad(TRUE, xm_.data(), 4, 100, kPlayerFlags); }},
      {"load text", [&] { return BASS_MusicLoad(TRUE, text.data(), 0, 4000, kPlayerFlags); }},
      {"load a cut header", [&] { return BASS_MusicLoad(TRUE, truncated.data(), 0, 80, kPlayerFlags); }},
      {"free 0", [] { return DWORD(BASS_MusicFree(0)); }},
      {"free twice", [&] { return DWORD(BASS_MusicFree(freed_)); }},
      {"play 0", [] { return DWORD(BASS_MusicPlay(0)); }},
      {"play freed", [&] { return DWORD(BASS_MusicPlay(freed_)); }},
      {"play 0 at", [] { return DWORD(BASS_MusicPlayEx(0, 0, kPlayerFlags, TRUE)); }},
      {"play freed at", [&] { return DWORD(BASS_MusicPlayEx(freed_, 0, kPlayerFlags, TRUE)); }},
      {"length of 0", [] { return BASS_MusicGetLength(0); }},
      {"length of freed", [&] { return BASS_MusicGetLength(freed_); }},
      {"position of 0", [] { return BASS_ChannelGetPosition(0); }},
      {"position of freed", [&] { return BASS_ChannelGetPosition(freed_); }},
      {"sync on 0", [] { return BASS_ChannelSetSync(0, BASS_SYNC_END, 0, RecordSync, 0); }},
      {"sync on freed", [&] { return BASS_ChannelSetSync(freed_, BASS_SYNC_END, 0, RecordSync, 0); }},
      {"sync without procedure", [&] { return BASS_ChannelSetSync(music_, BASS_SYNC_END, 0, nullptr, 0); }},
      {"sync of unknown type", [&] { return BASS_ChannelSetSync(music_, 0x80000005, 0, RecordSync, 0); }},
      {"volume 101", [] { return DWORD(BASS_SetVolume(101)); }},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), 0u) << c.what;
  // Pulled after all the calls, so one that returned 0 but still started something would be heard.
  // The good module must not have moved from its first row either.
  EXPECT_FALSE(AnyNonZero(Pull(4096)));
  EXPECT_EQ(BASS_ChannelGetPosition(music_), Position(0, 0));
}

TEST_F(BadInputTest, HandlesOfFreedModulesAreNotReused) {
  // Each module is freed before the next is loaded, which gives the library 20 chances to hand out
  // a used handle.
  for (int i = 0; i < 20; ++i) {
    const HMUSIC music = Load(xm_);
    EXPECT_NE(music, freed_);
    EXPECT_NE(music, music_);
    ASSERT_TRUE(BASS_MusicFree(music));
  }
}

// Runs without the fixture because the library must not be open. BASS_Free still succeeds then,
// both before and after the refused calls.
TEST(ClosedLibraryTest, RefusesEveryCallAndClosesSafely) {
  const std::vector<std::uint8_t> xm = ShortXm();
  EXPECT_TRUE(BASS_Free());
  EXPECT_FALSE(BASS_Start());
  EXPECT_FALSE(BASS_Pause());
  EXPECT_FALSE(BASS_Stop());
  EXPECT_FALSE(BASS_SetVolume(50));
  EXPECT_EQ(BASS_MusicLoad(TRUE, xm.data(), 0, static_cast<DWORD>(xm.size()), kPlayerFlags), 0u);
  EXPECT_TRUE(platform::audio::RenderOnDemand(64).empty());
  EXPECT_TRUE(BASS_Free());
}

TEST(ClosedLibraryTest, InitRefusesOtherDevicesRatesAndASecondOpening) {
  // The on-demand output has to be chosen before BASS_Init; once the library is open the same call
  // is refused, as checked below.
  ASSERT_TRUE(platform::audio::UseOnDemandOutput());
  EXPECT_FALSE(BASS_Init(3, kRate, 0, nullptr));
  EXPECT_FALSE(BASS_Init(-1, 0, 0, nullptr));
  // The two refused attempts must leave the library closed, or this valid one would fail as a
  // second opening.
  ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr));
  EXPECT_FALSE(BASS_Init(-1, kRate, 0, nullptr));
  EXPECT_FALSE(platform::audio::UseOnDemandOutput());
  // Leaves the library closed for the tests that follow.
  BASS_Free();
}

TEST(ClosedLibraryTest, FreeingTheLibraryFreesItsModules) {
  ASSERT_TRUE(platform::audio::UseOnDemandOutput());
  ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr));
  const std::vector<std::uint8_t> xm = ShortXm();
  const HMUSIC music = BASS_MusicLoad(TRUE, xm.data(), 0, static_cast<DWORD>(xm.size()), kPlayerFlags);
  ASSERT_NE(music, 0u);
  ASSERT_TRUE(BASS_Free());
  ASSERT_TRUE(platform::audio::UseOnDemandOutput());
  // Opened again so that the failures below come from the stale handle and not from a closed
  // library.
  ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr));
  EXPECT_EQ(BASS_MusicGetLength(music), 0u);
  EXPECT_FALSE(BASS_MusicPlay(music));
  BASS_Free();
}

}  // namespace
}  // namespace audio_test
