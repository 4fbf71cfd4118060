// Painting: WM_PAINT order and priority, erase and validation, and what reaches the screen.
#include "win_test_support.h"

namespace wintest {
namespace {

// Invalidates parts of windows, lets the pump, UpdateWindow or RedrawWindow paint them, and checks
// both the recorded message order and the pixels handed to the back end. Each test pumps once
// after creating its windows, so the first paint is over before anything is measured. The pixel
// tests paint through handlers that capture a colour by reference, so assigning the variable
// changes the next paint. Each entry of native.presents is the list of rectangles in one present,
// and native.presented is the resulting image, stored row by row.
class PaintTest : public WinTest {};

// Returns nullopt for messages other than WM_PAINT, so a handler can forward everything here and
// take over painting alone.
std::optional<LRESULT> FillOnPaint(HWND hwnd, UINT message, COLORREF color) {
  if (message != WM_PAINT) return std::nullopt;
  PAINTSTRUCT paint;
  // BeginPaint clips the DC to the update region and validates it. Filling the whole client area
  // therefore changes only the invalid part, and the window does not ask to be painted again.
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &client, brush);
  DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
  EndPaint(hwnd, &paint);
  return 0;
}

TEST_F(PaintTest, PaintComesAfterPostedMessagesParentBeforeChildren) {
  HWND parent = Top(RECT{100, 100, 300, 200});
  HWND first = Child(parent, RECT{10, 10, 50, 50});
  HWND second = Child(parent, RECT{60, 10, 100, 50});
  HWND grandchild = Child(first, RECT{5, 5, 20, 20});
  platform::PumpPending();
  Log().clear();

  // Invalidation comes before the posts, yet WM_PAINT must come last, because it is produced only
  // once no posted messages are left.
  InvalidateRect(parent, nullptr, TRUE);
  PostMessage(second, WM_APP + 1, 0, 0);
  PostMessage(parent, WM_APP + 2, 0, 0);
  platform::PumpPending();

  std::vector<Recorded> order = Messages({WM_APP + 1, WM_APP + 2, WM_PAINT});
  // Two posted messages plus one paint for each of the four windows.
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0].message, WM_APP + 1);
  EXPECT_EQ(order[1].message, WM_APP + 2);
  std::vector<HWND> painted;
  for (std::size_t i = 2; i < order.size(); ++i) painted.push_back(order[i].hwnd);
  // The order is depth first: the grandchild is painted with its own parent, before the second
  // child.
  EXPECT_EQ(painted, (std::vector<HWND>{parent, first, grandchild, second}));
}

TEST_F(PaintTest, ClipChildrenKeepsInvalidationOffTheChildren) {
  HWND parent = Top(RECT{0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Child(parent, RECT{10, 10, 50, 50});
  platform::PumpPending();
  Log().clear();
  // WS_CLIPCHILDREN takes the child's area out of the parent's update region, so the child stays
  // valid and gets no WM_PAINT.
  InvalidateRect(parent, nullptr, FALSE);
  platform::PumpPending();
  std::vector<Recorded> paints = Messages({WM_PAINT});
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].hwnd, parent);
  (void)child;
}

TEST_F(PaintTest, EraseOnlyWhenAskedAndBeginPaintValidates) {
  HWND top = Top(RECT{0, 0, 100, 100});
  platform::PumpPending();
  for (BOOL erase : {FALSE, TRUE}) {
    Log().clear();
    RECT part{10, 10, 30, 30};
    InvalidateRect(top, &part, erase);
    RECT update;
    // FALSE asks for the rectangle without erasing; TRUE would send WM_ERASEBKGND from here and
    // spoil the count below.
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &part));
    platform::PumpPending();
    EXPECT_EQ(Messages({WM_ERASEBKGND}).size(), erase ? 1u : 0u);
    EXPECT_EQ(Messages({WM_PAINT}).size(), 1u);
    // No update region is left, which shows that painting validated the window.
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
  }
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhenInvalid) {
  HWND top = Top(RECT{0, 0, 100, 100});
  platform::PumpPending();
  Log().clear();
  // Nothing is invalid yet, so this call must send nothing.
  UpdateWindow(top);
  EXPECT_TRUE(Messages({WM_PAINT}).empty());
  InvalidateRect(top, nullptr, FALSE);
  // There is no pump after this call, so the paint must have been sent directly, not taken from
  // the queue.
  UpdateWindow(top);
  EXPECT_EQ(Messages({WM_PAINT}).size(), 1u);
}

TEST_F(PaintTest, RedrawWindowUpdateNowPaintsTheTreeAtOnce) {
  HWND parent = Top(RECT{0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Child(parent, RECT{10, 10, 50, 50});
  platform::PumpPending();
  Log().clear();
  // RDW_ALLCHILDREN reaches the child despite WS_CLIPCHILDREN, and RDW_UPDATENOW paints before the
  // call returns, so no pump is needed.
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::vector<Recorded> paints = Messages({WM_ERASEBKGND, WM_PAINT});
  std::vector<std::pair<HWND, UINT>> order;
  for (const Recorded& entry : paints) order.emplace_back(entry.hwnd, entry.message);
  // The erase is logged after WM_PAINT because BeginPaint sends it while the paint is being
  // handled.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                       {parent, WM_PAINT}, {parent, WM_ERASEBKGND}, {child, WM_PAINT}, {child, WM_ERASEBKGND}}));
}

TEST_F(PaintTest, HidingAChildRepaintsWhatWasUnderIt) {
  HWND parent = Top(RECT{0, 0, 100, 100});
  HWND child = Child(parent, RECT{10, 10, 50, 50});
  platform::PumpPending();
  // The queue is not pumped after this, since a paint would validate the parent and leave no
  // update rectangle to inspect.
  ShowWindow(child, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));
  RECT update;
  ASSERT_TRUE(GetUpdateRect(parent, &update, FALSE));
  RECT expected{10, 10, 50, 50};
  EXPECT_TRUE(EqualRect(&update, &expected));
  EXPECT_EQ(WindowFromPoint(POINT{20, 20}), parent);
}

TEST_F(PaintTest, PresentCoversOnlyWhatChanged) {
  HWND top = Top(RECT{50, 50, 250, 150});
  COLORREF color = RGB(0, 0, 255);
  Handlers()[top] = [&](HWND hwnd, UINT message, WPARAM, LPARAM) { return FillOnPaint(hwnd, message, color); };
  platform::PumpPending();
  // Held by reference, so later presents show up here without asking for the window again.
  const auto& native = Native(top);
  ASSERT_FALSE(native.presents.empty());
  EXPECT_EQ(native.presented[0], 0x000000FFu);  // BGRX: blue in the low byte

  color = RGB(255, 0, 0);
  RECT part{20, 30, 40, 35};
  InvalidateRect(top, &part, FALSE);
  std::size_t before = native.presents.size();
  platform::PumpPending();
  ASSERT_EQ(native.presents.size(), before + 1);
  // The present may use several rectangles or smaller ones, but none may reach outside the invalid
  // part.
  for (const RECT& rect : native.presents.back()) {
    EXPECT_GE(rect.left, part.left);
    EXPECT_GE(rect.top, part.top);
    EXPECT_LE(rect.right, part.right);
    EXPECT_LE(rect.bottom, part.bottom);
  }
  // 200 is the window's width, so (25,32) is element 32 * 200 + 25 = 6425.
  auto pixel = [&](int x, int y) { return native.presented[static_cast<std::size_t>(y) * 200 + x]; };
  // A COLORREF keeps red in its low byte, while the presented pixel has blue there, so RGB(255, 0,
  // 0) reads as 0x00FF0000.
  EXPECT_EQ(pixel(25, 32), 0x00FF0000u);
  // x 19 is just left of the repainted part and y 35 is its excluded bottom edge, so both pixels
  // keep the first colour.
  EXPECT_EQ(pixel(19, 32), 0x000000FFu);
  EXPECT_EQ(pixel(25, 35), 0x000000FFu);

  // Drawing through GetDC outside WM_PAINT invalidates nothing, yet the next pump must present
  // exactly the area drawn.
  HDC dc = GetDC(top);
  RECT dot{100, 60, 103, 62};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &dot, green);
  DeleteObject(reinterpret_cast<HGDIOBJ>(green));
  ReleaseDC(top, dc);
  platform::PumpPending();
  ASSERT_EQ(native.presents.size(), before + 2);
  ASSERT_EQ(native.presents.back().size(), 1u);
  EXPECT_TRUE(EqualRect(&native.presents.back()[0], &dot));
}

TEST_F(PaintTest, PresentShrinksToThePixelsThatDiffer) {
  HWND top = Top(RECT{0, 0, 120, 80});
  COLORREF color = RGB(0, 0, 255);
  Handlers()[top] = [&](HWND hwnd, UINT message, WPARAM, LPARAM) { return FillOnPaint(hwnd, message, color); };
  platform::PumpPending();
  const auto& native = Native(top);
  std::size_t before = native.presents.size();

  // The whole window is repainted in the same colour, so comparison with the last presented image
  // finds nothing to send.
  InvalidateRect(top, nullptr, FALSE);
  platform::PumpPending();
  EXPECT_EQ(native.presents.size(), before) << "identical pixels were presented";

  Handlers()[top] = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    FillOnPaint(hwnd, message, color);
    // FillOnPaint has already ended its paint, so the extra pixel needs a DC of its own. Only the
    // finished result is compared, which leaves one differing pixel.
    HDC dc = GetDC(hwnd);
    SetPixel(dc, 70, 45, RGB(255, 255, 0));
    ReleaseDC(hwnd, dc);
    return 0;
  };
  InvalidateRect(top, nullptr, FALSE);
  platform::PumpPending();
  ASSERT_EQ(native.presents.size(), before + 1);
  ASSERT_EQ(native.presents.back().size(), 1u);
  RECT pixel{70, 45, 71, 46};
  EXPECT_TRUE(EqualRect(&native.presents.back()[0], &pixel));

  // An expose means the screen may have lost its content. Comparing with the last image would find
  // no difference, so the full window has to be sent regardless.
  platform::NativeEvent exposed;
  exposed.kind = platform::NativeEvent::Kind::Exposed;
  exposed.window = top->native;
  Backend().Inject(exposed);
  platform::PumpPending();
  ASSERT_EQ(native.presents.size(), before + 2);
  RECT all{0, 0, 120, 80};
  ASSERT_EQ(native.presents.back().size(), 1u);
  EXPECT_TRUE(EqualRect(&native.presents.back()[0], &all)) << "an expose must present the whole window";
}

TEST_F(PaintTest, ChildDcIsClippedToTheChildAndTheWindowRegion) {
  HWND top = Top(RECT{0, 0, 100, 100});
  HWND child = Child(top, RECT{10, 10, 60, 60});
  platform::PumpPending();
  // Set after the first paint and without a redraw, so only the fill below is tested against the
  // region.
  SetWindowRgn(top, CreateRectRgn(0, 0, 100, 40), FALSE);
  HDC dc = GetDC(child);
  // In the child's coordinates this overshoots on every side. Clipping leaves the top window's x
  // 10 to 59 and y 10 to 39.
  RECT everything{-50, -50, 200, 200};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &everything, white);
  DeleteObject(reinterpret_cast<HGDIOBJ>(white));
  ReleaseDC(child, dc);
  platform::PumpPending();
  const auto& native = Native(top);
  // The mask drops the unused top byte, so only the colour is compared.
  auto pixel = [&](int x, int y) { return native.presented[static_cast<std::size_t>(y) * 100 + x] & 0xFFFFFF; };
  EXPECT_EQ(pixel(10, 10), 0xFFFFFFu);
  // The last pixel that is inside both the child and the region.
  EXPECT_EQ(pixel(59, 39), 0xFFFFFFu);
  EXPECT_EQ(pixel(9, 10), 0u);   // left of the child
  EXPECT_EQ(pixel(60, 20), 0u);  // right of the child
  EXPECT_EQ(pixel(20, 40), 0u);  // cut away by the window region
}

}  // namespace
}  // namespace wintest
