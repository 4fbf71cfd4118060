// Double clicks as the window system measures them, and the mouse move that follows a released
// capture.
#include "win_test_support.h"

namespace wintest {
namespace {

// Injects presses, moves and releases at screen points and checks which mouse message arrives, at
// which window and with which coordinates. Whether a press counts as a double click depends on the
// press before it, on the virtual clock and on the window hit, so cases sharing a test are kept
// apart by waiting and by using new windows. The capture test clears the log just before
// ReleaseCapture, so what remains was caused by that call alone.
class PointerInputTest : public WinTest {
 protected:
  // A left click at a screen point.
  void PressAt(POINT screen) {
    Backend().Click(screen);
    platform::PumpPending();
  }

  // Moves the virtual clock without sleeping and without pumping messages.
  void Wait(DWORD ms) { Backend().SetNow(Backend().NowMs() + ms); }
};

TEST_F(PointerInputTest, ASecondPressIsADoubleClickOnlyOnTheSameWindowWithinTheTimeAndRectangle) {
  struct Case {
    const char* what;
    const char* className;
    bool caption;
    // Where the second press lands; the first is at (10,10) in each case.
    POINT second;
    DWORD delayMs;
    UINT expected;
  };
  // The time limit is exclusive: 499 ms still makes a double click and 500 ms does not. One pixel
  // of movement is tolerated, while three pixels up, at (10,7), is too far.
  const Case cases[] = {
      {"same spot", kDoubleClickClass, false, {10, 10}, 0, WM_LBUTTONDBLCLK},
      {"same spot, 300 ms later", kDoubleClickClass, false, {10, 10}, 300, WM_LBUTTONDBLCLK},
      {"one pixel off, just in time", kDoubleClickClass, false, {11, 9}, 499, WM_LBUTTONDBLCLK},
      {"at the double-click time", kDoubleClickClass, false, {10, 10}, 500, WM_LBUTTONDOWN},
      {"three pixels right", kDoubleClickClass, false, {13, 10}, 0, WM_LBUTTONDOWN},
      {"three pixels up", kDoubleClickClass, false, {10, 7}, 0, WM_LBUTTONDOWN},
      {"on the neighbouring window", kDoubleClickClass, false, {12, 10}, 0, WM_LBUTTONDOWN},
      {"class without double clicks", kPlainClass, false, {10, 10}, 300, WM_LBUTTONDOWN},
      {"caption of a class without them", kPlainClass, true, {10, 10}, 300, WM_NCLBUTTONDBLCLK},
      {"caption, too late", kPlainClass, true, {10, 10}, 600, WM_NCLBUTTONDOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND top = Top(RECT{0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, 0, c.className);
    // The child begins at x 12, so a press at (12,10) goes to it although the first press hit the
    // parent.
    Child(top, RECT{12, 0, 40, 40}, WS_CHILD | WS_VISIBLE, 0, c.className);
    if (c.caption) {
      // Answering HTCAPTION turns the presses into non-client ones, whose double clicks do not
      // depend on the class style.
      Handlers()[top] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCHITTEST) return HTCAPTION;
        if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) return 0;  // no move loop here
        return std::nullopt;
      };
    }
    PressAt(POINT{10, 10});
    Wait(c.delayMs);
    // Drops the first press, so the count below covers only the second.
    Log().clear();
    PressAt(c.second);
    std::vector<Recorded> presses = Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].message, c.expected);
    DestroyWindow(top);
    // Longer than the double-click time, so the next case's first press cannot pair with this one.
    Wait(1000);
  }
}

TEST_F(PointerInputTest, APressAfterADoubleClickStartsAfresh) {
  Top(RECT{0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, 0, kDoubleClickClass);
  // No time passes between the presses. If a double click did not reset the state, the third press
  // would be a double click too.
  for (int i = 0; i < 4; ++i) PressAt(POINT{10, 10});
  std::vector<UINT> kinds;
  for (const Recorded& r : Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) kinds.push_back(r.message);
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
}

TEST_F(PointerInputTest, ADestroyedWindowsPressDoesNotMakeADoubleClickOnItsSuccessor) {
  DestroyWindow(Top(RECT{0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, 0, kDoubleClickClass));
  PressAt(POINT{10, 10});
  Log().clear();
  Top(RECT{0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, 0, kDoubleClickClass);
  PressAt(POINT{10, 10});
  EXPECT_EQ(Messages({WM_LBUTTONDOWN}).size(), 1u);
  EXPECT_TRUE(Messages({WM_LBUTTONDBLCLK}).empty());
}

TEST_F(PointerInputTest, ReleasingTheCaptureSendsTheWindowUnderThePointerAMoveWithoutFurtherInput) {
  struct Case {
    const char* what;
    POINT pointer;
    int receiver;  // index into the windows below, -1 for none
    // Relative to the receiver: screen (170,120) over the second child, whose corner is at
    // (150,100), gives (20,20).
    POINT client;
  };
  const Case cases[] = {
      {"over the other child", {170, 120}, 1, {20, 20}},
      {"over the capture holder", {120, 115}, 0, {20, 15}},
      {"over the parent", {110, 180}, 2, {10, 80}},
      {"outside our windows", {500, 500}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND top = Top(RECT{100, 100, 300, 200});
    HWND first = Child(top, RECT{0, 0, 50, 50});
    HWND second = Child(top, RECT{50, 0, 100, 50});
    // The order must match the receiver indexes in the cases.
    const HWND windows[] = {first, second, top};
    Backend().MoveMouse(POINT{110, 110});
    platform::PumpPending();
    // From here the first child receives the mouse input wherever the pointer goes, so the move
    // below does not reach the window under it.
    SetCapture(first);
    Backend().PressButton(1);
    Backend().MoveMouse(c.pointer);
    Backend().ReleaseButton(1);
    platform::PumpPending();
    // The moves of the drag itself are discarded; a move seen after this comes from the release of
    // the capture.
    Log().clear();
    ReleaseCapture();
    platform::PumpPending();
    std::vector<Recorded> moves = Messages({WM_MOUSEMOVE});
    if (c.receiver < 0) {
      EXPECT_TRUE(moves.empty());
    } else {
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(moves[0].hwnd, windows[c.receiver]);
      EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), c.client.x);
      EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), c.client.y);
      EXPECT_EQ(moves[0].wParam, 0u) << "no button is held";
    }
    EXPECT_TRUE(Messages({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    DestroyWindow(top);
    // Parks the pointer outside the windows and drains the queue, so nothing carries over into the
    // next case.
    Backend().MoveMouse(POINT{500, 500});
    platform::PumpPending();
  }
}

}  // namespace
}  // namespace wintest
