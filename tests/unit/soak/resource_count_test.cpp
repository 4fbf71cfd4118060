// Track changes, hovers and skin reloads repeated many times leave as many file descriptors,
// windows, timers and GDI objects alive as the first round did.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/resources/resource.h"
#include "platform/win/gdi.h"
#include "platform/win/testing.h"
#include "platform/win/user.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

int CountWindowTree(HWND window) {
  int count = 0;
  for (; window != nullptr; window = ::GetWindow(window, GW_HWNDNEXT))
    count += 1 + CountWindowTree(::GetWindow(window, GW_CHILD));
  return count;
}

BOOL CountTopLevel(HWND window, LPARAM total) {
  *reinterpret_cast<int*>(total) += 1 + CountWindowTree(::GetWindow(window, GW_CHILD));
  return TRUE;
}

BOOL CountVisibleTopLevel(HWND window, LPARAM total) {
  if (::IsWindowVisible(window)) ++*reinterpret_cast<int*>(total);
  return TRUE;
}

int VisibleTopLevelWindows() {
  int count = 0;
  ::EnumWindows(&CountVisibleTopLevel, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Dispatches the pending input as the dialog's own loop does, through PreTranslateMessage, where
// the buttons hand the mouse to their tooltips.
void PumpThroughPreTranslate() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  platform::PumpPending();
}

struct Resources {
  int fds = 0;
  int windows = 0;
  int nativeWindows = 0;
  int timers = 0;
  int gdi[7] = {};

  bool operator==(const Resources&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Resources& r) {
  out << "fds " << r.fds << ", windows " << r.windows << ", native " << r.nativeWindows << ", timers " << r.timers
      << ", gdi";
  for (int count : r.gdi) out << ' ' << count;
  return out;
}

class ResourceCountTest : public PlayerTest {
 protected:
  Resources Count() const {
    Resources r;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      (void)entry;
      ++r.fds;
    }
    ::EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&r.windows));
    r.nativeWindows = static_cast<int>(backend_->NativeWindows().size());
    r.timers = platform::LiveTimers();
    const DWORD kinds[] = {OBJ_BITMAP, OBJ_REGION, OBJ_FONT, OBJ_BRUSH, OBJ_PEN, OBJ_MEMDC, OBJ_DC};
    for (int i = 0; i < 7; ++i) r.gdi[i] = platform::LiveGdiObjects(kinds[i]);
    return r;
  }

  // Hovers every button long enough for its tooltip, then leaves the window; returns how many
  // buttons showed a window (the tooltip) that was not showing outside.
  int HoverEveryButton() {
    int tooltipsShown = 0;
    int outside = VisibleTopLevelWindows();
    for (int i = 0; i < player_.m_buttons.GetSize(); ++i) {
      auto* button = static_cast<CWnd*>(player_.m_buttons.GetAt(i));
      RECT rect;
      button->GetWindowRect(&rect);
      backend_->MoveMouse({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
      PumpThroughPreTranslate();
      platform::AdvanceTime(1500);
      tooltipsShown += VisibleTopLevelWindows() > outside;
      backend_->MoveMouse({2000, 2000});
      PumpThroughPreTranslate();
      platform::AdvanceTime(100);
    }
    return tooltipsShown;
  }
};

TEST_F(ResourceCountTest, TrackChangesLeaveNothingBehind) {
  Open();
  Click("NEXT");
  Click("PREV");
  Resources before = Count();
  for (int i = 0; i < 100; ++i) {
    Click(i % 2 ? "PREV" : "NEXT");
    Play(50);
  }
  EXPECT_EQ(before, Count());
}

TEST_F(ResourceCountTest, HoversWithTooltipsLeaveNothingBehind) {
  Open();
  ASSERT_GT(player_.m_buttons.GetSize(), 0);
  // The tooltips did show, so their windows were part of what came and went.
  ASSERT_GT(HoverEveryButton(), 0);
  Resources before = Count();
  ASSERT_GT(before.windows, 1);
  for (int i = 0; i < 100; ++i) HoverEveryButton();
  EXPECT_EQ(before, Count());
}

TEST_F(ResourceCountTest, SkinReloadsLeaveNothingBehind) {
  const std::string skin = QUASEL_SOURCE_DIR "/skins/sample/sample.ini";
  ASSERT_TRUE(std::filesystem::exists(skin));
  SkinDialog dialog(IDD_QUASEL_DIALOG, nullptr);
  dialog.m_skinFile = skin.c_str();
  ASSERT_TRUE(dialog.Create(IDD_QUASEL_DIALOG));
  platform::PumpPending();
  ASSERT_GT(dialog.m_buttons.GetSize(), 0);
  dialog.LoadSkin();
  platform::PumpPending();
  Resources before = Count();
  for (int i = 0; i < 50; ++i) {
    dialog.LoadSkin();
    platform::PumpPending();
  }
  EXPECT_EQ(before, Count());
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace app_test
