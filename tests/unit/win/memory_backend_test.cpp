// The memory back end itself: a wait that could never end fails loudly instead of hanging, an idle
// handler can drive a modal loop, and message boxes are scripted and logged.
#include "win_test_support.h"

namespace wintest {
namespace {

class MemoryBackendTest : public WinTest {};

TEST_F(MemoryBackendTest, AnIdleHandlerDrivesALoopThatWouldOtherwiseWait) {
  HWND top = Top(RECT{0, 0, 100, 100});
  platform::PumpPending();
  int idleCalls = 0;
  Backend().SetIdleHandler([&] {
    ++idleCalls;
    Backend().Click(POINT{10, 20});
    return true;
  });
  MSG msg;
  do {
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    DispatchMessage(&msg);
  } while (msg.message != WM_LBUTTONUP);
  EXPECT_EQ(idleCalls, 1);
  EXPECT_EQ(msg.hwnd, top);
  Backend().SetIdleHandler(nullptr);
}

TEST_F(MemoryBackendTest, AWaitThatCouldNeverEndFailsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Backend().SetIdleHandler([] { return false; });
        WaitMessage();
      },
      "wait forever");
}

TEST_F(MemoryBackendTest, TimedWaitsCostNoRealTime) {
  HWND top = Top(RECT{0, 0, 100, 100});
  SetTimer(top, 1, 60000, nullptr);
  DWORD before = GetTickCount();
  MSG msg;
  do {
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    DispatchMessage(&msg);
  } while (msg.message != WM_TIMER);
  EXPECT_EQ(GetTickCount() - before, 60000u);
}

TEST_F(MemoryBackendTest, MessageBoxesAreAnsweredFromTheScriptAndLogged) {
  Backend().ScriptMessageBoxAnswers({IDCANCEL});
  EXPECT_EQ(Backend().MessageBox(0, "first", "Hata", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(Backend().MessageBox(0, "second", "Hata", MB_OK), IDOK);
  ASSERT_EQ(Backend().MessageBoxes().size(), 2u);
  EXPECT_EQ(Backend().MessageBoxes()[1].textUtf8, "second");
  EXPECT_EQ(Backend().MessageBoxes()[0].type, static_cast<UINT>(MB_OKCANCEL));
}

}  // namespace
}  // namespace wintest
