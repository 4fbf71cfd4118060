/*
 * Exercises how a CWnd object is bound to a window and released from it: creation, subclassing,
 * destruction, failed creation and temporary wrappers. RecordingWindow writes its hooks and a few
 * messages to a log that the test owns, so a test can compare the exact order of events.
 * NestingWindow runs a message loop inside a handler to check how long a temporary lives. Windows
 * made with the raw ::CreateWindowEx start without a C++ object, which is what the subclassing and
 * temporary tests rely on.
 */
#include <string>

#include "window_fixture.h"

namespace mfc_test {
namespace {

class RecordingWindow : public CWnd {
 public:
  // The log is borrowed, not owned, so each test declares it before the window and it outlives the
  // window.
  explicit RecordingWindow(std::vector<std::string>* log) : m_log(log) {}
  ~RecordingWindow() override = default;

  // Entries are written before the base class handles the message, so WM_NCDESTROY is logged ahead
  // of the PostNcDestroy entry that the base handling leads to.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCCREATE) m_log->push_back("WM_NCCREATE");
    if (message == WM_CREATE) m_log->push_back("WM_CREATE");
    if (message == WM_NCDESTROY) m_log->push_back("WM_NCDESTROY");
    return CWnd::WindowProc(message, wParam, lParam);
  }

 protected:
  void PreSubclassWindow() override {
    // Bound means both that m_hWnd is set and that the permanent map leads back to this very
    // object; if either fails, the entry reads "unbound" and the comparison in the test breaks.
    m_log->push_back(m_hWnd && FromHandlePermanent(m_hWnd) == this ? "PreSubclassWindow bound" : "unbound");
  }
  void PostNcDestroy() override {
    m_log->push_back(m_hWnd == nullptr ? "PostNcDestroy unbound" : "PostNcDestroy bound");
  }

 private:
  std::vector<std::string>* m_log;
};

using LifecycleTest = WindowTest;

TEST_F(LifecycleTest, PreSubclassWindowRunsBeforeTheFirstMessage) {
  std::vector<std::string> log;
  RecordingWindow window(&log);
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Creation may log more than three entries. This check guards the iterator range below, which
  // compares the first three only.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ((std::vector<std::string>{"PreSubclassWindow bound", "WM_NCCREATE", "WM_CREATE"}),
            std::vector<std::string>(log.begin(), log.begin() + 3));
}

TEST_F(LifecycleTest, SubclassWindowRunsPreSubclassWindowOnceBound) {
  HWND plain = ::CreateWindowEx(0, kProbeClass, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  std::vector<std::string> log;
  RecordingWindow window(&log);
  ASSERT_TRUE(window.SubclassWindow(plain));
  // The window got its creation messages before the object was attached, so the hook is the sole
  // entry.
  EXPECT_EQ((std::vector<std::string>{"PreSubclassWindow bound"}), log);
  // A window already bound to an object cannot be taken by a second one.
  RecordingWindow second(&log);
  EXPECT_FALSE(second.SubclassWindow(plain));
  EXPECT_EQ(&window, CWnd::FromHandlePermanent(plain));
}

TEST_F(LifecycleTest, DestroyWindowUnbindsBeforePostNcDestroy) {
  std::vector<std::string> log;
  RecordingWindow window(&log);
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Kept in a local because m_hWnd is null once the window is gone.
  HWND hwnd = window.m_hWnd;
  // Drops the creation entries so that only the destruction order is compared.
  log.clear();
  EXPECT_TRUE(window.DestroyWindow());
  EXPECT_EQ((std::vector<std::string>{"WM_NCDESTROY", "PostNcDestroy unbound"}), log);
  EXPECT_EQ(nullptr, window.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(LifecycleTest, TheVirtualDestructorDestroysTheWindowAndItsChildren) {
  std::vector<std::string> log;
  // Held through a CWnd pointer so that the delete below depends on the virtual destructor.
  CWnd* parent = new RecordingWindow(&log);
  ASSERT_TRUE(parent->CreateEx(0, kProbeClass, "parent", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(kProbeClass, "child", WS_VISIBLE, CRect(0, 0, 10, 10), parent, 3));
  HWND parentHandle = parent->m_hWnd;
  HWND childHandle = child.m_hWnd;
  delete parent;
  EXPECT_FALSE(::IsWindow(parentHandle));
  EXPECT_FALSE(::IsWindow(childHandle));
  // The child object is still alive on the stack. Its window went down with the parent's, so it
  // must no longer hold the dead handle.
  EXPECT_EQ(nullptr, child.m_hWnd);
}

TEST_F(LifecycleTest, CreateFailsCleanlyForAnUnknownClass) {
  CWnd window;
  EXPECT_FALSE(window.CreateEx(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(nullptr, window.m_hWnd);
  // The creation hook is not left armed for whoever creates the next window.
  HWND plain = ::CreateWindowEx(0, kProbeClass, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
  ::DestroyWindow(plain);
}

TEST_F(LifecycleTest, TemporaryObjectsNeverOwnTheirWindow) {
  HWND plain = ::CreateWindowEx(0, kProbeClass, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CWnd* temporary = CWnd::FromHandle(plain);
  ASSERT_NE(nullptr, temporary);
  // A second lookup returns the same wrapper, which is why the count further down is 1 and not 2.
  EXPECT_EQ(temporary, CWnd::FromHandle(plain));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
  CString text;
  temporary->GetWindowText(text);
  EXPECT_STREQ("plain", text);
  EXPECT_EQ(1, mfc::TemporaryCount());
  // Frees the wrapper only: the count drops to 0 while the window itself lives on and has to be
  // destroyed by the test.
  mfc::DeleteTemporaries(-1);
  EXPECT_EQ(0, mfc::TemporaryCount());
  EXPECT_TRUE(::IsWindow(plain));
  ::DestroyWindow(plain);
}

// A handler that holds a temporary across a nested modal loop still finds it alive afterwards.
class NestingWindow : public CWnd {
 public:
  // Set by the test to a window with no C++ object, so that FromHandle has to make a temporary for
  // it.
  HWND other = nullptr;
  HWND seenAfter = nullptr;

 protected:
  LRESULT OnNest(WPARAM, LPARAM) {
    CWnd* held = FromHandle(other);
    ::PostMessage(nullptr, WM_NULL, 0, 0);
    MSG msg;
    // A nested loop that goes idle: it may free only what its own dispatches made.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
    // Passing the current depth spares temporaries made by the handler that is still running, such
    // as held. If held were freed here, the next line would read a deleted object.
    mfc::DeleteTemporaries(mfc::HandlerDepth());
    seenAfter = held->m_hWnd;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NestingWindow, CWnd)
  ON_MESSAGE(WM_APP, OnNest)
END_MESSAGE_MAP()

TEST_F(LifecycleTest, TemporariesOutliveANestedLoopOfTheHandlerThatHoldsThem) {
  HWND plain = ::CreateWindowEx(0, kProbeClass, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  NestingWindow window;
  window.other = plain;
  ASSERT_TRUE(window.CreateEx(0, kProbeClass, "nesting", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  window.SendMessage(WM_APP);
  EXPECT_EQ(plain, window.seenAfter);
  // The handler has returned by now, so cleaning up at depth 0 takes the wrapper it had held.
  mfc::DeleteTemporaries(0);
  EXPECT_EQ(0, mfc::TemporaryCount());
  ::DestroyWindow(plain);
}

}  // namespace
}  // namespace mfc_test
