// Timers on the virtual clock: the period holds without drift, missed periods are skipped, and one
// timer never has two WM_TIMER pending.
#include "win_test_support.h"

namespace wintest {
namespace {

class TimerTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    top_ = Top(RECT{0, 0, 50, 50});
    platform::PumpPending();
    Handlers()[top_] = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_TIMER) {
        ticks_.push_back(Tick{wParam, static_cast<DWORD>(GetMessageTime())});
        Backend().SetNow(Backend().NowMs() + busyMs_);
        busyMs_ = 0;
      }
      return std::nullopt;
    };
  }

  struct Tick {
    WPARAM id;
    DWORD time;
  };
  HWND top_ = nullptr;
  std::vector<Tick> ticks_;
  DWORD busyMs_ = 0;  // how long the next tick's handling takes
};

TEST_F(TimerTest, TwentyMillisecondTimerKeepsItsPeriodWithoutDrift) {
  DWORD start = GetTickCount();
  ASSERT_EQ(SetTimer(top_, 1, 20, nullptr), 1u);
  // The loop looks at the queue every 7 ms, so most ticks are taken a little late; lateness must
  // not push the following deadlines.
  for (DWORD elapsed = 7; elapsed <= 1001; elapsed += 7) {
    Backend().SetNow(start + elapsed);
    platform::PumpPending();
  }
  ASSERT_EQ(ticks_.size(), 50u);
  for (std::size_t i = 0; i < ticks_.size(); ++i) {
    DWORD deadline = start + 20 * static_cast<DWORD>(i + 1);
    EXPECT_EQ(ticks_[i].id, 1u);
    EXPECT_GE(ticks_[i].time, deadline) << i;
    EXPECT_LT(ticks_[i].time, deadline + 7) << i;
  }
}

TEST_F(TimerTest, ASlowHandlerGetsOneLateTickThenTheGridResumes) {
  DWORD start = GetTickCount();
  SetTimer(top_, 1, 20, nullptr);
  busyMs_ = 75;  // the first tick's handling overruns three deadlines
  platform::AdvanceTime(200);
  std::vector<DWORD> times;
  for (const Tick& tick : ticks_) times.push_back(tick.time - start);
  EXPECT_EQ(times, (std::vector<DWORD>{20, 95, 100, 120, 140, 160, 180, 200}));
}

TEST_F(TimerTest, ATimerNeverHasTwoMessagesPending) {
  SetTimer(top_, 1, 20, nullptr);
  SetTimer(top_, 2, 30, nullptr);
  Backend().SetNow(GetTickCount() + 200);  // many periods pass without the queue being read
  platform::PumpPending();
  ASSERT_EQ(ticks_.size(), 2u);
  EXPECT_NE(ticks_[0].id, ticks_[1].id);
}

TEST_F(TimerTest, TimersComeAfterEverythingElse) {
  SetTimer(top_, 1, 20, nullptr);
  Backend().SetNow(GetTickCount() + 25);
  PostMessage(top_, WM_APP, 0, 0);
  InvalidateRect(top_, nullptr, FALSE);
  Log().clear();
  platform::PumpPending();
  std::vector<Recorded> order = Messages({WM_APP, WM_PAINT, WM_TIMER});
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].message, WM_APP);
  EXPECT_EQ(order[1].message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(order[2].message, static_cast<UINT>(WM_TIMER));
}

TEST_F(TimerTest, KillTimerAndDestroyStopTicks) {
  SetTimer(top_, 1, 20, nullptr);
  platform::AdvanceTime(40);
  EXPECT_EQ(ticks_.size(), 2u);
  EXPECT_TRUE(KillTimer(top_, 1));
  EXPECT_FALSE(KillTimer(top_, 1));
  platform::AdvanceTime(100);
  EXPECT_EQ(ticks_.size(), 2u);
  SetTimer(top_, 3, 20, nullptr);
  DestroyWindow(top_);
  platform::AdvanceTime(100);
  EXPECT_EQ(ticks_.size(), 2u);
}

TEST_F(TimerTest, TimerProcIsCalledInsteadOfTheWindow) {
  static int calls = 0;
  calls = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 50, [](HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) ++calls;
  });
  ASSERT_NE(id, 0u);
  platform::AdvanceTime(200);
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(ticks_.empty());
  KillTimer(nullptr, id);
}

}  // namespace
}  // namespace wintest
