// The hover look handed from one image button to the next by a single pointer move, and taken
// back by the button a click leaves the pointer on.
#include <functional>

#include "controls_fixture.h"

namespace controls_test {
namespace {

const RECT kPlay{10, 10, 50, 30};
const RECT kStop{60, 10, 100, 30};

class HoverHandoverTest : public ControlsTest {};

TEST_F(HoverHandoverTest, TheButtonThePointerEndsOnLightsWithoutAFurtherMove) {
  struct Case {
    const char* what;
    std::function<void(ControlsTest&)> act;
    bool playLit;
    bool stopLit;
  };
  const Case cases[] = {
      {"one move from PLAY onto STOP", [](ControlsTest& t) { t.MoveTo(70, 20); }, false, true},
      {"a click on PLAY",
       [](ControlsTest& t) {
         t.Press();
         t.Release();
       },
       true, false},
      {"a press on PLAY released on STOP",
       [](ControlsTest& t) {
         t.Press();
         t.MoveTo(70, 20);
         t.Release();
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinButton* play = AddButton("PLAY", kPlay);
    SkinButton* stop = AddButton("STOP", kStop);
    MoveTo(20, 20);
    ASSERT_EQ(play->m_hWnd, ::GetCapture());
    c.act(*this);
    EXPECT_EQ(c.playLit, play->m_hover != FALSE);
    EXPECT_EQ(c.stopLit, stop->m_hover != FALSE);
    EXPECT_EQ(c.playLit ? play->m_hWnd : stop->m_hWnd, ::GetCapture());
    EXPECT_TRUE(ShowsSlice(kPlay, c.playLit ? Image::Over : Image::Main));
    EXPECT_TRUE(ShowsSlice(kStop, c.stopLit ? Image::Over : Image::Main));
    StartOver();
  }
}

}  // namespace
}  // namespace controls_test
