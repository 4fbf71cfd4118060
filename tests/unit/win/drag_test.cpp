// Moving a window with the pointer: the caption move loop follows every motion and the release, and
// a move the desktop makes itself (a window manager's title-bar drag) reaches the window's rectangle.
#include "win_test_support.h"

namespace wintest {
namespace {

class DragTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    top_ = Top(kStart);
    platform::PumpPending();
    Handlers()[top_] = [](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message == WM_LBUTTONDOWN) {
        PostMessage(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), lParam);
        return 0;
      }
      return std::nullopt;
    };
    Log().clear();
  }

  RECT Rect() {
    RECT rect;
    GetWindowRect(top_, &rect);
    return rect;
  }

  static constexpr RECT kStart{300, 200, 572, 387};
  HWND top_ = nullptr;
};

struct DragCase {
  const char* name;
  int steps;
  POINT step;
  // How the drag ends: 0 the release where the last motion left the pointer; otherwise that many of
  // the last steps arrive with the release only, as one jump.
  int stepsWithRelease;
  // Motions the desktop still delivers after the release, queued with it (late reports, made from
  // where the window was when the pointer moved): they are the window's mouse moves, not the drag's.
  int motionsAfterRelease = 0;
};

TEST_F(DragTest, TheWindowEndsWhereThePointerEnded) {
  const DragCase cases[] = {
      {"release after the last motion", 60, {3, 2}, 0},
      {"last motion comes with the release", 60, {3, 2}, 1},
      {"several motions fold into the release", 45, {-2, 3}, 3},
      {"one-pixel steps", 90, {1, -1}, 1},
      {"motions queued after the release", 60, {3, 2}, 0, 3},
      {"motions after a release with its own jump", 45, {-2, 3}, 2, 2},
  };
  for (const DragCase& drag : cases) {
    SCOPED_TRACE(drag.name);
    SetWindowPos(top_, nullptr, kStart.left, kStart.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    platform::PumpPending();
    Log().clear();
    const POINT grip{kStart.left + 240, kStart.top + 60};
    Backend().MoveMouse(grip);
    Backend().PressButton(1);
    std::vector<POINT> expected;
    int moved = drag.steps - drag.stepsWithRelease;
    for (int i = 1; i <= moved; ++i) {
      Backend().MoveMouse(POINT{grip.x + drag.step.x * i, grip.y + drag.step.y * i});
      expected.push_back(POINT{kStart.left + drag.step.x * i, kStart.top + drag.step.y * i});
    }
    const POINT delta{drag.step.x * drag.steps, drag.step.y * drag.steps};
    if (drag.stepsWithRelease > 0) {
      Backend().ReleaseButtonAt(POINT{grip.x + delta.x, grip.y + delta.y});
      expected.push_back(POINT{kStart.left + delta.x, kStart.top + delta.y});
    } else {
      Backend().ReleaseButton(1);
    }
    for (int i = 1; i <= drag.motionsAfterRelease; ++i) {
      Backend().MoveMouse(POINT{grip.x + 7 * i, grip.y + 5 * i});
    }
    platform::PumpPending();

    EXPECT_EQ(Rect().left, kStart.left + delta.x);
    EXPECT_EQ(Rect().top, kStart.top + delta.y);
    EXPECT_EQ(Rect().right - Rect().left, kStart.right - kStart.left);
    EXPECT_EQ(Native(top_).frame.left, kStart.left + delta.x);
    EXPECT_EQ(Native(top_).frame.top, kStart.top + delta.y);
    std::vector<POINT> moves;
    for (const Recorded& entry : Messages({WM_MOVE}))
      moves.push_back(POINT{GET_X_LPARAM(entry.lParam), GET_Y_LPARAM(entry.lParam)});
    ASSERT_EQ(moves.size(), expected.size()) << "every motion moves the window once, in order";
    for (std::size_t i = 0; i < moves.size(); ++i) {
      EXPECT_EQ(moves[i].x, expected[i].x) << "move " << i;
      EXPECT_EQ(moves[i].y, expected[i].y) << "move " << i;
    }
    std::vector<Recorded> bracket = Messages({WM_MOVE, WM_EXITSIZEMOVE});
    ASSERT_FALSE(bracket.empty());
    EXPECT_EQ(bracket.back().message, static_cast<UINT>(WM_EXITSIZEMOVE)) << "the loop ends after the last move";
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(DragTest, AMoveByTheDesktopMovesTheWindowsRectangle) {
  const POINT places[] = {{40, 50}, {41, 50}, {-100, 700}};
  for (POINT place : places) {
    Log().clear();
    Backend().MoveByDesktop(top_->native, place);
    platform::PumpPending();
    EXPECT_EQ(Rect().left, place.x);
    EXPECT_EQ(Rect().top, place.y);
    EXPECT_EQ(Rect().right - Rect().left, kStart.right - kStart.left);
    EXPECT_EQ(Native(top_).frame.left, place.x);
    std::vector<Recorded> moves = Messages({WM_MOVE});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), place.x);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), place.y);
  }
  // A report of where the window already is changes nothing.
  Log().clear();
  Backend().MoveByDesktop(top_->native, places[2]);
  platform::PumpPending();
  EXPECT_TRUE(Messages({WM_MOVE, WM_WINDOWPOSCHANGING}).empty());
}

}  // namespace
}  // namespace wintest
