// DestroyWindow: owned popups first, WM_DESTROY parent first, WM_NCDESTROY children first, and
// focus and activation leave the dying windows.
#include "platform/win/testing.h"
#include "win_test_support.h"

namespace wintest {
namespace {

// Builds small trees of windows, destroys them by a direct call, from inside a handler or by a
// desktop close request, and checks the logged messages and what is left alive. Tests that look at
// message order clear the log after building the tree, so that creation does not count. Direct
// calls to DestroyWindow finish their work before they return, so the checks follow without a
// pump; clicks and close requests need PumpPending first.
class DestroyTest : public WinTest {};

TEST_F(DestroyTest, MessageOrder) {
  HWND parent = Top(RECT{0, 0, 100, 100});
  HWND child = Child(parent, RECT{0, 0, 50, 50});
  HWND grandchild = Child(child, RECT{0, 0, 10, 10});
  HWND sibling = Child(parent, RECT{50, 0, 100, 50});
  // The last argument makes parent the owner of the popup. It is no child of parent, yet it must
  // die with it.
  HWND popup = Top(RECT{10, 10, 20, 20}, WS_POPUP | WS_VISIBLE, 0, kPlainClass, parent);
  ASSERT_EQ(GetWindow(popup, GW_OWNER), parent);
  Log().clear();

  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Recorded& entry : Messages({WM_DESTROY, WM_NCDESTROY})) order.emplace_back(entry.hwnd, entry.message);
  // The popup is gone completely before parent hears anything. WM_DESTROY then walks down the
  // tree, parent, child, grandchild, sibling, and WM_NCDESTROY comes back up, so a window gets its
  // last message after all its descendants have had theirs.
  std::vector<std::pair<HWND, UINT>> expected = {
      {popup, WM_DESTROY},      {popup, WM_NCDESTROY},  {parent, WM_DESTROY},       {child, WM_DESTROY},
      {grandchild, WM_DESTROY}, {sibling, WM_DESTROY},  {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY},
      {sibling, WM_NCDESTROY},  {parent, WM_NCDESTROY},
  };
  EXPECT_EQ(order, expected);
  for (HWND gone : {parent, child, grandchild, sibling, popup}) EXPECT_FALSE(IsWindow(gone));
  // A handle that is already dead is refused with FALSE, and no second round of messages is
  // expected.
  EXPECT_FALSE(DestroyWindow(parent));
  EXPECT_TRUE(Backend().NativeWindows().empty());
}

TEST_F(DestroyTest, FocusAndActivationLeaveTheDyingWindow) {
  HWND owner = Top(RECT{0, 0, 100, 100});
  HWND dialog = Top(RECT{20, 20, 80, 80}, WS_POPUP | WS_VISIBLE, 0, kPlainClass, owner);
  HWND control = Child(dialog, RECT{0, 0, 10, 10});
  // Focus on a control activates the top-level window that holds it, here dialog.
  SetFocus(control);
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(GetFocus(), control);
  Log().clear();
  DestroyWindow(dialog);
  // Activation goes back to the owner, and the focus with it; the control is the first to be told
  // that it lost the focus.
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), owner);
  std::vector<Recorded> kill = Messages({WM_KILLFOCUS});
  ASSERT_FALSE(kill.empty());
  EXPECT_EQ(kill[0].hwnd, control);
}

TEST_F(DestroyTest, AWindowMayDestroyItselfWhileHandlingAMessage) {
  HWND top = Top(RECT{0, 0, 100, 100});
  HWND button = Child(top, RECT{0, 0, 50, 50});
  Handlers()[button] = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_LBUTTONUP) {
      DestroyWindow(hwnd);
      // The handle is dead by now, and the default procedure as well as the code that dispatched
      // the message must cope with that.
      return DefWindowProc(hwnd, message, 0, 0);
    }
    return std::nullopt;
  };
  platform::PumpPending();
  Backend().Click(POINT{10, 10});
  platform::PumpPending();
  EXPECT_FALSE(IsWindow(button));
  EXPECT_TRUE(IsWindow(top));
}

// The request passes through the default handling of WM_SYSCOMMAND and then of WM_CLOSE, so a
// window can step in at either stage before it is destroyed.
TEST_F(DestroyTest, CloseRequestFromTheDesktopBecomesSystemCommandThenClose) {
  HWND top = Top(RECT{0, 0, 100, 100});
  platform::PumpPending();
  Log().clear();
  Backend().RequestClose(top->native);
  platform::PumpPending();
  std::vector<Recorded> order = Messages({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY});
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].wParam, SC_CLOSE);
  EXPECT_EQ(order[1].message, static_cast<UINT>(WM_CLOSE));
  EXPECT_EQ(order[2].message, static_cast<UINT>(WM_DESTROY));
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(DestroyTest, NothingOfTheWindowsOutlivesThem) {
  // The counts are taken before the windows exist and compared for equality at the end, so a
  // leaked object and one freed twice in the count both show.
  int regions = platform::LiveGdiObjects(OBJ_REGION);
  int dcs = platform::LiveGdiObjects(OBJ_DC) + platform::LiveGdiObjects(OBJ_MEMDC);
  HWND top = Top(RECT{0, 0, 100, 100});
  HWND child = Child(top, RECT{10, 10, 50, 50});
  // SetWindowRgn takes over the region, so the test must not delete it; destroying the window has
  // to.
  SetWindowRgn(top, CreateRectRgn(0, 0, 80, 80), TRUE);
  SetWindowRgn(child, CreateRectRgn(0, 0, 20, 20), TRUE);
  platform::PumpPending();
  RECT part{0, 0, 5, 5};
  InvalidateRect(child, &part, TRUE);
  HDC forgotten = GetDC(child);  // never released by its user
  ASSERT_NE(forgotten, nullptr);
  // The timer is still running when the window is destroyed; 100 ms covers five of its 20 ms
  // periods.
  SetTimer(top, 1, 20, nullptr);
  platform::AdvanceTime(100);
  DestroyWindow(top);
  EXPECT_EQ(platform::LiveGdiObjects(OBJ_REGION), regions);
  EXPECT_EQ(platform::LiveGdiObjects(OBJ_DC) + platform::LiveGdiObjects(OBJ_MEMDC), dcs);
}

}  // namespace
}  // namespace wintest
