/*
 * Tests the menu and control wrappers. The menu tests load a popup from a resource or build one in
 * code, and check that a chosen item reaches the owner's message map as a command. The control
 * tests put a fake window class behind the wrappers; its procedure records messages from WM_USER
 * upwards in one static list, which the tests then read by index. ControlsTest clears that list
 * before each test, and the indexes are right only because of this.
 */
#include "resources/mfc_test_ids.h"
#include "window_fixture.h"

namespace mfc_test {
namespace {

using MenuTest = WindowTest;

TEST_F(MenuTest, LoadsAMenuResourceWithItsPopup) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_POPUP));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(nullptr, popup);
  EXPECT_EQ(2, popup->GetMenuItemCount());
  EXPECT_EQ(static_cast<UINT>(IDM_SECOND), popup->GetMenuItemID(1));
  // An index past the last item gives null, not a wrapper around nothing.
  EXPECT_EQ(nullptr, menu.GetSubMenu(5));
  // Saved because DestroyMenu clears the object's handle. The -1 below then shows that the menu
  // itself was destroyed and not just detached.
  HMENU handle = menu.GetSafeHmenu();
  EXPECT_TRUE(menu.DestroyMenu());
  EXPECT_EQ(nullptr, menu.GetSafeHmenu());
  EXPECT_EQ(-1, ::GetMenuItemCount(handle));
  EXPECT_FALSE(menu.LoadMenu(9999));
}

TEST_F(MenuTest, BuildsAPopupInCode) {
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  EXPECT_TRUE(popup.AppendMenu(MF_STRING, 77, "Item"));
  // Separators count as items, hence the total of 2 below.
  EXPECT_TRUE(popup.AppendMenu(MF_SEPARATOR));
  EXPECT_EQ(2, popup.GetMenuItemCount());
  EXPECT_EQ(77u, popup.GetMenuItemID(0));
}

class MenuOwner : public CWnd {
 public:
  std::vector<UINT> chosen;

 protected:
  void OnFirst() { chosen.push_back(IDM_FIRST); }
  void OnSecond() { chosen.push_back(IDM_SECOND); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
  ON_COMMAND(IDM_FIRST, OnFirst)
  ON_COMMAND(IDM_SECOND, OnSecond)
END_MESSAGE_MAP()

TEST_F(MenuTest, TheChosenPopupItemReachesTheOwnersMapAsACommand) {
  MenuOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, kProbeClass, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_POPUP));
  // The keys are queued first because TrackPopupMenu runs its own loop until the menu closes. The
  // first Down highlights item 0, the second moves to item 1, and Return picks it, which gives
  // IDM_SECOND.
  for (int key : {VK_DOWN, VK_DOWN, VK_RETURN}) owner.PostMessage(WM_KEYDOWN, key);
  EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 20, 20, &owner));
  // The command may still be waiting in the queue when the menu closes, so drain it before looking
  // at chosen.
  platform::PumpPending();
  EXPECT_EQ((std::vector<UINT>{IDM_SECOND}), owner.chosen);
}

// A stand-in control procedure that records the control messages the wrappers send.
std::vector<Arrival>& ControlMessages() {
  // Static because the window procedure is a free function with no object in which to keep its
  // state.
  static std::vector<Arrival> messages;
  return messages;
}

LRESULT FakeControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Ordinary window messages are passed on unrecorded, so the indexes in the tests count control
  // messages alone.
  if (message < WM_USER) return ::DefWindowProc(hwnd, message, wParam, lParam);
  ControlMessages().push_back({hwnd, message, wParam, lParam});
  // Differs from the 12 that the slider test sets, so GetPos passes only if it returns the
  // control's answer and not a remembered value.
  if (message == TBM_GETPOS) return 37;
  if (message == TBM_GETTHUMBRECT) *reinterpret_cast<RECT*>(lParam) = RECT{1, 2, 3, 4};
  if (message == TTM_ADDTOOL) {
    const TOOLINFO* tool = reinterpret_cast<const TOOLINFO*>(lParam);
    // The tool description belongs to the caller, so its fields are copied now into a second
    // entry: hwnd as hwnd, uFlags as message, uId as wParam and the right edge as lParam.
    ControlMessages().push_back({tool->hwnd, tool->uFlags, tool->uId, static_cast<LPARAM>(tool->rect.right)});
    return TRUE;
  }
  return 0;
}

class ControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WNDCLASS fake{};
    fake.lpfnWndProc = &FakeControlProc;
    fake.lpszClassName = "MfcFakeControl";
    ::RegisterClass(&fake);
    ControlMessages().clear();
    ASSERT_TRUE(parent_.CreateEx(0, kProbeClass, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  }
  // Returns a bare window with no C++ object, ready for a wrapper to take over with
  // SubclassWindow.
  HWND FakeChild() {
    return ::CreateWindowEx(0, "MfcFakeControl", "", WS_CHILD, 0, 0, 30, 10, parent_.m_hWnd, nullptr, nullptr, nullptr);
  }
  CWnd parent_;
};

TEST_F(ControlsTest, SliderMembersSendTrackbarMessages) {
  CSliderCtrl slider;
  ASSERT_TRUE(slider.SubclassWindow(FakeChild()));
  slider.SetRange(0, 100, TRUE);
  slider.SetPos(12);
  EXPECT_EQ(37, slider.GetPos());
  CRect thumb;
  slider.GetThumbRect(&thumb);
  EXPECT_EQ(CRect(1, 2, 3, 4), thumb);
  slider.SetThumbLength(20);
  // SetRange sends two messages, minimum then maximum, and the other four calls send one each.
  // That makes six and puts SetThumbLength at index 5.
  ASSERT_EQ(6u, ControlMessages().size());
  EXPECT_EQ(TBM_SETRANGEMIN, ControlMessages()[0].message);
  EXPECT_EQ(TBM_SETRANGEMAX, ControlMessages()[1].message);
  EXPECT_EQ(100, ControlMessages()[1].lParam);
  EXPECT_EQ(static_cast<WPARAM>(TRUE), ControlMessages()[1].wParam);
  EXPECT_EQ(TBM_SETPOS, ControlMessages()[2].message);
  EXPECT_EQ(12, ControlMessages()[2].lParam);
  EXPECT_EQ(TBM_SETTHUMBLENGTH, ControlMessages()[5].message);
  EXPECT_EQ(20u, ControlMessages()[5].wParam);
}

TEST_F(ControlsTest, ToolTipToolsNameTheirWindowOrTheirRectangle) {
  CWnd button;
  ASSERT_TRUE(button.Create(kProbeClass, "", WS_VISIBLE, CRect(0, 0, 25, 10), &parent_, 4));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.SubclassWindow(FakeChild()));
  CRect area(0, 0, 25, 10);
  EXPECT_TRUE(tip.AddTool(&button, "Play", &area, 1));
  EXPECT_TRUE(tip.AddTool(&button, "Whole"));
  // Two AddTool calls leave two entries each; the odd indexes hold the copied tool fields.
  ASSERT_EQ(4u, ControlMessages().size());
  // With a rectangle, the tool is an area of the button: the button is the owner window, the id is
  // the caller's 1, and no flags are set.
  EXPECT_EQ(button.m_hWnd, ControlMessages()[1].hwnd);
  EXPECT_EQ(0u, ControlMessages()[1].message);
  EXPECT_EQ(1u, ControlMessages()[1].wParam);
  EXPECT_EQ(25, ControlMessages()[1].lParam);
  // Without a rectangle, the whole button is the tool: its parent is the owner window and the
  // button's handle serves as the id, which TTF_IDISHWND announces.
  EXPECT_EQ(parent_.m_hWnd, ControlMessages()[3].hwnd);
  EXPECT_EQ(TTF_IDISHWND, ControlMessages()[3].message);
  EXPECT_EQ(reinterpret_cast<WPARAM>(button.m_hWnd), ControlMessages()[3].wParam);
}

TEST_F(ControlsTest, PredefinedControlsCreateAndAMissingClassFails) {
  CButton button;
  EXPECT_TRUE(button.Create("OK", WS_VISIBLE, CRect(0, 0, 20, 10), &parent_, 1));
  EXPECT_EQ(static_cast<UINT>(BS_PUSHBUTTON), button.GetButtonStyle());
  button.SetButtonStyle(BS_OWNERDRAW);
  EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), button.GetButtonStyle());
  CStatic label;
  EXPECT_TRUE(label.Create("Go on?", WS_VISIBLE, CRect(0, 20, 50, 30), &parent_));
  CString text;
  label.GetWindowText(text);
  EXPECT_STREQ("Go on?", text);
  // Create was given no id, so the label falls back to IDC_STATIC.
  EXPECT_EQ(IDC_STATIC, label.GetDlgCtrlID());
  CWnd missing;
  EXPECT_FALSE(missing.Create("msctls_nonexistent", "", WS_VISIBLE, CRect(0, 0, 5, 5), &parent_, 2));
  EXPECT_EQ(nullptr, missing.m_hWnd);
}

}  // namespace
}  // namespace mfc_test
