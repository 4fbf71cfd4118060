/*
 * Follows messages through the message maps. A message is looked up in the most derived map, then
 * in the base maps, and if nobody takes it, it goes to the window procedure that was there before
 * the object was attached. For the probe class that procedure leaves a trace in Arrivals(), so a
 * test can tell a handled message from one that fell through. The list is shared, and tests clear
 * it after creating a window because creation sends messages too. Further tests cover decoded
 * handler arguments and scroll messages that are reflected to the control.
 */
#include <string>

#include "window_fixture.h"

namespace mfc_test {
namespace {

constexpr UINT kBaseOnly = WM_APP + 1;
constexpr UINT kDefaulted = WM_APP + 3;

class BaseWindow : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  void OnTimer(UINT_PTR id) { log.push_back("base timer " + std::to_string(id)); }
  LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
    log.push_back("base only " + std::to_string(wParam));
    // An unusual value, so the sender can see that the handler's own result came back.
    return 7;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
  ON_WM_TIMER()
  ON_MESSAGE(kBaseOnly, OnBaseOnly)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
 public:
  CPoint lastMouse;
  UINT lastFlags = 0;
  // Starts as a non-null marker that is never dereferenced, so a null found here must have been
  // stored by the handler.
  CWnd* lostCaptureTo = reinterpret_cast<CWnd*>(1);
  int movedX = 0;

 protected:
  // Replaces the base handler because the derived map is searched first; the base version is not
  // called from here.
  void OnTimer(UINT_PTR id) { log.push_back("derived timer " + std::to_string(id)); }
  // Adds 1 to the default result, so the value returned to the sender shows that the handler ran
  // as well as the procedure behind it.
  LRESULT OnDefaulted(WPARAM, LPARAM) { return Default() + 1; }
  void OnMouseMove(UINT flags, CPoint point) {
    lastFlags = flags;
    lastMouse = point;
  }
  void OnCaptureChanged(CWnd* window) { lostCaptureTo = window; }
  // The structure belongs to the sender, so writing x here changes where the window ends up. The
  // requested value is saved first.
  void OnWindowPosChanging(WINDOWPOS* pos) {
    movedX = pos->x;
    pos->x = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
  ON_WM_TIMER()
  ON_MESSAGE(kDefaulted, OnDefaulted)
  ON_WM_MOUSEMOVE()
  ON_WM_CAPTURECHANGED()
  ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

using MessageMapTest = WindowTest;

TEST_F(MessageMapTest, DerivedHandlerWinsAndTheRestFallsThroughToBaseThenDefault) {
  DerivedWindow window;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "probe", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  Arrivals().clear();

  window.SendMessage(WM_TIMER, 3);
  EXPECT_EQ(7, window.SendMessage(kBaseOnly, 5));
  EXPECT_EQ(kProbeAnswer, window.SendMessage(kAnswered));

  EXPECT_EQ((std::vector<std::string>{"derived timer 3", "base only 5"}), window.log);
  // A handled message stops at its handler; only kAnswered, which has no map entry, gets through
  // to the probe.
  EXPECT_FALSE(Arrived(window.m_hWnd, WM_TIMER));
  EXPECT_FALSE(Arrived(window.m_hWnd, kBaseOnly));
  EXPECT_TRUE(Arrived(window.m_hWnd, kAnswered));
}

TEST_F(MessageMapTest, BaseHandlerRunsWhenTheDerivedClassHasNone) {
  BaseWindow window;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "probe", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  window.SendMessage(WM_TIMER, 9);
  EXPECT_EQ((std::vector<std::string>{"base timer 9"}), window.log);
}

TEST_F(MessageMapTest, DefaultPassesTheCurrentMessageToTheSubclassedProcedure) {
  DerivedWindow window;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "probe", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  Arrivals().clear();
  // The probe answers kAnswered only; kDefaulted reaches it through Default() with its arguments.
  EXPECT_EQ(1, window.SendMessage(kDefaulted, 11, 12));
  // Exactly one arrival also shows that Default() forwards the message once, and it guards the
  // indexing below.
  ASSERT_EQ(1u, Arrivals().size());
  EXPECT_EQ(kDefaulted, Arrivals()[0].message);
  EXPECT_EQ(11u, Arrivals()[0].wParam);
  EXPECT_EQ(12, Arrivals()[0].lParam);
}

TEST_F(MessageMapTest, SubclassingAnExistingWindowRoutesItsMessagesAndKeepsItsProcedure) {
  HWND hwnd = ::CreateWindowEx(0, kProbeClass, "plain", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, hwnd);
  {
    DerivedWindow window;
    ASSERT_TRUE(window.SubclassWindow(hwnd));
    EXPECT_EQ(&window, CWnd::FromHandlePermanent(hwnd));
    ::SendMessage(hwnd, WM_TIMER, 4, 0);
    EXPECT_EQ((std::vector<std::string>{"derived timer 4"}), window.log);
    Arrivals().clear();
    EXPECT_EQ(1, ::SendMessage(hwnd, kDefaulted, 0, 0));
    EXPECT_TRUE(Arrived(hwnd, kDefaulted));
    // Detach before the scope ends, since destroying a CWnd that is still bound destroys its
    // window, and the checks below need that window alive.
    EXPECT_EQ(hwnd, window.UnsubclassWindow());
  }
  ASSERT_TRUE(::IsWindow(hwnd));
  Arrivals().clear();
  ::SendMessage(hwnd, WM_TIMER, 4, 0);
  // The timer message now lands in the probe, so the original procedure is back in place.
  EXPECT_TRUE(Arrived(hwnd, WM_TIMER));
  ::DestroyWindow(hwnd);
}

TEST_F(MessageMapTest, TypedHandlersReceiveDecodedArguments) {
  DerivedWindow window;
  DerivedWindow other;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "probe", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  ASSERT_TRUE(other.CreateEx(0, kProbeClass, "other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));

  // The x coordinate travels as an unsigned 16-bit word, so -3 arrives intact only if the decoding
  // extends the sign.
  window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-3), 17));
  EXPECT_EQ(CPoint(-3, 17), window.lastMouse);
  EXPECT_EQ(MK_LBUTTON, window.lastFlags);

  window.SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(other.m_hWnd));
  // The handle is turned back into the very object bound to it, not a temporary wrapper.
  EXPECT_EQ(&other, window.lostCaptureTo);
  window.SendMessage(WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(nullptr, window.lostCaptureTo);

  WINDOWPOS pos{window.m_hWnd, nullptr, 25, 30, 50, 50, SWP_NOSIZE};
  window.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  EXPECT_EQ(25, window.movedX);
  // The handler's change is visible in the sender's structure, so it was given the original and
  // not a copy.
  EXPECT_EQ(0, pos.x);
}

TEST_F(MessageMapTest, AMoveThroughTheWindowSystemGoesThroughTheHandler) {
  DerivedWindow window;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "probe", WS_POPUP, 10, 10, 50, 50, nullptr, nullptr));
  window.SetWindowPos(nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CRect rect;
  window.GetWindowRect(&rect);
  EXPECT_EQ(40, window.movedX);
  // The request was x = 40, which the handler recorded and replaced with 0. The window is 50 by
  // 50, so it spans 0 to 50 across and 60 to 110 down.
  EXPECT_EQ(CRect(0, 60, 50, 110), rect);
}

class ScrollTarget : public CWnd {
 public:
  // 99 is a value the test never sends, so it stands for "handler not called".
  UINT code = 99;
  UINT pos = 99;
  CWnd* control = nullptr;

 protected:
  void OnHScroll(UINT c, UINT p, CWnd* from) {
    code = c;
    pos = p;
    control = from;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScrollTarget, CWnd)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

// The control reflects what its parent leaves unhandled.
class ReflectingSlider : public CSliderCtrl {
 public:
  UINT reflectedCode = 99;

 protected:
  void VScroll(UINT code, UINT) { reflectedCode = code; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingSlider, CSliderCtrl)
  ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, ScrollHandlersGetTheSendingControlAndUnhandledOnesAreReflected) {
  ScrollTarget parent;
  ASSERT_TRUE(parent.CreateEx(0, kProbeClass, "parent", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  ReflectingSlider slider;
  // The window behind the slider is a plain probe window; the test needs its identity as the
  // sender, not trackbar behaviour.
  ASSERT_TRUE(slider.SubclassWindow(
      ::CreateWindowEx(0, kProbeClass, "", WS_CHILD, 0, 0, 40, 10, parent.m_hWnd, nullptr, nullptr, nullptr)));
  // The low word carries the scroll code, the high word the position, and lParam the handle of the
  // control, which the handler receives as a CWnd.
  parent.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 30), reinterpret_cast<LPARAM>(slider.m_hWnd));
  EXPECT_EQ(TB_THUMBTRACK, parent.code);
  EXPECT_EQ(30u, parent.pos);
  EXPECT_EQ(&slider, parent.control);
  EXPECT_EQ(99u, slider.reflectedCode);

  // ScrollTarget has no entry for vertical scrolling, so the message is handed back to the slider
  // named in lParam.
  parent.SendMessage(WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider.m_hWnd));
  EXPECT_EQ(TB_ENDTRACK, slider.reflectedCode);
}

}  // namespace
}  // namespace mfc_test
