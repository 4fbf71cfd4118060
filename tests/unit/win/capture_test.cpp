// Mouse capture: redirection, WM_CAPTURECHANGED, the desktop pointer grab only while a button is
// held, and the last WM_MOUSEMOVE when the pointer leaves our windows.
#include "win_test_support.h"

namespace wintest {
namespace {

// Feeds pointer input to a top-level window and two children, then checks which window logged
// which message. SetUp gives the tests one layout in screen pixels: top_ spans (100,100) to
// (300,200), button_ (110,110) to (150,130) and other_ (200,110) to (250,130). Tests that move or
// click the pointer call PumpPending before reading the log through Messages, while changes of
// capture made by direct calls show up there without a pump.
class CaptureTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    top_ = Top(RECT{100, 100, 300, 200});
    button_ = Child(top_, RECT{10, 10, 50, 30});
    other_ = Child(top_, RECT{100, 10, 150, 30});
    // Creating the windows logs messages too; they are handled and dropped here so that a test
    // counts just its own.
    platform::PumpPending();
    Log().clear();
  }

  // The macros sign-extend each half of lParam, which matters because a captured pointer left of
  // or above the window has negative client coordinates.
  static POINT ClientPoint(const Recorded& entry) {
    return POINT{GET_X_LPARAM(entry.lParam), GET_Y_LPARAM(entry.lParam)};
  }

  HWND top_ = nullptr;
  HWND button_ = nullptr;
  HWND other_ = nullptr;
};

// The client origin of button_ is (110,110) on the screen, so (220,120) arrives as (110,10) and
// (50,60) as (-60,-50). The four messages are move, press, move and release, in that order.
TEST_F(CaptureTest, MouseMessagesGoToTheCaptureWindowInItsClientCoordinates) {
  SetCapture(button_);
  EXPECT_EQ(GetCapture(), button_);
  Backend().MoveMouse(POINT{220, 120});  // over `other_`
  Backend().PressButton(1);
  Backend().MoveMouse(POINT{50, 60});  // outside every window, button held
  Backend().ReleaseButton(1);
  platform::PumpPending();

  std::vector<Recorded> mouse = Messages({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(mouse.size(), 4u);
  for (const Recorded& entry : mouse) EXPECT_EQ(entry.hwnd, button_);
  EXPECT_EQ(ClientPoint(mouse[0]).x, 220 - 110);
  EXPECT_EQ(ClientPoint(mouse[0]).y, 120 - 110);
  EXPECT_EQ(mouse[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(mouse[1].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(ClientPoint(mouse[2]).x, 50 - 110);
  EXPECT_EQ(ClientPoint(mouse[2]).y, 60 - 110);
  EXPECT_EQ(mouse[2].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(mouse[3].message, static_cast<UINT>(WM_LBUTTONUP));
  // The key state in wParam is the one after the event, so the release no longer carries the
  // button's own flag.
  EXPECT_EQ(mouse[3].wParam & MK_LBUTTON, 0u);
}

// Hit testing picks the child and not its parent: (220,120) less the origin (200,110) of other_
// gives (20,10).
TEST_F(CaptureTest, WithoutCaptureTheWindowUnderThePointerGetsTheMessage) {
  Backend().Click(POINT{220, 120});
  platform::PumpPending();
  std::vector<Recorded> downs = Messages({WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, other_);
  EXPECT_EQ(ClientPoint(downs[0]).x, 20);
  EXPECT_EQ(ClientPoint(downs[0]).y, 10);
}

TEST_F(CaptureTest, TheRightButtonAndTheCursorPositionComeFromTheDesktop) {
  Backend().MoveMouse(POINT{130, 125});  // over `button_`
  Backend().PressButton(3);
  platform::PumpPending();
  POINT cursor{};
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor.x, 130);
  EXPECT_EQ(cursor.y, 125);
  POINT client = cursor;
  ASSERT_TRUE(ScreenToClient(button_, &client));
  EXPECT_EQ(client.x, 20);
  EXPECT_EQ(client.y, 15);
  std::vector<Recorded> downs = Messages({WM_RBUTTONDOWN});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, button_);
  EXPECT_EQ(downs[0].wParam & MK_RBUTTON, MK_RBUTTON);
  EXPECT_EQ(ClientPoint(downs[0]).x, 20);
  EXPECT_EQ(ClientPoint(downs[0]).y, 15);
  Backend().ReleaseButton(3);
  platform::PumpPending();
}

// There is no PumpPending here, so the notices must be sent during the calls themselves. The
// lParam names the window gaining the capture, and is zero when ReleaseCapture leaves it with
// none.
TEST_F(CaptureTest, TheWindowLosingCaptureIsTold) {
  SetCapture(button_);
  SetCapture(other_);
  ReleaseCapture();
  std::vector<Recorded> changes = Messages({WM_CAPTURECHANGED});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].hwnd, button_);
  EXPECT_EQ(reinterpret_cast<HWND>(changes[0].lParam), other_);
  EXPECT_EQ(changes[1].hwnd, other_);
  EXPECT_EQ(changes[1].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptureTest, DesktopPointerIsGrabbedOnlyWhileAButtonIsHeld) {
  Backend().MoveMouse(POINT{120, 115});
  platform::PumpPending();
  SetCapture(button_);
  EXPECT_EQ(Backend().PointerGrabbedBy(), 0u);
  Backend().PressButton(1);
  platform::PumpPending();
  // The capture belongs to a child, but the grab is held by the native window of its top-level
  // parent.
  EXPECT_EQ(Backend().PointerGrabbedBy(), top_->native);
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  Backend().ReleaseButton(1);
  platform::PumpPending();
  EXPECT_EQ(Backend().PointerGrabbedBy(), 0u);
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
  // Letting go of the button ends the grab but not the capture, so the next press grabs again.
  EXPECT_EQ(GetCapture(), button_);
  Backend().PressButton(1);
  platform::PumpPending();
  ReleaseCapture();
  // Giving up the capture with the button still down must drop the grab at once, before any pump.
  EXPECT_EQ(Backend().PointerGrabbedBy(), 0u);
  Backend().ReleaseButton(1);
  platform::PumpPending();
}

// A control that lights up under the pointer depends on this move: without it the control would
// not learn that the pointer has gone. The message must carry the first point outside, (600,500),
// and WindowFromPoint must find just the desktop there.
TEST_F(CaptureTest, PointerLeavingOurWindowsGivesTheCaptureWindowOneLastMoveOutside) {
  Backend().MoveMouse(POINT{120, 115});
  platform::PumpPending();
  SetCapture(button_);
  Log().clear();
  Backend().MoveMouse(POINT{600, 500});
  Backend().MoveMouse(POINT{650, 520});  // further motion outside is not delivered by the desktop
  platform::PumpPending();
  std::vector<Recorded> moves = Messages({WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, button_);
  POINT screen = ClientPoint(moves[0]);
  ClientToScreen(button_, &screen);
  EXPECT_EQ(screen.x, 600);
  EXPECT_EQ(screen.y, 500);
  EXPECT_EQ(WindowFromPoint(screen), GetDesktopWindow());
}

// A leave event may carry a point that is still inside. Passed on as it is, WindowFromPoint would
// name one of our windows and a hover control would stay lit. The point is therefore pushed out
// over the nearest edge: x goes from 295 to 300, the first pixel outside because right edges are
// exclusive, and y stays 120.
TEST_F(CaptureTest, ALaggingLeavePointStillLandsOutsideOurWindows) {
  SetCapture(button_);
  Log().clear();
  platform::NativeEvent left;
  left.kind = platform::NativeEvent::Kind::PointerLeft;
  left.screen = POINT{295, 120};  // the desktop's stale idea: still inside, 5 pixels from the right edge
  Backend().Inject(left);
  platform::PumpPending();
  std::vector<Recorded> moves = Messages({WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  POINT screen = ClientPoint(moves[0]);
  ClientToScreen(button_, &screen);
  EXPECT_EQ(screen.x, 300);
  EXPECT_EQ(screen.y, 120);
  EXPECT_EQ(WindowFromPoint(screen), GetDesktopWindow());
}

// The order lets a window drop its capture state while it is still whole, before WM_DESTROY starts
// to take it apart.
TEST_F(CaptureTest, DestroyingTheCaptureWindowReleasesCaptureFirst) {
  SetCapture(button_);
  DestroyWindow(button_);
  std::vector<Recorded> order = Messages({WM_CAPTURECHANGED, WM_DESTROY});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].message, static_cast<UINT>(WM_CAPTURECHANGED));
  EXPECT_EQ(order[1].message, static_cast<UINT>(WM_DESTROY));
  EXPECT_EQ(GetCapture(), nullptr);
}

// A hover-tracking control as skinned buttons do it: take the capture when the pointer arrives,
// give it back when WindowFromPoint says the pointer is over something else.
TEST_F(CaptureTest, HoverTrackingNeverGrabsThePointerAndAlwaysLetsGo) {
  std::vector<bool> lit;
  Handlers()[button_] = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_MOUSEMOVE) return std::nullopt;
    // The first move over the control takes the capture, provided some window of ours is active;
    // later moves go on to the check below.
    if (GetCapture() != hwnd && GetActiveWindow() != nullptr) {
      SetCapture(hwnd);
      lit.push_back(true);
      return 0;
    }
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &screen);
    // While the left button is down the capture is kept, so that a press dragged off the control
    // still gets its release.
    if (WindowFromPoint(screen) != hwnd && (wParam & MK_LBUTTON) == 0) {
      ReleaseCapture();
      lit.push_back(false);
    }
    return 0;
  };
  for (POINT away : {POINT{250, 180}, POINT{700, 700}}) {  // onto the parent, then off all our windows
    Backend().MoveMouse(POINT{120, 115});
    platform::PumpPending();
    EXPECT_EQ(GetCapture(), button_);
    Backend().MoveMouse(away);
    platform::PumpPending();
    EXPECT_EQ(GetCapture(), nullptr) << away.x;
  }
  // Both rounds give the same pair. The point (250,180) is still over top_, so it arrives through
  // the capture as an ordinary move, while (700,700) relies on the last move sent when the pointer
  // leaves.
  EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false}));
  for (const auto& [native, grabbed] : Backend().CaptureLog()) EXPECT_FALSE(grabbed);
}

}  // namespace
}  // namespace wintest
