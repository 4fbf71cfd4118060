// Message boxes convert their code page 1254 text; the taskbar window is the band of the screen the
// desktop reserves, read afresh on every call; screen metrics come from the back end.
#include <gtest/gtest.h>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/win.h"

namespace {

TEST(MessageBoxTest, TextAndCaptionAreConvertedFromCodePage1254) {
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  // The answer is queued before the box is shown, as no user is there to press a button. It serves
  // one box only.
  backend.ScriptMessageBoxAnswers({IDCANCEL});
  // "Bölge oluşturulamadı" and "Hata" as the outline messages store them.
  EXPECT_EQ(MessageBox(nullptr, "B\xF6lge olu\xFEturulamad\xFD \xDD\xDE\xD0", "Hata", MB_OKCANCEL | MB_ICONERROR),
            IDCANCEL);
  ASSERT_EQ(backend.MessageBoxes().size(), 1u);
  const platform::MemoryBackend::MessageBoxRecord& box = backend.MessageBoxes()[0];
  // Bytes FD, DD, DE and D0 are letters that code page 1252 reads differently, so a conversion
  // with the wrong page fails here. FD, for example, becomes U+0131, which is C4 B1 in UTF-8.
  EXPECT_EQ(box.textUtf8, "B\xC3\xB6lge olu\xC5\x9Fturulamad\xC4\xB1 \xC4\xB0\xC5\x9E\xC4\x9E");
  EXPECT_EQ(box.captionUtf8, "Hata");
  EXPECT_EQ(box.type, MB_OKCANCEL | MB_ICONERROR);
  // With the scripted answer used up, an MB_OK box returns IDOK, and a null text is recorded as an
  // empty string.
  EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK), IDOK);
  EXPECT_EQ(backend.MessageBoxes()[1].textUtf8, "");
}

TEST(MessageBeepTest, ReachesTheBackEnd) {
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  EXPECT_TRUE(MessageBeep(MB_ICONWARNING));
  ASSERT_EQ(backend.Beeps().size(), 1u);
  EXPECT_EQ(backend.Beeps()[0], MB_ICONWARNING);
}

// A work area and the band of the screen it leaves free, which is where the taskbar window is
// expected.
struct TaskbarCase {
  RECT workArea;
  RECT taskbar;
};

TEST(TaskbarTest, TaskbarWindowFollowsTheWorkAreaOnEveryCall) {
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  const RECT screen{0, 0, 1024, 768};
  // The band lies at the bottom, top, left and right in turn. In the first case the work area ends
  // at 738 on a screen 768 high, which leaves 738 to 768.
  const TaskbarCase cases[] = {
      {{0, 0, 1024, 738}, {0, 738, 1024, 768}},
      {{0, 30, 1024, 768}, {0, 0, 1024, 30}},
      {{60, 0, 1024, 768}, {0, 0, 60, 768}},
      {{0, 0, 964, 768}, {964, 0, 1024, 768}},
  };
  // The screen changes between the calls with no new back end installed, so a rectangle remembered
  // from an earlier call would fail from the second case on.
  for (const TaskbarCase& c : cases) {
    backend.SetScreen(screen, c.workArea);
    HWND taskbar = FindWindow("Shell_TrayWnd", "");
    ASSERT_NE(taskbar, nullptr);
    // The window can be found and measured, but it does not count as visible.
    EXPECT_FALSE(IsWindowVisible(taskbar));
    RECT r{};
    ASSERT_TRUE(GetWindowRect(taskbar, &r));
    EXPECT_EQ(r.left, c.taskbar.left);
    EXPECT_EQ(r.top, c.taskbar.top);
    EXPECT_EQ(r.right, c.taskbar.right);
    EXPECT_EQ(r.bottom, c.taskbar.bottom);
  }
  EXPECT_EQ(FindWindow("Shell_TrayWnd", "Some title"), nullptr);
  // A work area as large as the screen reserves no band, so there is no taskbar window to find.
  backend.SetScreen(screen, screen);
  EXPECT_EQ(FindWindow("Shell_TrayWnd", ""), nullptr);
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The class name matches without regard to case. An empty title is a real condition that picks the
// untitled window over the first one, while a null class matches any class.
TEST(FindWindowTest, FindsOurTopLevelWindowsByClassAndText) {
  platform::InstallMemoryBackend();
  WNDCLASS plain{};
  plain.lpfnWndProc = PlainProc;
  plain.lpszClassName = "FindMe";
  RegisterClass(&plain);
  HWND first = CreateWindowEx(0, "FindMe", "One", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND second = CreateWindowEx(0, "FindMe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(FindWindow("FindMe", "One"), first);
  EXPECT_EQ(FindWindow("findme", ""), second);
  EXPECT_EQ(FindWindow(nullptr, "One"), first);
  EXPECT_EQ(FindWindow("FindMe", "Two"), nullptr);
  EXPECT_EQ(FindWindow("Other", nullptr), nullptr);
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST(SystemMetricsTest, ScreenSizeAndWorkAreaComeFromTheBackEnd) {
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  backend.SetScreen(RECT{0, 0, 1280, 1024}, RECT{0, 24, 1280, 1024});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  // The icon sizes are fixed values that SetScreen has no part in.
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  // The top edge of 24 tells the work area apart from the full screen, which starts at 0.
  EXPECT_EQ(work.top, 24);
  EXPECT_EQ(work.bottom, 1024);
}

}  // namespace
