// PostMessage from another thread wakes the UI thread's wait and arrives on the UI thread.
#include <chrono>
#include <thread>

#include "win_test_support.h"

namespace wintest {
namespace {

// Reads the queue directly with GetMessage to check how a wait ends: by a message posted from a
// second thread, or by a quit request.
class ThreadTest : public WinTest {};

TEST_F(ThreadTest, MessagePostedFromAnotherThreadArrivesOnTheUiThread) {
  HWND top = Top(RECT{0, 0, 50, 50});
  // Empties the queue, so the GetMessage below has to wait for the other thread's message.
  platform::PumpPending();
  std::thread::id handledOn;
  Handlers()[top] = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_APP + 7) handledOn = std::this_thread::get_id();
    return std::nullopt;
  };
  std::thread poster([top] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessage(top, WM_APP + 7, 42, 43);
  });
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));  // blocks until the other thread posts
  poster.join();
  EXPECT_EQ(msg.hwnd, top);
  EXPECT_EQ(msg.message, WM_APP + 7);
  EXPECT_EQ(msg.wParam, 42u);
  EXPECT_EQ(msg.lParam, 43);
  // The handler runs inside this call, on this thread, so handledOn needs no lock.
  DispatchMessage(&msg);
  EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(ThreadTest, QuitEndsGetMessageAfterPostedMessages) {
  PostMessage(nullptr, WM_APP, 0, 0);
  // The quit request is reported only after the posted message. GetMessage then returns zero, with
  // the exit code in wParam.
  PostQuitMessage(3);
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_APP);
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
}  // namespace wintest
