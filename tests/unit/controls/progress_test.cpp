// The bitmap progress bar: the value from the press and drag positions, the fill it paints, and
// which releases it reports.
#include "controls_fixture.h"

namespace controls_test {
namespace {

const RECT kVolume{10, 100, 210, 110};  // 200 wide
const RECT kLevel{220, 10, 230, 110};   // 100 high, filled from the top

class ProgressTest : public ControlsTest {
 protected:
  void MoveOnVolume(int x, int y = 5) { MoveTo(kVolume.left + x, kVolume.top + y); }
  // The fill (the down image) up to `filled` pixels along the bar, the background beyond.
  testing::AssertionResult ShowsFill(const RECT& bar, bool vertical, int filled) const {
    RECT fill = bar;
    RECT rest = bar;
    if (vertical) {
      fill.bottom = rest.top = bar.top + filled;
    } else {
      fill.right = rest.left = bar.left + filled;
    }
    testing::AssertionResult fillShown = ShowsSlice(fill, Image::Down);
    if (!fillShown) return fillShown;
    return ShowsSlice(rest, Image::Main);
  }
};

TEST_F(ProgressTest, ThePressPositionGivesTheValueInPercentOfTheWidth) {
  struct Case {
    int x;
    int value;
  };
  for (const Case& c : {Case{50, 25}, Case{199, 99}, Case{0, 0}, Case{1, 0}, Case{3, 1}}) {
    SCOPED_TRACE(c.x);
    SkinProgress* bar = AddProgress("VOLUME", kVolume, FALSE);
    MoveOnVolume(c.x);
    Press();
    EXPECT_EQ(c.value, bar->m_value);
    EXPECT_TRUE(bar->m_tracking);
    EXPECT_TRUE(ShowsFill(kVolume, false, 200 * c.value / 100));
    StartOver();
  }
}

TEST_F(ProgressTest, AVerticalBarFillsFromTheTopAndFollowsTheCursorDown) {
  SkinProgress* bar = AddProgress("LEVEL", kLevel, TRUE);
  MoveTo(kLevel.left + 5, kLevel.top + 30);
  Press();
  EXPECT_EQ(30, bar->m_value);
  EXPECT_TRUE(ShowsFill(kLevel, true, 30));
  MoveTo(kLevel.left + 2, kLevel.top + 64);
  EXPECT_EQ(64, bar->m_value);
  EXPECT_TRUE(ShowsFill(kLevel, true, 64));
}

TEST_F(ProgressTest, ADragOffTheBarFreezesTheValueAndAReleaseOutsideReportsNothing) {
  SkinProgress* bar = AddProgress("VOLUME", kVolume, FALSE);
  MoveOnVolume(50);
  Press();
  MoveOnVolume(100);
  EXPECT_EQ(50, bar->m_value);
  MoveOutside();
  EXPECT_FALSE(bar->m_hover);
  EXPECT_EQ(bar->m_hWnd, ::GetCapture());
  MoveOnVolume(150);  // back over the bar with the button still held
  EXPECT_EQ(50, bar->m_value);
  MoveOutside();
  Release();
  EXPECT_FALSE(bar->m_tracking);
  EXPECT_EQ(50, bar->m_value);
  EXPECT_TRUE(ShowsFill(kVolume, false, 100));
  EXPECT_TRUE(dialog_.notifications.empty());
}

TEST_F(ProgressTest, AReleaseInsideReportsTheNameWithThePressValueAlreadySet) {
  SkinProgress* bar = AddProgress("VOLUME", kVolume, FALSE);
  AddProgress("LEVEL", kLevel, TRUE);
  MoveOnVolume(120);
  Press();
  Release();
  EXPECT_EQ(60, bar->m_value);
  EXPECT_FALSE(bar->m_tracking);
  EXPECT_EQ((Lines{"progress VOLUME"}), dialog_.notifications);
  EXPECT_EQ("VOLUME 120,5", dialog_.moves.front());
}

// Any release that reaches the bar inside it is a click, even one whose press was elsewhere (the
// second press of a double click is not the bar's own press handling); the value moves only on presses.
TEST_F(ProgressTest, AReleaseInsideReportsTheNameEvenWhenThePressWasElsewhere) {
  SkinProgress* bar = AddProgress("VOLUME", kVolume, FALSE);
  MoveOutside();
  Press();
  MoveOnVolume(120);
  Release();
  EXPECT_EQ(0, bar->m_value);
  EXPECT_EQ((Lines{"progress VOLUME"}), dialog_.notifications);
}

}  // namespace
}  // namespace controls_test
