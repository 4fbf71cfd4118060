// The image button: the face chosen for each state, hover capture, presses dragged off, the
// tooltip's tool, with real mouse input.
#include <functional>

#include "controls_fixture.h"

namespace controls_test {
namespace {

const RECT kPlay{10, 10, 50, 30};
const RECT kStop{60, 10, 100, 30};

class HoverButtonTest : public ControlsTest {};

struct StateCase {
  const char* what;
  BOOL fixedImage;
  std::function<void(HoverButtonTest&, SkinButton&)> enter;
  Image shown;
};

TEST_F(HoverButtonTest, EachStateShowsItsSliceAndFixedImageAlwaysShowsTheNormalOne) {
  const auto hover = [](HoverButtonTest& t, SkinButton&) { t.MoveTo(20, 20); };
  const auto press = [](HoverButtonTest& t, SkinButton&) {
    t.MoveTo(20, 20);
    t.Press();
  };
  const auto disable = [](HoverButtonTest& t, SkinButton& b) {
    b.EnableWindow(FALSE);
    t.Pump();
  };
  const auto nothing = [](HoverButtonTest&, SkinButton&) {};
  const StateCase cases[] = {
      {"normal", FALSE, nothing, Image::Main},        {"hover", FALSE, hover, Image::Over},
      {"pressed", FALSE, press, Image::Down},         {"disabled", FALSE, disable, Image::Disabled},
      {"fixed hovered", TRUE, hover, Image::Main},    {"fixed pressed", TRUE, press, Image::Main},
      {"fixed disabled", TRUE, disable, Image::Main},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    SkinButton* button = AddButton("PLAY", kPlay, c.fixedImage);
    c.enter(*this, *button);
    EXPECT_TRUE(ShowsSlice(kPlay, c.shown));
    StartOver();
  }
}

TEST_F(HoverButtonTest, HoverTakesTheCaptureAndGivesItUpWhenTheCursorIsOverAnotherWindow) {
  SkinButton* play = AddButton("PLAY", kPlay);
  SkinButton* stop = AddButton("STOP", kStop);
  MoveTo(20, 20);
  EXPECT_TRUE(play->m_hover);
  EXPECT_EQ(play->m_hWnd, ::GetCapture());
  // Still reaches PLAY, which holds the capture and gives it up; the window under the cursor then
  // gets a move of its own at once, as the platform sends one when a capture ends.
  MoveTo(70, 20);
  EXPECT_FALSE(play->m_hover);
  EXPECT_TRUE(ShowsSlice(kPlay, Image::Main));
  EXPECT_TRUE(stop->m_hover);
  EXPECT_EQ(stop->m_hWnd, ::GetCapture());
  MoveTo(71, 20);
  EXPECT_TRUE(stop->m_hover);
  EXPECT_EQ(stop->m_hWnd, ::GetCapture());
  EXPECT_TRUE(ShowsSlice(kStop, Image::Over));
  EXPECT_EQ((Lines{"PLAY 10,10", "PLAY 60,10", "STOP 10,10", "STOP 11,10"}), dialog_.moves);
}

TEST_F(HoverButtonTest, ADragThatBeganOutsideDoesNotLightTheButton) {
  SkinButton* play = AddButton("PLAY", kPlay);
  MoveOutside();
  Press();
  MoveTo(20, 20);
  EXPECT_FALSE(play->m_hover);
  EXPECT_NE(play->m_hWnd, ::GetCapture());
  EXPECT_TRUE(ShowsSlice(kPlay, Image::Main));
  Release();  // a release inside is a click wherever the press was
  EXPECT_EQ((Lines{"button PLAY"}), dialog_.notifications);
  MoveTo(21, 20);
  EXPECT_TRUE(play->m_hover);
}

// A press on the dialog's background drags the whole window: the pointer keeps its place on the
// background, so the button it would have crossed in a still window neither lights nor clicks.
TEST_F(HoverButtonTest, DraggingTheDialogByItsBackgroundLightsNoButton) {
  SkinButton* play = AddButton("PLAY", kPlay);
  MoveTo(150, 20);
  // Queued before they are handled: the press runs the move loop, which takes the rest.
  backend_->PressButton(1);
  backend_->MoveMouse(POINT{kDialogLeft + 20, kDialogTop + 20});
  backend_->MoveMouse(POINT{kDialogLeft + 21, kDialogTop + 20});
  backend_->ReleaseButton(1);
  Pump();
  CRect moved;
  dialog_.GetWindowRect(&moved);
  EXPECT_EQ(kDialogLeft - 129, moved.left);
  EXPECT_EQ(kDialogTop, moved.top);
  EXPECT_FALSE(play->m_hover);
  EXPECT_TRUE(ShowsSlice(kPlay, Image::Main));
  EXPECT_TRUE(dialog_.notifications.empty());
}

TEST_F(HoverButtonTest, OnlyAReleaseInsideClicks) {
  struct Case {
    const char* what;
    std::function<void(ControlsTest&)> releaseAt;
    Lines notifications;
  };
  const Case cases[] = {
      {"inside", [](ControlsTest& t) { t.MoveTo(30, 25); }, Lines{"button PLAY"}},
      {"on the right edge", [](ControlsTest& t) { t.MoveTo(50, 20); }, Lines{}},
      {"on another button", [](ControlsTest& t) { t.MoveTo(70, 20); }, Lines{}},
      {"outside the dialog", [](ControlsTest& t) { t.MoveOutside(); }, Lines{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinButton* play = AddButton("PLAY", kPlay);
    AddButton("STOP", kStop);
    MoveTo(20, 20);
    Press();
    c.releaseAt(*this);
    const bool outside = c.notifications.empty();
    // Dragged off, the button drops its hover look but keeps the capture while the button is held.
    EXPECT_EQ(!outside, play->m_hover != FALSE);
    EXPECT_EQ(play->m_hWnd, ::GetCapture());
    Release();
    EXPECT_EQ(c.notifications, dialog_.notifications);
    // The release ends the capture, and the move that follows lights the button still under the cursor.
    EXPECT_EQ(!outside, play->m_hover != FALSE);
    EXPECT_TRUE(ShowsSlice(kPlay, outside ? Image::Main : Image::Over));
    StartOver();
  }
}

TEST_F(HoverButtonTest, ACaptureTakenAwayKeepsTheHoverLookAndStaysWithItsNewHolder) {
  SkinButton* play = AddButton("PLAY", kPlay);
  MoveTo(20, 20);
  dialog_.SetCapture();
  Pump();
  EXPECT_TRUE(play->m_hover);
  EXPECT_EQ(dialog_.m_hWnd, ::GetCapture());
  EXPECT_TRUE(ShowsSlice(kPlay, Image::Over));
  ::ReleaseCapture();
}

TEST_F(HoverButtonTest, ADefaultPushButtonStartsInItsHoverLook) {
  SkinButton* play = AddButton("PLAY", kPlay, FALSE, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(play->m_hover);
  EXPECT_EQ(BS_OWNERDRAW, play->GetStyle() & BS_TYPEMASK);
  EXPECT_EQ(0u, play->GetStyle() & (WS_TABSTOP | WS_BORDER));
  EXPECT_TRUE(ShowsSlice(kPlay, Image::Over));
}

TEST_F(HoverButtonTest, TheToolRectangleStaysThatOfTheFirstTooltip) {
  SkinButton* play = AddButton("PLAY", kPlay);
  play->MoveWindow(10, 10, 80, 40);
  const CString second = "second tip";
  play->SetTooltip(&second, TRUE);
  play->SetTooltip(nullptr, FALSE);
  EXPECT_EQ(1, play->m_toolTip.GetToolCount());
  char text[80] = {};
  TOOLINFO tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = play->m_hWnd;
  tool.uId = 1;
  tool.lpszText = text;
  ASSERT_TRUE(play->m_toolTip.SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(0, tool.rect.left);
  EXPECT_EQ(0, tool.rect.top);
  EXPECT_EQ(40, tool.rect.right);
  EXPECT_EQ(20, tool.rect.bottom);
  EXPECT_STREQ("second tip", text);
}

}  // namespace
}  // namespace controls_test
