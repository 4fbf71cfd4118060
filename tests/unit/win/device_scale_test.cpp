// The device scale: how it is chosen, and the window system's pixels mapped onto the desktop's
// (frames, pointer positions, shapes, the work area, presented pixels) at scale 2.
#include <ostream>

#include "platform/win/backend/scale_choice.h"
#include "win_test_support.h"

// Checks the choice of a scale from text settings, then windows living at scale 2 and through
// switches of scale. Programs keep working in system pixels, which GetWindowRect and the mouse
// messages report, while Native(top) shows the desktop's side: frame, shape and presented pixels.
// PaintTwoColours gives windows a picture with one odd pixel, so that a test can find where that
// pixel landed. Painting and pointer input take effect in PumpPending, which therefore comes
// before the checks on them.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// These operators sit in the global namespace beside RECT and POINT, where argument-dependent
// lookup finds them from inside the vector comparisons and the test macros.
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
inline std::ostream& operator<<(std::ostream& out, const POINT& p) { return out << "(" << p.x << "," << p.y << ")"; }

namespace wintest {
namespace {

TEST(DeviceScaleChoice, PicksTheFirstUsableSetting) {
  struct Case {
    const char* quasel;
    const char* gdk;
    const char* dpi;
    int expected;
  };
  // The settings are tried from left to right. The first must be a whole number from 1 to 4 or it
  // is passed over, as "5", "0", "2x" and "" are; the second is capped instead, so "9" gives 4.
  // The third is divided by 96 and rounded: 144 is 1.5 and gives 2, 143.9 gives 1. Its result is
  // kept within 1 to 4, so 40 gives 1 and 960 gives 4, and text or a negative number falls back to
  // 1.
  const Case cases[] = {{nullptr, nullptr, nullptr, 1}, {"2", "3", "288", 2},         {"4", nullptr, nullptr, 4},
                        {"5", "3", nullptr, 3},         {"0", nullptr, "192", 2},     {"2x", nullptr, nullptr, 1},
                        {"", "2", nullptr, 2},          {nullptr, "0", "192", 2},     {nullptr, "9", nullptr, 4},
                        {nullptr, nullptr, "192", 2},   {nullptr, nullptr, "144", 2}, {nullptr, nullptr, "143.9", 1},
                        {nullptr, nullptr, "120", 1},   {nullptr, nullptr, "40", 1},  {nullptr, nullptr, "960", 4},
                        {nullptr, nullptr, "dpi", 1},   {nullptr, nullptr, "-192", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::win::ChooseDeviceScale(c.quasel, c.gdk, c.dpi), c.expected)
        << (c.quasel ? c.quasel : "-") << " " << (c.gdk ? c.gdk : "-") << " " << (c.dpi ? c.dpi : "-");
  }
}

class DeviceScaleTest : public WinTest {
 protected:
  // Paints the client area red with the single pixel (3,5) in blue. Other messages return nullopt,
  // which marks them as not handled here.
  static std::optional<LRESULT> PaintTwoColours(UINT message, HWND hwnd) {
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &client, red);
    RECT corner{3, 5, 4, 6};
    FillRect(dc, &corner, blue);
    DeleteObject(red);
    DeleteObject(blue);
    EndPaint(hwnd, &paint);
    return 0;
  }
};

TEST_F(DeviceScaleTest, WindowsAreScaledOnTheDesktopAndStayInSystemPixels) {
  // The odd sizes test the rounding. Halved, the screen width 2001 becomes 1000, and the work area
  // shrinks inwards: its left edge 1 goes up to 1, its right edge 2001 down to 1000 and its bottom
  // 1441 down to 720.
  Backend().SetScreen(RECT{0, 0, 2001, 1501}, RECT{1, 0, 2001, 1441});
  ASSERT_TRUE(SetDeviceScale(2));
  HWND top = Top(RECT{100, 50, 140, 80});
  HRGN region = CreateRectRgn(0, 0, 40, 10);
  HRGN lower = CreateRectRgn(5, 10, 15, 30);
  CombineRgn(region, region, lower, RGN_OR);
  DeleteObject(lower);
  // From here the window owns the region; lower was copied into it and could be deleted.
  ASSERT_EQ(SetWindowRgn(top, region, TRUE), 1);
  platform::PumpPending();

  EXPECT_EQ(Native(top).frame, (RECT{200, 100, 280, 160}));
  ASSERT_TRUE(Native(top).shape.has_value());
  EXPECT_EQ(*Native(top).shape, (std::vector<RECT>{{0, 0, 80, 20}, {10, 20, 30, 60}}));
  RECT window;
  GetWindowRect(top, &window);
  EXPECT_EQ(window, (RECT{100, 50, 140, 80}));
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work, (RECT{1, 0, 1000, 720}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1000);

  Log().clear();
  // The extra 1 hits the second desktop pixel of a block. The point (215,107) halves down to
  // (107,53), which is (7,3) from the window's corner at (100,50).
  Backend().MoveMouse(POINT{200 + 2 * 7 + 1, 100 + 2 * 3 + 1});
  platform::PumpPending();
  const std::vector<Recorded> moves = Messages({WM_MOUSEMOVE});
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().lParam, MAKELPARAM(7, 3));
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor, (POINT{107, 53}));
}

TEST_F(DeviceScaleTest, EachPixelIsPresentedAsABlockAndOnlyChangesAreSent) {
  ASSERT_TRUE(SetDeviceScale(2));
  HWND top = Top(RECT{0, 0, 8, 8});
  Handlers()[top] = [](HWND hwnd, UINT message, WPARAM, LPARAM) { return PaintTwoColours(message, hwnd); };
  platform::PumpPending();
  const auto& native = Native(top);
  ASSERT_EQ(native.presentedWidth, 16);
  ASSERT_EQ(native.presentedHeight, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Blue fills the block from (6,10) to (7,11). Presented pixels hold red in the high byte, so
      // blue is 0x0000FF here, unlike the value RGB makes.
      const bool blue = x / 2 == 3 && y / 2 == 5;
      EXPECT_EQ(native.presented[y * 16 + x], blue ? 0x0000FFu : 0xFF0000u) << x << "," << y;
    }
  }
  Handlers()[top] = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT spot{1, 2, 3, 3};
    FillRect(dc, &spot, green);
    DeleteObject(green);
    EndPaint(hwnd, &paint);
    return 0;
  };
  const std::size_t before = native.presents.size();
  // The whole window is invalidated but the handler changes just two pixels. What is sent is the
  // difference from the last picture: (1,2) to (3,3), doubled to (2,4) to (6,6).
  InvalidateRect(top, nullptr, FALSE);
  platform::PumpPending();
  ASSERT_EQ(native.presents.size(), before + 1);
  EXPECT_EQ(native.presents.back(), (std::vector<RECT>{{2, 4, 6, 6}}));
}

TEST_F(DeviceScaleTest, SwitchingRebuildsEveryWindowAtTheNewSize) {
  HWND top = Top(RECT{10, 20, 18, 28});
  ASSERT_EQ(SetWindowRgn(top, CreateRectRgn(0, 0, 4, 8), TRUE), 1);
  Handlers()[top] = [](HWND hwnd, UINT message, WPARAM, LPARAM) { return PaintTwoColours(message, hwnd); };
  platform::PumpPending();
  ASSERT_EQ(Native(top).presentedWidth, 8);

  // Values outside 1 to 4 are refused and leave the current scale as it was.
  EXPECT_FALSE(SetDeviceScale(5));
  EXPECT_FALSE(SetDeviceScale(0));
  EXPECT_EQ(GetDeviceScale(), 1);
  ASSERT_TRUE(SetDeviceScale(2));
  platform::PumpPending();
  EXPECT_EQ(GetDeviceScale(), 2);
  // The top-left corner stays on its screen pixel; the window is twice the size there.
  EXPECT_EQ(Native(top).frame, (RECT{10, 20, 26, 36}));
  RECT rect;
  GetWindowRect(top, &rect);
  // The frame's corner (10,20) on the desktop is now (5,10) in system pixels, so the program sees
  // its window move although its size is still 8 by 8.
  EXPECT_EQ(rect, (RECT{5, 10, 13, 18}));
  EXPECT_EQ(*Native(top).shape, (std::vector<RECT>{{0, 0, 8, 16}}));
  EXPECT_EQ(Native(top).presentedWidth, 16);
  // The old picture has the wrong size, so the first present after a switch covers the whole
  // window.
  EXPECT_EQ(Native(top).presents.back(), (std::vector<RECT>{{0, 0, 16, 16}}));
  // The desktop pixel (7,11) belongs to the block of system pixel (3,5), the blue one.
  EXPECT_EQ(Native(top).presented[11 * 16 + 7], 0x0000FFu);

  ASSERT_TRUE(SetDeviceScale(1));
  platform::PumpPending();
  EXPECT_EQ(Native(top).frame, (RECT{10, 20, 18, 28}));
  EXPECT_EQ(Native(top).presentedWidth, 8);
  EXPECT_EQ(Native(top).presented[5 * 8 + 3], 0x0000FFu);
}

// Keeping its corner would put the window at (450,350) to (550,410), past the edges of a screen
// that now measures 512 by 384. It is shifted by just enough to fit, to (412,324), and keeps its
// size of 100 by 60.
TEST_F(DeviceScaleTest, AWindowThatWouldLeaveTheScreenAtTheNewSizeIsMovedIn) {
  HWND top = Top(RECT{900, 700, 1000, 760});
  platform::PumpPending();
  ASSERT_TRUE(SetDeviceScale(2));
  platform::PumpPending();
  RECT rect;
  GetWindowRect(top, &rect);
  EXPECT_EQ(rect, (RECT{412, 324, 512, 384}));
  EXPECT_EQ(Native(top).frame, (RECT{824, 648, 1024, 768}));
  EXPECT_FALSE(Messages({WM_WINDOWPOSCHANGING}).empty());
}

}  // namespace
}  // namespace wintest
