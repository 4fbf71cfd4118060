// The trackbar: thumb geometry, position and range, dragging and paging with real mouse input,
// the keyboard, and the scroll notifications to the parent.
#include "commctrl_test_support.h"

namespace commctrltest {
namespace {

// Fixture that creates a trackbar under top_ and reads its state back through TBM_ messages. The
// tests drive it with messages, mouse or keys, then compare the position with the notifications
// logged in Scrolls().
class TrackbarTest : public CommctrlTest {
 protected:
  // A trackbar at (10, 20) in the parent, so its client origin is (110, 120) on the screen.
  HWND Create(DWORD style, int width, int height, int thumbLength) {
    HWND trackbar = CreateWindowEx(0, TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | style, 10, 20, width, height, top_,
                                   nullptr, nullptr, nullptr);
    EXPECT_NE(trackbar, nullptr);
    SendMessage(trackbar, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(thumbLength), 0);
    // Delivers whatever creation left queued before the log is cleared, so the indices into
    // Scrolls() count only what the test itself causes.
    platform::PumpPending();
    Scrolls().clear();
    return trackbar;
  }

  static RECT ThumbRect(HWND trackbar) {
    RECT rect{};
    SendMessage(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
  }

  static int Pos(HWND trackbar) { return static_cast<int>(SendMessage(trackbar, TBM_GETPOS, 0, 0)); }

  // Moves to a point of the trackbar's client area.
  void MoveOnTrackbar(int x, int y) { MoveTo(10 + x, 20 + y); }
};

// One row of the geometry table: how to create the trackbar, the position to set, and the expected
// thumb in client coordinates, right and bottom exclusive.
struct GeometryCase {
  DWORD style;
  int width;
  int height;
  int thumbLength;
  int pos;
  RECT thumb;
};

TEST_F(TrackbarTest, ThumbRectFollowsTheThumbLengthAndThePositionOverTheRange) {
  // 194 x 18 with length 18: the thumb is 9 x 18; its centre runs from 6 (pos 0) to 187 (pos 100).
  const GeometryCase cases[] = {
      {TBS_FIXEDLENGTH, 194, 18, 18, 0, RECT{2, 0, 11, 18}},
      {TBS_FIXEDLENGTH, 194, 18, 18, 50, RECT{93, 0, 102, 18}},  // 6 + round(50 * 181 / 100) = 97
      {TBS_FIXEDLENGTH, 194, 18, 18, 100, RECT{183, 0, 192, 18}},
      {TBS_FIXEDLENGTH, 194, 30, 18, 0, RECT{2, 6, 11, 24}},                  // centred across
      {TBS_FIXEDLENGTH | TBS_VERT, 18, 194, 18, 100, RECT{0, 183, 18, 192}},  // along y
      {TBS_FIXEDLENGTH, 194, 18, 17, 0, RECT{2, 0, 10, 17}},                  // 17 / 2 = 8 along
      {0, 194, 18, 18, 0, RECT{2, 4, 7, 14}},  // length ignored without TBS_FIXEDLENGTH: 18 - 8 = 10
  };
  for (const GeometryCase& c : cases) {
    HWND trackbar = Create(c.style, c.width, c.height, c.thumbLength);
    // No range is set, so pos counts against the default 0 to 100. At 100 the centre is 187, so
    // the 9-pixel thumb starts at 187 - 4 = 183 and ends before 192.
    SendMessage(trackbar, TBM_SETPOS, TRUE, c.pos);
    RECT thumb = ThumbRect(trackbar);
    EXPECT_TRUE(EqualRect(&thumb, &c.thumb))
        << "style " << c.style << " length " << c.thumbLength << " pos " << c.pos << ": " << thumb.left << ","
        << thumb.top << "," << thumb.right << "," << thumb.bottom;
    DestroyWindow(trackbar);
  }
}

TEST_F(TrackbarTest, ChannelSpansTheThumbCentresAndTheLengthReadsBack) {
  HWND trackbar = Create(TBS_FIXEDLENGTH, 194, 18, 18);
  RECT channel{};
  SendMessage(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // The ends are the thumb centres at pos 0 and pos 100; the 4-pixel thickness is centred in the
  // height, (18 - 4) / 2 = 7.
  RECT expected{6, 7, 187, 11};
  EXPECT_TRUE(EqualRect(&channel, &expected));
  EXPECT_EQ(SendMessage(trackbar, TBM_GETTHUMBLENGTH, 0, 0), 18);
}

TEST_F(TrackbarTest, SetPosIsClampedToTheRangeAndNotifiesNothing) {
  HWND trackbar = Create(TBS_FIXEDLENGTH, 194, 18, 18);
  // MAKELONG puts the minimum in the low word and the maximum in the high word.
  SendMessage(trackbar, TBM_SETRANGE, FALSE, MAKELONG(10, 60));
  EXPECT_EQ(SendMessage(trackbar, TBM_GETRANGEMIN, 0, 0), 10);
  EXPECT_EQ(SendMessage(trackbar, TBM_GETRANGEMAX, 0, 0), 60);
  SendMessage(trackbar, TBM_SETPOS, TRUE, 150);
  EXPECT_EQ(Pos(trackbar), 60);
  SendMessage(trackbar, TBM_SETPOS, FALSE, -5);
  EXPECT_EQ(Pos(trackbar), 10);
  SendMessage(trackbar, TBM_SETPOS, TRUE, 40);
  // Lowering the maximum below the position pulls the position down with it, from 40 to 30.
  SendMessage(trackbar, TBM_SETRANGEMAX, TRUE, 30);
  EXPECT_EQ(Pos(trackbar), 30);
  SendMessage(trackbar, TBM_SETRANGEMIN, TRUE, 50);  // past the maximum: the maximum follows
  EXPECT_EQ(SendMessage(trackbar, TBM_GETRANGEMAX, 0, 0), 50);
  // The range is now 50 to 50, which leaves 50 as the only position.
  EXPECT_EQ(Pos(trackbar), 50);
  // Anything still queued is delivered first, so the log cannot look empty merely because a
  // message is waiting.
  platform::PumpPending();
  EXPECT_TRUE(Scrolls().empty());
}

TEST_F(TrackbarTest, DraggingTheThumbTracksThePositionsAndTheReleaseEndsIt) {
  HWND trackbar = Create(TBS_FIXEDLENGTH, 194, 18, 18);
  MoveOnTrackbar(6, 9);  // the thumb's centre at pos 0
  Backend().PressButton(1);
  platform::PumpPending();
  // The capture keeps moves coming to the trackbar after the cursor leaves it, which the moves to
  // -60 and 400 below depend on.
  EXPECT_EQ(GetCapture(), trackbar);
  MoveOnTrackbar(97, 9);   // round(91 * 100 / 181) = 50
  MoveOnTrackbar(97, 30);  // across the channel only: no change, no message
  MoveOnTrackbar(-60, 9);  // beyond the start: clamped
  MoveOnTrackbar(400, 9);  // outside every window, the button held
  EXPECT_EQ(Pos(trackbar), 100);
  Backend().ReleaseButton(1);
  platform::PumpPending();

  struct Expected {
    UINT code;
    int pos;
  };
  // The move to (97, 30) has no entry because the position stays 50. The release reports the final
  // position and then the end code, whose pos is 0 because only the two thumb codes carry a
  // position.
  const Expected expected[] = {
      {TB_THUMBTRACK, 50}, {TB_THUMBTRACK, 0}, {TB_THUMBTRACK, 100}, {TB_THUMBPOSITION, 100}, {TB_ENDTRACK, 0}};
  // Fatal on a mismatch, because the loop below indexes Scrolls() by the expected count.
  ASSERT_EQ(Scrolls().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(Scrolls()[i].message, static_cast<UINT>(WM_HSCROLL)) << i;
    EXPECT_EQ(Scrolls()[i].code, expected[i].code) << i;
    EXPECT_EQ(Scrolls()[i].pos, expected[i].pos) << i;
    EXPECT_EQ(Scrolls()[i].from, trackbar) << i;
  }
  EXPECT_EQ(GetCapture(), nullptr);
  RECT thumb = ThumbRect(trackbar);
  EXPECT_EQ(thumb.left, 183);
}

TEST_F(TrackbarTest, LosingTheCaptureMidDragEndsTheDrag) {
  HWND trackbar = Create(TBS_FIXEDLENGTH, 194, 18, 18);
  MoveOnTrackbar(6, 9);
  Backend().PressButton(1);
  MoveOnTrackbar(97, 9);
  // Taking the capture away notifies the trackbar at once and stands in for the button release: it
  // reports the position reached, 50, and then the end.
  SetCapture(top_);
  // A drag still running would go to round(144 * 100 / 181) = 80 here.
  MoveOnTrackbar(150, 9);  // no longer the trackbar's
  Backend().ReleaseButton(1);
  platform::PumpPending();
  // Exactly three entries: neither the move nor the release after the loss may add one.
  ASSERT_EQ(Scrolls().size(), 3u);
  EXPECT_EQ(Scrolls()[0].code, TB_THUMBTRACK);
  EXPECT_EQ(Scrolls()[1].code, TB_THUMBPOSITION);
  EXPECT_EQ(Scrolls()[1].pos, 50);
  EXPECT_EQ(Scrolls()[2].code, TB_ENDTRACK);
  EXPECT_EQ(Pos(trackbar), 50);
}

TEST_F(TrackbarTest, GrabbingTheThumbOffCentreDoesNotMakeItJump) {
  HWND trackbar = Create(TBS_FIXEDLENGTH | TBS_VERT, 18, 194, 18);
  MoveOnTrackbar(9, 10);  // 4 below the centre at pos 0
  Backend().PressButton(1);
  // The 4-pixel grab offset is kept, so the centre is 11 - 4 = 7 and the position round(1 * 100 /
  // 181) = 1. Using the cursor itself as the centre would give round(5 * 100 / 181) = 3.
  MoveOnTrackbar(9, 11);
  MoveOnTrackbar(9, 105);  // centre 101: round(95 * 100 / 181) = 52
  Backend().ReleaseButton(1);
  platform::PumpPending();
  ASSERT_FALSE(Scrolls().empty());
  EXPECT_EQ(Scrolls().front().message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(Scrolls().front().code, TB_THUMBTRACK);
  EXPECT_EQ(Scrolls().front().pos, 1);
  EXPECT_EQ(Pos(trackbar), 52);
}

TEST_F(TrackbarTest, PressBesideTheThumbPagesTowardsTheCursorUntilTheThumbReachesIt) {
  HWND trackbar = Create(TBS_FIXEDLENGTH, 194, 18, 18);
  MoveOnTrackbar(150, 9);
  Backend().PressButton(1);
  platform::PumpPending();
  // The press pages once straight away. No page size is set, so the step is the default, a fifth
  // of the range.
  EXPECT_EQ(Pos(trackbar), 20);
  ASSERT_EQ(Scrolls().size(), 1u);
  EXPECT_EQ(Scrolls()[0].code, TB_PAGEDOWN);
  platform::AdvanceTime(2000);  // repeats until the thumb (at 80: 147..156) covers x = 150
  EXPECT_EQ(Pos(trackbar), 80);
  // One page from the press and three repeats, to 40, 60 and 80. At 60 the thumb covers 111..120,
  // short of x = 150, so paging goes on; a fifth entry would mean it ran past the cursor.
  EXPECT_EQ(Scrolls().size(), 4u);
  Backend().ReleaseButton(1);
  platform::PumpPending();
  ASSERT_EQ(Scrolls().size(), 5u);
  EXPECT_EQ(Scrolls().back().code, TB_ENDTRACK);
  EXPECT_EQ(GetCapture(), nullptr);

  MoveOnTrackbar(3, 9);
  // Click takes screen coordinates, hence the client origin (110, 120). x = 3 lies before the
  // thumb, so one page back leads from 80 to 60.
  Backend().Click(POINT{110 + 3, 120 + 9});
  platform::PumpPending();
  EXPECT_EQ(Pos(trackbar), 60);
  ASSERT_EQ(Scrolls().size(), 7u);
  // The log was not cleared after the first half, so the click's entries start at index 5.
  EXPECT_EQ(Scrolls()[5].code, TB_PAGEUP);
  EXPECT_EQ(Scrolls()[6].code, TB_ENDTRACK);
}

TEST_F(TrackbarTest, KeysStepThePositionAndTheirReleaseEndsTheTrack) {
  HWND trackbar = Create(TBS_FIXEDLENGTH, 194, 18, 18);
  SendMessage(trackbar, TBM_SETLINESIZE, 0, 1);
  SendMessage(trackbar, TBM_SETPAGESIZE, 0, 5);
  SendMessage(trackbar, TBM_SETPOS, TRUE, 50);
  // Key input goes to the window with the focus, so without this the trackbar would see none of
  // the keys.
  SetFocus(trackbar);
  platform::PumpPending();
  struct KeyCase {
    int key;
    UINT code;
    int pos;
  };
  // The rows form a chain, since the position is not reset between keys: from 50 to 51, 50, 55,
  // 50, 100 and 0. Reordering them changes the expected positions.
  const KeyCase cases[] = {{VK_RIGHT, TB_LINEDOWN, 51}, {VK_UP, TB_LINEUP, 50},   {VK_NEXT, TB_PAGEDOWN, 55},
                           {VK_PRIOR, TB_PAGEUP, 50},   {VK_END, TB_BOTTOM, 100}, {VK_HOME, TB_TOP, 0}};
  for (const KeyCase& c : cases) {
    Scrolls().clear();
    Backend().PressKey(c.key);
    Backend().ReleaseKey(c.key);
    platform::PumpPending();
    EXPECT_EQ(Pos(trackbar), c.pos) << c.key;
    ASSERT_EQ(Scrolls().size(), 2u) << c.key;
    EXPECT_EQ(Scrolls()[0].code, c.code) << c.key;
    EXPECT_EQ(Scrolls()[1].code, TB_ENDTRACK) << c.key;
  }
}

TEST_F(TrackbarTest, PaintsASunkenChannelAndARaisedThumb) {
  HWND trackbar = Create(TBS_FIXEDLENGTH | TBS_NOTICKS, 194, 18, 18);
  SendMessage(trackbar, TBM_SETPOS, TRUE, 50);
  platform::PumpPending();
  // The child's pixels are looked up in the surface of the top-level window, not in one of its
  // own.
  const platform::MemoryBackend::Window* native = Backend().NativeWindow(top_->native);
  ASSERT_NE(native, nullptr);
  // The buffer is row-major with presentedWidth pixels to a row. Adding 10 and 20 shifts to the
  // trackbar's place in the parent, and the mask drops the top byte so that only the colour is
  // compared.
  auto pixel = [&](int x, int y) {  // in the trackbar's client coordinates
    return native->presented[static_cast<std::size_t>(20 + y) * native->presentedWidth + 10 + x] & 0xFFFFFF;
  };
  // The face, and the edge colours that DrawEdge uses.
  constexpr std::uint32_t kFace = 0xD4D0C8, kHighlight = 0xFFFFFF, kLight = 0xE3E3E3, kShadow = 0xA0A0A0,
                          kDarkShadow = 0x696969;
  EXPECT_EQ(pixel(1, 1), kFace);     // background
  // x = 30 is on the channel (6 to 187) but clear of the thumb (93 to 102); y = 7 and y = 10 are
  // the channel's first and last rows.
  EXPECT_EQ(pixel(30, 7), kShadow);  // the channel: dark above, lit below
  EXPECT_EQ(pixel(30, 10), kHighlight);
  EXPECT_EQ(pixel(93, 0), kLight);  // the thumb: lit top-left, dark bottom-right
  // One pixel further in: the raised edge has two rings, the light one outside and the highlight
  // inside.
  EXPECT_EQ(pixel(94, 1), kHighlight);
  EXPECT_EQ(pixel(101, 17), kDarkShadow);
  EXPECT_EQ(pixel(97, 9), kFace);
}

}  // namespace
}  // namespace commctrltest
