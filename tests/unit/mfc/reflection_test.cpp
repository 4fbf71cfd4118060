/*
 * Settles who handles the messages that a child control sends to its parent. With WM_DRAWITEM, a
 * handler in the parent's map wins and the control's DrawItem runs only if there is none. With
 * WM_COMMAND and WM_NOTIFY the order is reversed: a control with a reflection entry takes the
 * message, and the parent's map sees what the control leaves. Counters in the small window classes
 * show which side ran. Tests that count draws reset them after creation, because a visible button
 * may already have painted.
 */
#include "window_fixture.h"

namespace mfc_test {
namespace {

constexpr UINT kButtonId = 5;

class DrawnButton : public CButton {
 public:
  int draws = 0;
  DRAWITEMSTRUCT last{};
  int clicks = 0;

  void DrawItem(LPDRAWITEMSTRUCT item) override {
    ++draws;
    // Copied by value because the structure belongs to the sender and may be gone when the test
    // looks at it.
    last = *item;
  }

 protected:
  void OnClicked() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};

// This entry makes the button consume its own click; without it, the command would go on to the
// parent's map.
BEGIN_MESSAGE_MAP(DrawnButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class Parent : public CWnd {
 public:
  int commands = 0;

 protected:
  void OnButton() { ++commands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
  ON_COMMAND(kButtonId, OnButton)
END_MESSAGE_MAP()

// A parent that draws its controls itself: its own handler comes before reflection.
class DrawingParent : public CWnd {
 public:
  int draws = 0;

 protected:
  void OnDrawItem(int, LPDRAWITEMSTRUCT) { ++draws; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawingParent, CWnd)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class ReflectionTest : public WindowTest {
 protected:
  template <typename ParentWindow>
  void CreatePair(ParentWindow& parent, DrawnButton& button) {
    ASSERT_TRUE(parent.CreateEx(0, kProbeClass, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 30), &parent, kButtonId));
  }
  // Builds by hand the request that an owner-drawn button would send, so a test can deliver it
  // without waiting for a paint.
  DRAWITEMSTRUCT ItemFor(const DrawnButton& button) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kButtonId;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = button.m_hWnd;
    // In the button's own coordinates: CreatePair places it at (10, 10) to (50, 30), so it is 40
    // wide and 20 high.
    item.rcItem = RECT{0, 0, 40, 20};
    return item;
  }
};

TEST_F(ReflectionTest, DrawItemSentToTheParentReachesTheButton) {
  Parent parent;
  DrawnButton button;
  CreatePair(parent, button);
  Arrivals().clear();
  button.draws = 0;
  DRAWITEMSTRUCT item = ItemFor(button);
  parent.SendMessage(WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(1, button.draws);
  EXPECT_EQ(button.m_hWnd, button.last.hwndItem);
  // Once reflected, the message counts as handled and does not go on to the parent's original
  // procedure.
  EXPECT_FALSE(Arrived(parent.m_hWnd, WM_DRAWITEM));
}

TEST_F(ReflectionTest, PaintingAnOwnerDrawnButtonCallsItsDrawItem) {
  Parent parent;
  DrawnButton button;
  CreatePair(parent, button);
  button.draws = 0;
  // Only marks the button for repainting; the drawing happens when the queue is pumped.
  button.Invalidate();
  platform::PumpPending();
  // The number of paints is not fixed, so at least one is all that can be asked.
  EXPECT_GE(button.draws, 1);
  EXPECT_EQ(static_cast<UINT>(ODT_BUTTON), button.last.CtlType);
  EXPECT_EQ(CRect(0, 0, 40, 20), CRect(button.last.rcItem));
}

TEST_F(ReflectionTest, AParentsOwnDrawItemHandlerComesFirst) {
  DrawingParent parent;
  DrawnButton button;
  CreatePair(parent, button);
  parent.draws = button.draws = 0;
  DRAWITEMSTRUCT item = ItemFor(button);
  parent.SendMessage(WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(1, parent.draws);
  // The parent's handler takes the message for itself, so the button is not asked to draw as well.
  EXPECT_EQ(0, button.draws);
}

TEST_F(ReflectionTest, ACommandReflectedToTheControlDoesNotReachTheParentMap) {
  Parent parent;
  DrawnButton button;
  CreatePair(parent, button);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(1, button.clicks);
  EXPECT_EQ(0, parent.commands);

  // A plain button (no reflection entry) leaves the command to the parent's map.
  CButton plain;
  // Uses the same id as the first button, so only the handle in lParam tells the two apart and the
  // id alone cannot decide the route.
  ASSERT_TRUE(plain.Create("OK", WS_VISIBLE, CRect(60, 10, 90, 30), &parent, kButtonId));
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(plain.m_hWnd));
  EXPECT_EQ(1, parent.commands);
}

TEST_F(ReflectionTest, AClickOnTheButtonArrivesAsAReflectedNotification) {
  Parent parent;
  DrawnButton button;
  CreatePair(parent, button);
  // Lets the messages left over from creation run first, so the window is settled before the
  // click.
  platform::PumpPending();
  CRect rect;
  button.GetWindowRect(&rect);
  // GetWindowRect gives screen coordinates. The parent sits at the origin, so the centre of the
  // button is (30, 20).
  backend_->Click(rect.CenterPoint());
  platform::PumpPending();
  EXPECT_EQ(1, button.clicks);
  EXPECT_EQ(0, parent.commands);
}

// Turns itself owner-drawn while being bound, before the button procedure sees its first message.
class SelfDrawnButton : public CButton {
 public:
  int draws = 0;
  void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }

 protected:
  void PreSubclassWindow() override {
    // Keeps the low byte, where the button style bits live. The test passes none, so adding
    // BS_OWNERDRAW gives exactly that style.
    UINT style = static_cast<UINT>(GetStyle() & 0xFF);
    // Can be sent this early because the object is already bound to its window when this hook
    // runs.
    SendMessage(BM_SETSTYLE, style | BS_OWNERDRAW, TRUE);
    CButton::PreSubclassWindow();
    // Removes the tab stop and adds nothing. The test creates the button with WS_TABSTOP, so its
    // absence afterwards proves that the change outlasts creation.
    ModifyStyle(WS_TABSTOP, 0);
  }
};

TEST_F(ReflectionTest, AButtonMadeOwnerDrawnInPreSubclassWindowDrawsThroughDrawItem) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, kProbeClass, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
  SelfDrawnButton button;
  ASSERT_TRUE(button.Create("", WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 50, 30), &parent, kButtonId));
  EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), button.GetButtonStyle());
  EXPECT_EQ(0u, button.GetStyle() & WS_TABSTOP);
  platform::PumpPending();
  EXPECT_GE(button.draws, 1);
}

constexpr UINT kNoteCode = 123;

class NotifiedParent : public CWnd {
 public:
  int notes = 0;

 protected:
  // Whatever is stored in *result becomes the return value of SendMessage. The parent answers 5
  // and the control 9, so the value alone names the handler.
  void OnNote(NMHDR*, LRESULT* result) {
    ++notes;
    *result = 5;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifiedParent, CWnd)
  ON_NOTIFY(kNoteCode, kButtonId, OnNote)
END_MESSAGE_MAP()

class SelfNotingControl : public CWnd {
 public:
  int notes = 0;

 protected:
  void OnNote(NMHDR*, LRESULT* result) {
    ++notes;
    *result = 9;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfNotingControl, CWnd)
  ON_NOTIFY_REFLECT(kNoteCode, OnNote)
END_MESSAGE_MAP()

TEST_F(ReflectionTest, NotificationsGoToTheSendingControlFirstThenToTheParentsMap) {
  NotifiedParent parent;
  ASSERT_TRUE(parent.CreateEx(0, kProbeClass, "parent", WS_POPUP, 0, 0, 100, 60, nullptr, nullptr));
  CWnd plain;
  SelfNotingControl reflecting;
  // Both controls share one id, so the sender is recognised by the handle in the NMHDR.
  ASSERT_TRUE(plain.Create(kProbeClass, "", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, kButtonId));
  ASSERT_TRUE(reflecting.Create(kProbeClass, "", WS_VISIBLE, CRect(10, 0, 20, 10), &parent, kButtonId));

  NMHDR fromPlain{plain.m_hWnd, kButtonId, kNoteCode};
  EXPECT_EQ(5, parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&fromPlain)));
  NMHDR fromReflecting{reflecting.m_hWnd, kButtonId, kNoteCode};
  EXPECT_EQ(9, parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&fromReflecting)));
  // Same sender and id but another code: no entry matches, the answer is 0, and both counters stay
  // at 1.
  NMHDR otherCode{plain.m_hWnd, kButtonId, kNoteCode + 1};
  EXPECT_EQ(0, parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&otherCode)));
  EXPECT_EQ(1, parent.notes);
  EXPECT_EQ(1, reflecting.notes);
}

}  // namespace
}  // namespace mfc_test
