// Hit testing through the window tree and the window region; double clicks by class style.
#include "win_test_support.h"

namespace wintest {
namespace {

// Builds small window trees and asks which window owns a given point, either directly through
// WindowFromPoint and ChildWindowFromPoint or by injecting clicks and reading the recorded
// messages. The answer depends on the window region, on the child's styles and on what a handler
// returns for WM_NCHITTEST. Tests that click pump and clear the log first, so messages from
// creating the window are not counted, and pump again before they read it. Rectangles exclude
// their right and bottom edges, and many of the chosen points sit on those edges.
class HitTest : public WinTest {};

TEST_F(HitTest, WindowRegionDecidesWhatBelongsToTheWindow) {
  HWND top = Top(RECT{100, 100, 200, 200});
  // Child coordinates are relative to the parent, so this child covers screen 150 to 199 in both
  // directions.
  HWND child = Child(top, RECT{50, 50, 100, 100});
  // An L shape: the top band, and the left column below it.
  HRGN shape = CreateRectRgn(0, 0, 100, 20);
  // The column starts at y 20, where the band ends, so the two parts touch without overlapping.
  HRGN column = CreateRectRgn(0, 20, 30, 100);
  CombineRgn(shape, shape, column, RGN_OR);
  // CombineRgn has copied the column into the shape, so the column can go. The shape itself is not
  // deleted, because a successful SetWindowRgn hands it over to the system.
  DeleteObject(reinterpret_cast<HGDIOBJ>(column));
  ASSERT_NE(SetWindowRgn(top, shape, TRUE), 0);

  struct Case {
    POINT screen;
    HWND expected;
  };
  // The region is relative to the window's corner, so 100 is subtracted from each screen
  // coordinate: (129,199) becomes (29,99), the last pixel of the column, and (130,150) becomes
  // (30,50), just right of it.
  const Case cases[] = {
      {{100, 100}, top},                 // top-left corner of the band
      {{199, 119}, top},                 // last pixel of the band
      {{129, 199}, top},                 // last pixel of the column
      {{130, 150}, GetDesktopWindow()},  // cut away
      {{160, 160}, GetDesktopWindow()},  // the child's area is cut away too
      {{200, 110}, GetDesktopWindow()},  // right of the window
      {{99, 150}, GetDesktopWindow()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.screen.x << "," << c.screen.y;
  }
  const auto& native = Native(top);
  ASSERT_TRUE(native.shape.has_value());
  // The L reaches the back end as two rectangles, the band and the column.
  EXPECT_EQ(native.shape->size(), 2u);

  // A null region removes the shape, so the point that was cut away above falls on the child
  // again.
  SetWindowRgn(top, nullptr, TRUE);
  EXPECT_EQ(WindowFromPoint(POINT{160, 160}), child);
  EXPECT_FALSE(Native(top).shape.has_value());
}

TEST_F(HitTest, ARefusedRegionLeavesTheWindowAsItWas) {
  HWND top = Top(RECT{0, 0, 100, 100});
  ASSERT_NE(SetWindowRgn(top, CreateRectRgn(0, 0, 50, 100), TRUE), 0);
  Backend().RefuseShapes(true);
  // The refused region is much smaller than the one in force, so the two probes below would give
  // other answers if it had been applied.
  HRGN refused = CreateRectRgn(0, 0, 10, 10);
  EXPECT_EQ(SetWindowRgn(top, refused, TRUE), 0);
  RECT box;
  EXPECT_EQ(GetRgnBox(refused, &box), SIMPLEREGION) << "the caller still owns the refused region";
  DeleteObject(reinterpret_cast<HGDIOBJ>(refused));
  EXPECT_EQ(WindowFromPoint(POINT{40, 50}), top);
  EXPECT_EQ(WindowFromPoint(POINT{60, 50}), GetDesktopWindow());
  // GetWindowRgn copies into a region that must already exist, and the copy stays with the caller,
  // which deletes it.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(top, copy), SIMPLEREGION);
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.right, 50);
  DeleteObject(reinterpret_cast<HGDIOBJ>(copy));
}

// `count` separate one-pixel rectangles, 64 to a row with a blank row between rows.
HRGN Speckles(std::size_t count) {
  // One block holds the header followed directly by the rectangles, as ExtCreateRegion expects.
  std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + count * sizeof(RECT));
  auto* region = reinterpret_cast<RGNDATA*>(data.data());
  region->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(count), 0, RECT{}};
  auto* rects = reinterpret_cast<RECT*>(region->Buffer);
  for (std::size_t i = 0; i < count; ++i) {
    // The one-pixel gaps keep neighbours from merging, which would lower the rectangle count.
    // Index 65, for example, gives x 2 and y 2.
    const LONG x = static_cast<LONG>(2 * (i % 64));
    const LONG y = static_cast<LONG>(2 * (i / 64));
    rects[i] = RECT{x, y, x + 1, y + 1};
  }
  return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region);
}

TEST_F(HitTest, ARegionOfMoreRectanglesThanTheBoundIsRefusedBeforeTheDesktopSeesIt) {
  HWND top = Top(RECT{0, 0, 200, 300});
  HWND child = Child(top, RECT{0, 0, 200, 300});
  const std::size_t bound = platform::win::kMaxWindowRegionRects;
  // The limit is tested on a top-level window and on a child, so it does not depend on having a
  // native shape.
  for (HWND hwnd : {top, child}) {
    HRGN most = Speckles(bound);
    // Confirms that the region really holds the full count before the limit is tried with it.
    ASSERT_EQ(platform::win::RegionRects(most).size(), bound);
    ASSERT_NE(SetWindowRgn(hwnd, most, TRUE), 0);
    HRGN beyond = Speckles(bound + 1);
    ASSERT_EQ(platform::win::RegionRects(beyond).size(), bound + 1);
    EXPECT_EQ(SetWindowRgn(hwnd, beyond, TRUE), 0);
    // The caller still owns the refused region; the window keeps the one it had.
    EXPECT_EQ(platform::win::RegionRects(beyond).size(), bound + 1);
    // The window still has the very handle it accepted, not a copy or a trimmed version of the
    // refused one.
    EXPECT_EQ(hwnd->region, most);
    DeleteObject(reinterpret_cast<HGDIOBJ>(beyond));
  }
  // The top-level window's native shape is unchanged after both refusals.
  ASSERT_TRUE(Native(top).shape.has_value());
  EXPECT_EQ(Native(top).shape->size(), bound);
}

TEST_F(HitTest, ClicksInTheCutAwayPartReachNobody) {
  HWND top = Top(RECT{0, 0, 100, 100});
  SetWindowRgn(top, CreateRectRgn(0, 0, 50, 100), TRUE);
  platform::PumpPending();
  Log().clear();
  // x 75 lies outside the region and x 25 inside. The single press must therefore carry x 25.
  Backend().Click(POINT{75, 50});
  Backend().Click(POINT{25, 50});
  platform::PumpPending();
  std::vector<Recorded> downs = Messages({WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 25);
}

TEST_F(HitTest, TransparentAndDisabledChildrenLetTheParentHaveThePoint) {
  HWND top = Top(RECT{0, 0, 100, 100});
  HWND transparent = Child(top, RECT{0, 0, 50, 50});
  HWND disabled = Child(top, RECT{50, 0, 100, 50}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  HWND plain = Child(top, RECT{0, 50, 50, 100});
  Handlers()[transparent] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // HTTRANSPARENT passes the point on to the window beneath, here the parent.
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  };
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), top);
  EXPECT_EQ(WindowFromPoint(POINT{60, 10}), top);
  EXPECT_EQ(WindowFromPoint(POINT{10, 60}), plain);
  // ChildWindowFromPoint takes client coordinates and counts disabled children, which
  // WindowFromPoint passes over. A point outside the parent gives null, not the parent.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{60, 10}), disabled);
  EXPECT_EQ(ChildWindowFromPointEx(top, POINT{60, 10}, CWP_SKIPDISABLED), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{500, 10}), nullptr);
}

TEST_F(HitTest, CaptionHitGivesNonClientMessagesInScreenCoordinates) {
  HWND top = Top(RECT{100, 100, 200, 200});
  Handlers()[top] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_NCHITTEST) return HTCAPTION;
    if (message == WM_NCLBUTTONDOWN) return 0;  // no move loop here
    return std::nullopt;
  };
  platform::PumpPending();
  Log().clear();
  Backend().Click(POINT{150, 120});
  platform::PumpPending();
  // Both kinds of press are collected, so an extra client message would raise the count to two.
  std::vector<Recorded> presses = Messages({WM_NCLBUTTONDOWN, WM_LBUTTONDOWN});
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
  EXPECT_EQ(static_cast<LRESULT>(presses[0].wParam), HTCAPTION);
  // Client coordinates would have been (50,20); non-client messages carry the screen point.
  EXPECT_EQ(GET_X_LPARAM(presses[0].lParam), 150);
  EXPECT_EQ(GET_Y_LPARAM(presses[0].lParam), 120);
}

TEST_F(HitTest, DoubleClickOnlyForClassesThatAskForIt) {
  for (const char* className : {kPlainClass, kDoubleClickClass}) {
    HWND top = Top(RECT{0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, 0, className);
    platform::PumpPending();
    Log().clear();
    Backend().DoubleClick(POINT{10, 10});
    platform::PumpPending();
    // This compares pointers, not text, which works because the loop takes its values from the
    // same constants.
    bool wantsDoubleClicks = className == kDoubleClickClass;
    // With double clicks the second press replaces a WM_LBUTTONDOWN, giving one of each; without
    // them both presses are plain.
    EXPECT_EQ(Messages({WM_LBUTTONDOWN}).size(), wantsDoubleClicks ? 1u : 2u) << className;
    EXPECT_EQ(Messages({WM_LBUTTONDBLCLK}).size(), wantsDoubleClicks ? 1u : 0u) << className;
    DestroyWindow(top);
  }
}

}  // namespace
}  // namespace wintest
