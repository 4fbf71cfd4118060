// WM_WINDOWPOSCHANGING may change a move: through SetWindowPos and through the caption move loop
// that a captionless window starts by posting WM_NCLBUTTONDOWN with HTCAPTION.
#include "win_test_support.h"

namespace wintest {
namespace {

class WindowPosTest : public WinTest {
 protected:
  // Snaps the left edge to the screen edge within 15 pixels, as a skinned window's handler does.
  static std::optional<LRESULT> SnapLeft(HWND, UINT message, WPARAM, LPARAM lParam) {
    // The handler edits the proposed position in place, and the sender uses what it finds there
    // afterwards. Both limits count: 15 and -15 snap, 16 does not.
    if (message == WM_WINDOWPOSCHANGING) {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos->x >= -15 && pos->x <= 15) pos->x = 0;
      return 0;
    }
    return std::nullopt;
  }
};

TEST_F(WindowPosTest, ChangingHandlerDecidesThePosition) {
  HWND top = Top(RECT{100, 100, 200, 150});
  Handlers()[top] = SnapLeft;
  Log().clear();
  // 10 is within the snapping distance and becomes 0. The width of 100 is kept, so the right edge
  // ends at 100 and not 110.
  ASSERT_TRUE(SetWindowPos(top, nullptr, 10, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  RECT rect;
  GetWindowRect(top, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.right, 100);
  EXPECT_EQ(Native(top).frame.left, 0);
  EXPECT_EQ(Native(top).frame.top, 40);
  std::vector<Recorded> order = Messages({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  // SWP_NOSIZE means no WM_SIZE. The proposal comes first, then the report of the change, then
  // WM_MOVE with the snapped position.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].message, static_cast<UINT>(WM_WINDOWPOSCHANGING));
  EXPECT_EQ(order[1].message, static_cast<UINT>(WM_WINDOWPOSCHANGED));
  EXPECT_EQ(order[2].message, static_cast<UINT>(WM_MOVE));
  EXPECT_EQ(GET_X_LPARAM(order[2].lParam), 0);

  Log().clear();
  // 300 is too far out to snap. The size goes from 100 by 50 to 80 by 60, so this time a WM_SIZE
  // is due.
  MoveWindow(top, 300, 300, 80, 60, TRUE);
  GetClientRect(top, &rect);
  EXPECT_EQ(rect.right, 80);
  EXPECT_EQ(rect.bottom, 60);
  EXPECT_EQ(Messages({WM_SIZE}).size(), 1u);
}

class MoveLoopTest : public WindowPosTest {
 protected:
  // Each test starts with a shown, settled window and an empty log. The handler posts the caption
  // press instead of sending it, so the button handler has returned before the move loop starts.
  void SetUp() override {
    WindowPosTest::SetUp();
    top_ = Top(RECT{100, 100, 200, 150});
    platform::PumpPending();
    Handlers()[top_] = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message == WM_LBUTTONDOWN) {
        // As a captionless skinned window does: the press on its background becomes a caption press.
        PostMessage(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), lParam);
        return 0;
      }
      return SnapLeft(hwnd, message, wParam, lParam);
    };
    Log().clear();
  }

  RECT Rect() {
    RECT rect;
    GetWindowRect(top_, &rect);
    return rect;
  }

  HWND top_ = nullptr;
};

TEST_F(MoveLoopTest, DraggingTheBackgroundMovesTheWindowThroughTheHandler) {
  // The press is 50 right of and 20 below the window's corner, and the drag keeps that distance. A
  // single pump after the release plays the whole sequence.
  Backend().MoveMouse(POINT{150, 120});
  Backend().PressButton(1);
  Backend().MoveMouse(POINT{170, 140});  // +20, +20
  Backend().MoveMouse(POINT{60, 160});   // -90, +40: x 10 snaps to 0
  Backend().MoveMouse(POINT{-300, 170});
  Backend().MoveMouse(POINT{40, 170});  // the pointer may leave our windows while the button is held
  Backend().ReleaseButton(1);
  platform::PumpPending();

  // The last point (40, 170) is -110, +50 from the press: x would be -10 and snaps to 0, y is 150.
  // The detour to -300 leaves no trace, as positions are reckoned from the start of the drag.
  EXPECT_EQ(Rect().left, 0);
  EXPECT_EQ(Rect().top, 150);
  EXPECT_EQ(Native(top_).frame.left, 0);
  EXPECT_EQ(Native(top_).frame.top, 150);
  // At least one proposal for each of the four moves; more are allowed.
  EXPECT_GE(Messages({WM_WINDOWPOSCHANGING}).size(), 4u);
  std::vector<Recorded> bracket = Messages({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE});
  ASSERT_EQ(bracket.size(), 2u);
  EXPECT_EQ(bracket[0].message, static_cast<UINT>(WM_ENTERSIZEMOVE));
  EXPECT_EQ(bracket[1].message, static_cast<UINT>(WM_EXITSIZEMOVE));
  // Nothing may stay held after the loop, or later mouse input would still go to this window.
  EXPECT_EQ(Backend().PointerGrabbedBy(), 0u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MoveLoopTest, EachProposedPositionPassesThroughTheHandlerBeforeTheNativeWindowMoves) {
  std::vector<std::pair<int, int>> seen;
  // Replaces the fixture's handler, so it has to start the drag itself, and x is no longer
  // snapped.
  Handlers()[top_] = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_LBUTTONDOWN) {
      PostMessage(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), lParam);
      return 0;
    }
    if (message == WM_WINDOWPOSCHANGING) {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      seen.emplace_back(pos->x, pos->y);
      pos->y = 7;
      // Checked inside the handler, while the new position is still only a proposal.
      EXPECT_EQ(Native(hwnd).frame.left, hwnd->rect.left) << "the native window has not moved yet";
      return 0;
    }
    return std::nullopt;
  };
  Backend().MoveMouse(POINT{150, 120});
  Backend().PressButton(1);
  Backend().MoveMouse(POINT{155, 130});
  Backend().ReleaseButton(1);
  platform::PumpPending();
  ASSERT_FALSE(seen.empty());
  // The first proposal is the start plus the pointer's travel: 100 + 5 and 100 + 10. The handler
  // then forces y to 7, which is where the window ends up.
  EXPECT_EQ(seen.front(), std::make_pair(105, 110));
  EXPECT_EQ(Rect().left, 105);
  EXPECT_EQ(Rect().top, 7);
}

TEST_F(MoveLoopTest, EscapePutsTheWindowBack) {
  Backend().MoveMouse(POINT{150, 120});
  Backend().PressButton(1);
  // Takes the window to (200, 200), far from any snapping, so only the cancelling can bring it
  // back to 100.
  Backend().MoveMouse(POINT{250, 220});
  Backend().PressKey(VK_ESCAPE);
  Backend().ReleaseKey(VK_ESCAPE);
  Backend().ReleaseButton(1);
  platform::PumpPending();
  EXPECT_EQ(Rect().left, 100);
  EXPECT_EQ(Rect().top, 100);
  EXPECT_EQ(Native(top_).frame.left, 100);
}

TEST_F(MoveLoopTest, AQuickClickEndsBeforeAnyMove) {
  // The release is already waiting when the posted caption press is read, so the loop has to end
  // on it without moving the window or keeping the capture.
  Backend().Click(POINT{150, 120});
  platform::PumpPending();
  EXPECT_EQ(Rect().left, 100);
  EXPECT_EQ(Rect().top, 100);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace wintest
