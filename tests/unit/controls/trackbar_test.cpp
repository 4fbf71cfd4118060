// The bitmap trackbar: orientation and thumb length from its images, presses on and beside the
// thumb, the drag notifications and their positions, and its painting.
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// 194 x 18: with thumb length 18 the thumb is 9 x 18, at (2, 0) for position 0.
const RECT kPosition{10, 70, 204, 88};

// The joined path is a temporary at the call sites below, so the pointer from c_str() holds only
// until the end of the SetTrackbarImageFiles call it is passed to.
std::string Resource(const char* file) { return std::string(CONTROLS_TEST_RESOURCES) + "/" + file; }

class TrackbarTest : public ControlsTest {
 protected:
  // Gives the thumb in the trackbar's client coordinates; add kPosition.left and kPosition.top to
  // get the point in the dialog that Shown and SourcePixel take. The result is a copy, so it has
  // to be fetched again after the position changes.
  static CRect Thumb(SkinTrackbar& trackbar) {
    CRect thumb;
    trackbar.GetThumbRect(&thumb);
    return thumb;
  }
  // Mouse input at a point of the trackbar's client area.
  void MoveOnTrackbar(int x, int y) { MoveTo(kPosition.left + x, kPosition.top + y); }
  // Builds the line the dialog records for a trackbar notification: code 4 at position 50 gives
  // "trackbar POSITION 4 50". The name is fixed, so a test that compares with it must add its
  // trackbar as "POSITION".
  std::string Notification(int code, int pos) const {
    return "trackbar POSITION " + std::to_string(code) + " " + std::to_string(pos);
  }
};

// Every character but the exact 'H' gives a vertical trackbar, the lower-case letter and the null
// character included. The remaining settings must come out the same for either orientation.
TEST_F(TrackbarTest, OnlyAnUpperCaseHIsHorizontal) {
  for (char orientation : {'H', 'h', 'V', 'x', '\0'}) {
    SCOPED_TRACE(static_cast<int>(orientation));
    SkinTrackbar* trackbar = AddTrackbar("POSITION", kPosition, orientation);
    const DWORD style = trackbar->GetStyle();
    // Both sides are booleans: TBS_VERT must be clear for 'H' and set for the other four, so one
    // line checks both directions.
    EXPECT_EQ(orientation == 'H', (style & TBS_VERT) == 0);
    EXPECT_EQ(TBS_FIXEDLENGTH, style & TBS_FIXEDLENGTH);
    EXPECT_EQ(0u, style & (WS_BORDER | WS_TABSTOP));
    EXPECT_EQ(0, trackbar->GetRangeMin());
    EXPECT_EQ(100, trackbar->GetRangeMax());
    EXPECT_EQ(1, trackbar->GetLineSize());
    EXPECT_EQ(5, trackbar->GetPageSize());
    // The cases reuse one name and one rectangle, so the fixture starts over before the next
    // trackbar is added.
    StartOver();
  }
}

// The length is twice the pressed image's width for 'H' and twice its height for any other
// orientation. The two images differ in size in the first four rows, so a length taken from the
// wrong image or the wrong side shows up in at least one of them.
TEST_F(TrackbarTest, TheThumbLengthFollowsThePressedThumbImage) {
  struct Case {
    const char* thumb;
    const char* pressed;
    char orientation;
    int length;
  };
  const Case cases[] = {
      {"thumb.bmp", "thumb_pressed.bmp", 'H', 18},       // 2 x 9
      {"thumb.bmp", "thumb_pressed.bmp", 'V', 40},       // 2 x 20, not the thumb's 2 x 18
      {"thumb_pressed.bmp", "thumb_wide.bmp", 'H', 24},  // 2 x 12
      {"thumb_pressed.bmp", "thumb_wide.bmp", 'h', 20},  // 2 x 10
      {"thumb_wide.bmp", "missing.bmp", 'H', 24},        // the pressed image failing leaves the thumb's size
      {"missing.bmp", "missing.bmp", 'H', 18},           // no image at all: as thick as the trackbar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.thumb) + " " + c.pressed + " " + c.orientation);
    // This test picks the image files itself, so it builds the trackbar by hand and adds it to the
    // dialog's list instead of going through AddTrackbar.
    auto* trackbar = new SkinTrackbar;
    trackbar->Create(WS_VISIBLE, kPosition, &dialog_, 0);
    trackbar->SetTrackbarImageFiles(kPosition.left, kPosition.top, kPosition.right, kPosition.bottom,
                                    &dialog_.m_mainImage, Resource(c.thumb).c_str(), Resource(c.pressed).c_str(),
                                    c.orientation);
    dialog_.m_trackbars.Add(trackbar);
    EXPECT_EQ(c.length, trackbar->GetThumbLength());
    StartOver();
  }
}

// Compares every pixel of the control with the source images in three states: released, held and
// released again. The last one shows that the pressed image goes away with the button.
TEST_F(TrackbarTest, PaintingShowsTheBackgroundSliceAndTheThumbImageAtTheThumb) {
  SkinTrackbar* trackbar = AddTrackbar("POSITION", kPosition, 'H');
  trackbar->SendMessage(TBM_SETPOS, TRUE, 50);
  Pump();
  // Taken once and used for all three states, because a press and release without a move leave the
  // thumb where it is.
  const CRect thumb = Thumb(*trackbar);
  ASSERT_EQ(9, thumb.Width());
  ASSERT_EQ(18, thumb.Height());
  // Outside the thumb the control must show the main image at the same dialog coordinates, so a
  // slice shifted by a single pixel fails. PtInRect leaves out the right and bottom edges, which
  // makes the thumb exactly 9 x 18 pixels.
  const auto expectThumb = [&](bool pressed) {
    for (int y = 0; y < kPosition.bottom - kPosition.top; ++y) {
      for (int x = 0; x < kPosition.right - kPosition.left; ++x) {
        std::uint32_t want = SourcePixel(Image::Main, kPosition.left + x, kPosition.top + y);
        if (thumb.PtInRect(CPoint(x, y))) {
          const auto tx = static_cast<std::uint32_t>(x - thumb.left);
          const auto ty = static_cast<std::uint32_t>(y - thumb.top);
          // Each thumb pixel's colour follows from its offset in the image. At tx 2, ty 3 the
          // normal image has 40, 30 and 0x55, which is 0x281E55; the pressed one has 220, 24 and
          // 0xAA, which is 0xDC18AA. The blue byte alone tells the two images apart at every
          // pixel.
          want =
              pressed ? ((0xF0 - tx * 10) << 16) | ((ty * 8) << 8) | 0xAA : ((tx * 20) << 16) | ((ty * 10) << 8) | 0x55;
        }
        // A failed ASSERT leaves only the lambda: it reports one pixel instead of up to 3492, and
        // the test goes on to the next state.
        ASSERT_EQ(want, Shown(kPosition.left + x, kPosition.top + y)) << x << "," << y << " pressed " << pressed;
      }
    }
  };
  expectThumb(false);
  MoveOnTrackbar(thumb.left + 4, 9);
  Press();
  expectThumb(true);
  Release();
  expectThumb(false);
}

// A skin whose thumb images fail to load: the background shows at the thumb instead of a misplaced
// copy of it, and a missing pressed image keeps the normal thumb while held.
TEST_F(TrackbarTest, MissingThumbImagesLeaveTheBackgroundOrTheNormalThumb) {
  // Reads the 194 pixels of the row halfway down the control, which crosses the thumb wherever it
  // stands.
  const auto shownRow = [&] {
    std::vector<std::uint32_t> row;
    for (int x = kPosition.left; x < kPosition.right; ++x) row.push_back(Shown(x, kPosition.top + 9));
    return row;
  };
  // Sets position 50 and pumps before returning, so that the rows read afterwards show the
  // finished painting.
  const auto addWithFiles = [&](const char* thumb, const char* pressed) {
    auto* trackbar = new SkinTrackbar;
    trackbar->Create(WS_VISIBLE, kPosition, &dialog_, 0);
    trackbar->SetTrackbarImageFiles(kPosition.left, kPosition.top, kPosition.right, kPosition.bottom,
                                    &dialog_.m_mainImage, Resource(thumb).c_str(), Resource(pressed).c_str(), 'H');
    dialog_.m_trackbars.Add(trackbar);
    trackbar->SendMessage(TBM_SETPOS, TRUE, 50);
    Pump();
    return trackbar;
  };

  SkinTrackbar* bare = addWithFiles("missing.bmp", "missing.bmp");
  std::vector<std::uint32_t> background;
  for (int x = kPosition.left; x < kPosition.right; ++x)
    background.push_back(SourcePixel(Image::Main, x, kPosition.top + 9));
  EXPECT_EQ(background, shownRow());
  // The thumb still has a rectangle when neither image loads, so the press has a place to land;
  // the row must stay plain background while it is held.
  MoveOnTrackbar(Thumb(*bare).left + 4, 9);
  Press();
  EXPECT_EQ(background, shownRow());
  Release();
  StartOver();

  SkinTrackbar* unpressed = addWithFiles("thumb.bmp", "missing.bmp");
  const std::vector<std::uint32_t> released = shownRow();
  // Proves that the normal thumb is visible at all. Without this the comparison while pressed
  // would also hold for a trackbar that never paints a thumb.
  EXPECT_NE(background, released);
  MoveOnTrackbar(Thumb(*unpressed).left + 4, 9);
  Press();
  // Shows that the press did hit the thumb; otherwise an unchanged row would say nothing about the
  // missing pressed image.
  EXPECT_TRUE(unpressed->m_thumbPressed);
  EXPECT_EQ(released, shownRow());
  Release();
}

// Without a background slice (the skin's main picture did not load, or its budget had no room for
// the slice) the trackbar shows the dialog's background colour, and the thumb leaves no trail.
TEST_F(TrackbarTest, WithoutABackgroundSliceTheThumbLeavesNoTrail) {
  auto* trackbar = new SkinTrackbar;
  trackbar->Create(WS_VISIBLE, kPosition, &dialog_, 0);
  trackbar->SetTrackbarImageFiles(kPosition.left, kPosition.top, kPosition.right, kPosition.bottom, nullptr,
                                  Resource("thumb.bmp").c_str(), Resource("thumb.bmp").c_str(), 'H');
  dialog_.m_trackbars.Add(trackbar);
  Pump();
  const CRect before = Thumb(*trackbar);
  trackbar->SendMessage(TBM_SETPOS, TRUE, 50);
  Pump();
  // The old and new rectangles must not overlap, or the new thumb would cover some of the pixels
  // checked below.
  ASSERT_GT(Thumb(*trackbar).left, before.right);
  const std::uint32_t face = GetSysColor(COLOR_BTNFACE);
  // GetSysColor returns blue in the high byte and red in the low one, while Shown has red on top,
  // so the two are swapped: 0x112233 becomes 0x332211.
  const std::uint32_t faceColour = (face & 0xFF) << 16 | (face & 0xFF00) | (face >> 16 & 0xFF);
  for (int y = before.top; y < before.bottom; ++y) {
    for (int x = before.left; x < before.right; ++x) {
      ASSERT_EQ(faceColour, Shown(kPosition.left + x, kPosition.top + y)) << x << "," << y;
    }
  }
}

TEST_F(TrackbarTest, APressBesideTheThumbMovesNothingAndMovesAreReportedByNameWhileHeld) {
  SkinTrackbar* trackbar = AddTrackbar("POSITION", kPosition, 'H');
  ASSERT_EQ(CRect(2, 0, 11, 18), Thumb(*trackbar));
  // The thumb covers x from 2 up to but not including 11, so 11 is the first column beside it and
  // 100 is well clear of it.
  for (int x : {100, 11}) {  // the thumb's right edge is beside it
    SCOPED_TRACE(x);
    MoveOnTrackbar(x, 9);
    Press();
    EXPECT_EQ(0, trackbar->GetPos());
    EXPECT_FALSE(trackbar->m_thumbPressed);
    EXPECT_TRUE(trackbar->m_dragging);
    // A press beside the thumb sets m_dragging but takes no capture, so the trackbar hears of
    // moves and of the release only while the cursor is over it.
    EXPECT_NE(trackbar->m_hWnd, ::GetCapture());
    // Drops the moves made on the way to the press point, leaving just the one made while the
    // button is held.
    dialog_.moves.clear();
    MoveOnTrackbar(120, 5);
    EXPECT_EQ((Lines{"POSITION 120,5"}), dialog_.moves);
    Release();
    EXPECT_FALSE(trackbar->m_dragging);
    EXPECT_EQ(0, trackbar->GetPos());
  }
  EXPECT_TRUE(dialog_.notifications.empty());
}

// The expected lines are collected during the drag and compared as a whole at the end, so an
// extra, missing or reordered notification fails too.
TEST_F(TrackbarTest, DraggingTheThumbSendsFourOnEachMoveAndEightWithTheLastMovesPosition) {
  SkinTrackbar* trackbar = AddTrackbar("POSITION", kPosition, 'H');
  MoveOnTrackbar(6, 9);
  Press();
  EXPECT_TRUE(trackbar->m_thumbPressed);
  EXPECT_EQ(trackbar->m_hWnd, ::GetCapture());
  Lines expected;
  int last = 0;
  for (int x : {50, 100, 150}) {
    MoveOnTrackbar(x, 9);
    // The position is read back instead of worked out from x: it only has to grow with each move,
    // and the notification must carry the value the trackbar already has.
    const int pos = trackbar->GetPos();
    EXPECT_GT(pos, last);
    last = pos;
    expected.push_back(Notification(4, pos));
  }
  MoveOutside();  // still held: the control keeps the capture and follows along the channel
  expected.push_back(Notification(4, trackbar->GetPos()));
  last = trackbar->GetPos();
  Release();
  expected.push_back(Notification(8, last));
  EXPECT_EQ(expected, dialog_.notifications);
  EXPECT_FALSE(trackbar->m_thumbPressed);
  EXPECT_FALSE(trackbar->m_dragging);
  EXPECT_NE(trackbar->m_hWnd, ::GetCapture());
  // With the drag's own lines removed, a move after the release must add nothing.
  dialog_.notifications.clear();
  MoveOnTrackbar(60, 9);
  EXPECT_TRUE(dialog_.notifications.empty());
}

// The press beside the thumb takes no capture, so the release outside never reaches the trackbar
// and m_dragging stays set. Moves are then reported with no button down, until a press and release
// over the control clear it.
TEST_F(TrackbarTest, AfterAPressBesideTheThumbAndAReleaseOutsideMovesAreStillReported) {
  SkinTrackbar* trackbar = AddTrackbar("POSITION", kPosition, 'H');
  MoveOnTrackbar(100, 9);
  Press();
  MoveOutside();
  Release();
  EXPECT_TRUE(trackbar->m_dragging);
  dialog_.moves.clear();
  MoveOnTrackbar(90, 4);
  MoveOnTrackbar(91, 4);
  EXPECT_EQ((Lines{"POSITION 90,4", "POSITION 91,4"}), dialog_.moves);
  Press();
  Release();
  EXPECT_FALSE(trackbar->m_dragging);
  dialog_.moves.clear();
  MoveOnTrackbar(92, 4);
  EXPECT_TRUE(dialog_.moves.empty());
  EXPECT_TRUE(dialog_.notifications.empty());
}

// The same two messages are sent twice, first with the thumb free and then with it held, so the
// hold is the only difference.
TEST_F(TrackbarTest, AScrollMessageSentToTheTrackbarIsPassedOnOnlyWhileTheThumbIsHeld) {
  SkinTrackbar* trackbar = AddTrackbar("POSITION", kPosition, 'H');
  for (UINT message : {WM_HSCROLL, WM_VSCROLL}) {
    trackbar->SendMessage(message, MAKEWPARAM(TB_THUMBTRACK, 33), reinterpret_cast<LPARAM>(trackbar->m_hWnd));
  }
  EXPECT_TRUE(dialog_.notifications.empty());
  MoveOnTrackbar(6, 9);
  Press();
  for (UINT message : {WM_HSCROLL, WM_VSCROLL}) {
    trackbar->SendMessage(message, MAKEWPARAM(TB_THUMBTRACK, 33), reinterpret_cast<LPARAM>(trackbar->m_hWnd));
  }
  // The 33 comes from the message, as the thumb was pressed but not moved. Horizontal and vertical
  // scrolls give the same line.
  EXPECT_EQ((Lines{Notification(TB_THUMBTRACK, 33), Notification(TB_THUMBTRACK, 33)}), dialog_.notifications);
  Release();
}

TEST_F(TrackbarTest, SettingThePositionThroughTheDialogSendsNoNotification) {
  SkinTrackbar* trackbar = AddTrackbar("POSITION", kPosition, 'H');
  dialog_.SetTrackbarPos("POSITION", 40);
  // Gives a notification that was merely queued the chance to arrive before the list is checked
  // for being empty.
  Pump();
  EXPECT_EQ(40, trackbar->GetPos());
  EXPECT_EQ(40, dialog_.GetTrackbarPos("POSITION"));
  EXPECT_TRUE(dialog_.notifications.empty());
}

}  // namespace
}  // namespace controls_test
