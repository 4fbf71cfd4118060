// The mouse wheel: WM_MOUSEWHEEL to the capture window or the window under the pointer, with the
// turn and the held keys in wParam and the pointer's screen position in lParam, climbing to the
// parent while unhandled; at a device scale the position is the system's.
#include "win_test_support.h"

namespace wintest {
namespace {

class WheelTest : public WinTest {
 protected:
  // Turns the wheel at a screen point and returns every WM_MOUSEWHEEL that came of it.
  std::vector<Recorded> TurnAt(POINT screen, int delta) {
    // The move is pumped first and what it logged is dropped, so the result holds only what the
    // turn itself caused.
    Backend().MoveMouse(screen);
    platform::PumpPending();
    Log().clear();
    Backend().TurnWheel(delta);
    platform::PumpPending();
    return Messages({WM_MOUSEWHEEL});
  }
  // An engaged 0 makes RecordingProc return without calling DefWindowProc, which is what ends the
  // climb; an empty result sends every other message on to the default handling.
  static std::optional<LRESULT> Handles(UINT message) {
    return message == WM_MOUSEWHEEL ? std::optional<LRESULT>(0) : std::nullopt;
  }
};

TEST_F(WheelTest, TheWindowUnderThePointerGetsItFirstAndAnUnhandledOneClimbsToTheTop) {
  HWND top = Top(RECT{100, 100, 300, 200});
  HWND child = Child(top, RECT{10, 10, 110, 60});
  HWND grandchild = Child(child, RECT{5, 5, 25, 25});
  HWND other = Top(RECT{400, 100, 500, 200});
  struct Case {
    const char* what;
    POINT screen;
    int delta;
    bool childHandles;
    std::vector<HWND> expected;
  };
  // Child rectangles are relative to their parent: the grandchild covers 115 to 135 on screen both
  // ways (100 + 10 + 5), so (120, 120) hits it. The child covers 110 to 210 by 110 to 160, so
  // (150, 150) hits only it and the top window.
  const Case cases[] = {
      {"over the grandchild", {120, 120}, -WHEEL_DELTA, false, {grandchild, child, top}},
      {"over the child, away from the user", {150, 150}, 2 * WHEEL_DELTA, false, {child, top}},
      {"over the top window's own area", {250, 180}, WHEEL_DELTA, false, {top}},
      {"the child keeps what it handles", {120, 120}, -WHEEL_DELTA, true, {grandchild, child}},
      {"over another window", {450, 150}, WHEEL_DELTA, false, {other}},
      {"over no window", {700, 150}, WHEEL_DELTA, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.childHandles) {
      Handlers()[child] = [](HWND, UINT message, WPARAM, LPARAM) { return Handles(message); };
    } else {
      // The same windows serve all the cases, so a handler left from an earlier one would stop the
      // climb at the child.
      Handlers().erase(child);
    }
    const std::vector<Recorded> wheels = TurnAt(c.screen, c.delta);
    ASSERT_EQ(wheels.size(), c.expected.size());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      EXPECT_EQ(wheels[i].hwnd, c.expected[i]);
      EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[i].wParam), c.delta);
      EXPECT_EQ(GET_KEYSTATE_WPARAM(wheels[i].wParam), 0);
      EXPECT_EQ(wheels[i].lParam, MAKELPARAM(c.screen.x, c.screen.y)) << "the screen position, not the client's";
    }
  }
}

TEST_F(WheelTest, TheCaptureWindowGetsItWhereverThePointerIsAndADisabledWindowNone) {
  HWND top = Top(RECT{100, 100, 300, 200});
  HWND child = Child(top, RECT{10, 10, 110, 60});
  HWND other = Top(RECT{400, 100, 500, 200});
  SetCapture(child);
  // The pointer is over the other window, yet the child gets the turn and, leaving it unhandled,
  // passes it to its parent.
  std::vector<Recorded> wheels = TurnAt(POINT{450, 150}, -WHEEL_DELTA);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].hwnd, child);
  EXPECT_EQ(wheels[1].hwnd, top);
  ReleaseCapture();
  EnableWindow(other, FALSE);
  // The capture has to be released first, or the child would still take the turn.
  EXPECT_TRUE(TurnAt(POINT{450, 150}, -WHEEL_DELTA).empty());
}

TEST_F(WheelTest, HeldKeysComeInTheLowWord) {
  Top(RECT{100, 100, 300, 200});
  Backend().PressKey(VK_SHIFT);
  std::vector<Recorded> wheels = TurnAt(POINT{150, 150}, WHEEL_DELTA);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(GET_KEYSTATE_WPARAM(wheels[0].wParam), MK_SHIFT);
}

TEST_F(WheelTest, AtADeviceScaleThePositionIsInSystemPixels) {
  ASSERT_TRUE(SetDeviceScale(2));
  HWND top = Top(RECT{100, 50, 140, 80});
  // The back end's point is in device pixels: (215, 107) halves to (107, 53) with the odd pixel
  // dropped. Taken unscaled it would miss the window, which ends at 140 by 80.
  std::vector<Recorded> wheels = TurnAt(POINT{2 * 107 + 1, 2 * 53 + 1}, -WHEEL_DELTA);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].hwnd, top);
  EXPECT_EQ(wheels[0].lParam, MAKELPARAM(107, 53));
}

}  // namespace
}  // namespace wintest
