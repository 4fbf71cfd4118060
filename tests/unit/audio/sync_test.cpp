// End notifications run without the library's lock: they may call back into it, and freeing a
// module from another thread waits for its running notification and cancels the rest.
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "tests/unit/audio/on_demand_fixture.h"

namespace audio_test {
namespace {

constexpr DWORD kEndOnce = BASS_SYNC_ONETIME | BASS_SYNC_END;

std::atomic<int> g_reentrant_calls{0};

// Runs inside the Pull that reaches the end. Freeing the module from its own notification must not
// wait for that notification to finish, or the thread would wait for itself.
void FreeItselfAndLoadTheNext(HSYNC, DWORD channel, DWORD, DWORD) {
  ++g_reentrant_calls;
  // Asked before the free, while the handle still names a module; it stands at the last row.
  EXPECT_EQ(BASS_ChannelGetPosition(channel), Position(1, 3));
  EXPECT_TRUE(BASS_MusicFree(channel));
  const std::vector<std::uint8_t> xm = ShortXm();
  const HMUSIC next = BASS_MusicLoad(TRUE, xm.data(), 0, static_cast<DWORD>(xm.size()), kPlayerFlags);
  EXPECT_TRUE(BASS_MusicPlay(next));
}

TEST_F(OnDemandTest, NotificationMayCallBackIntoTheLibrary) {
  g_reentrant_calls = 0;
  const HMUSIC music = Load(ShortXm());
  ASSERT_NE(BASS_ChannelSetSync(music, kEndOnce, 0, FreeItselfAndLoadTheNext, 0), 0u);
  ASSERT_TRUE(BASS_MusicPlayEx(music, Position(1, 3), kPlayerFlags, TRUE));
  Pull(2 * kShortSongRowFrames);
  EXPECT_EQ(g_reentrant_calls, 1);
  // The freed handle reports length 0, and the sound pulled next can only come from the module
  // that the notification started.
  EXPECT_EQ(BASS_MusicGetLength(music), 0u);
  EXPECT_TRUE(AnyNonZero(Pull(kShortSongRowFrames)));
}

std::atomic<bool> g_slow_started{false};
std::atomic<bool> g_slow_finished{false};

// The two flags bracket the sleep, which leaves 100 ms in which the other thread can call
// BASS_MusicFree while this is still running.
void SlowNotification(HSYNC, DWORD, DWORD, DWORD) {
  g_slow_started = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  g_slow_finished = true;
}

TEST_F(OnDemandTest, FreeingWaitsForARunningNotification) {
  g_slow_started = false;
  g_slow_finished = false;
  const HMUSIC music = Load(ShortXm());
  ASSERT_NE(BASS_ChannelSetSync(music, kEndOnce, 0, SlowNotification, 0), 0u);
  ASSERT_TRUE(BASS_MusicPlayEx(music, Position(1, 3), kPlayerFlags, TRUE));
  // Rendering moves to a second thread because the notification runs on the thread that pulls, and
  // this one must be free to call BASS_MusicFree meanwhile.
  std::thread renderer([] { Pull(2 * kShortSongRowFrames); });
  while (!g_slow_started) std::this_thread::yield();
  EXPECT_TRUE(BASS_MusicFree(music));
  // Checked before the join: afterwards the notification would have finished whether or not the
  // free had waited.
  EXPECT_TRUE(g_slow_finished) << "the module was freed while its notification ran";
  renderer.join();
}

// Modules come and go on this thread while another renders; a notification must never arrive
// for a module whose BASS_MusicFree has returned.
struct FreedModules {
  // Guards handles, which the renderer reads in the notification while the test thread adds to it.
  std::mutex mutex;
  std::set<DWORD> handles;
  std::atomic<int> notified{0};
  std::atomic<int> late{0};
};
FreedModules g_freed;

void CheckNotFreed(HSYNC, DWORD channel, DWORD, DWORD) {
  ++g_freed.notified;
  std::lock_guard lock(g_freed.mutex);
  // Handles are not taken out of the set, so the check relies on the library not giving a freed
  // handle to a later module during the run.
  if (g_freed.handles.contains(channel)) ++g_freed.late;
}

TEST_F(OnDemandTest, NoNotificationArrivesAfterItsModuleIsFreed) {
  const std::vector<std::uint8_t> xm = ShortXm();
  std::atomic<bool> done{false};
  std::thread renderer([&done] {
    while (!done) Pull(128);
  });
  for (int i = 0; i < 300; ++i) {
    const HMUSIC music = Load(xm);
    ASSERT_NE(BASS_ChannelSetSync(music, BASS_SYNC_END, 0, CheckNotFreed, 0), 0u);
    ASSERT_TRUE(BASS_MusicPlayEx(music, Position(1, 3), kPlayerFlags, TRUE));
    // The delay steps from 0 to 950 microseconds and starts over every 20 modules, so frees land
    // before, during and after the notification.
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (i % 20)));
    ASSERT_TRUE(BASS_MusicFree(music));
    std::lock_guard lock(g_freed.mutex);
    // Added after the free has returned. Added earlier, a notification that the free was still
    // waiting for would count as late.
    g_freed.handles.insert(music);
  }
  done = true;
  renderer.join();
  // Without a single notification the zero below would prove nothing.
  EXPECT_GT(g_freed.notified, 0) << "no module reached its end: the race was not exercised";
  EXPECT_EQ(g_freed.late, 0);
}

}  // namespace
}  // namespace audio_test
