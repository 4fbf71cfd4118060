/*
 * Sends mouse messages to the dialog's background and checks what they turn into: a logged move, a
 * caption press that drags the window, or a popup menu. Moving a window and showing a menu both
 * run a loop of their own that returns only when the input is over. The tests therefore install an
 * idle handler first, which feeds that loop its next input each time it waits.
 */
#include <algorithm>
#include <functional>

#include "resources/skin_test_ids.h"
#include "skin_fixture.h"

namespace skin_test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(SkinDialogTest, AMouseMoveOverTheBackgroundReportsAnEmptyNameInDialogCoordinates) {
  CreateWindow();
  Log().clear();
  dialog_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(17, 42));
  EXPECT_EQ((Lines{"move '' 17,42"}), Log());
}

TEST_F(SkinDialogTest, APressOnTheBackgroundPostsACaptionPressAtThatPoint) {
  CreateWindow();
  dialog_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
  MSG posted{};
  // The press is posted rather than sent, so it is still in the queue. Taking it out here also
  // keeps a move loop from starting.
  ASSERT_TRUE(::PeekMessage(&posted, dialog_.m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(static_cast<WPARAM>(HTCAPTION), posted.wParam);
  EXPECT_EQ(MAKELPARAM(30, 40), posted.lParam);
}

TEST_F(SkinDialogTest, DraggingTheBackgroundMovesTheWindow) {
  CreateWindow();
  dialog_.MoveWindow(100, 100, kDialogWidth, kDialogHeight, TRUE);
  platform::PumpPending();
  int step = 0;
  // Returning true says that input was supplied; false says there is none left. The handler has to
  // be in place before the messages are pumped, because the move loop runs inside that call.
  backend_->SetIdleHandler([&] {
    switch (step++) {
      case 0:
        backend_->MoveMouse(POINT{190, 150});
        return true;
      case 1:
        backend_->ReleaseButton(1);
        return true;
      default:
        return false;
    }
  });
  backend_->MoveMouse(POINT{150, 130});
  backend_->PressButton(1);
  platform::PumpPending();
  platform::PumpPending();
  RECT frame{};
  dialog_.GetWindowRect(&frame);
  // The pointer went from 150,130 to 190,150, which is 40 right and 20 down, so the corner moves
  // from 100,100 to 140,120.
  EXPECT_EQ(140, frame.left);
  EXPECT_EQ(120, frame.top);
}

TEST_F(SkinDialogTest, ARightClickWithoutAMenuOnlyRunsTheDefault) {
  CreateWindow();
  bool waited = false;
  // The handler runs only when something waits for input, so it tells whether a menu loop was
  // entered.
  backend_->SetIdleHandler([&] {
    waited = true;
    return false;
  });
  dialog_.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40));
  EXPECT_FALSE(waited);
  EXPECT_EQ(1u, backend_->NativeWindows().size());
}

TEST_F(SkinDialogTest, ARightClickWithAMenuPopsItsFirstSubmenuAtTheCursorAndAChoiceComesAsACommand) {
  dialog_.m_menuId = 0xABCD0000u | IDM_SKIN_POPUP;  // only the low 16 bits name the menu
  CreateWindow();
  // The popup is recognised as the window that is not in this list, and the same list shows
  // afterwards that it was closed.
  const std::vector<platform::NativeId> before = backend_->NativeWindows();
  backend_->MoveMouse(POINT{60, 70});
  platform::PumpPending();
  std::vector<RECT> popupFrames;
  // Whenever the menu's loop waits for input: look at the popup and pick its first item.
  const std::vector<std::function<void()>> steps = {
      [&] {
        for (platform::NativeId id : backend_->NativeWindows()) {
          if (std::find(before.begin(), before.end(), id) == before.end()) {
            popupFrames.push_back(backend_->NativeWindow(id)->frame);
          }
        }
        // Down selects the first item and Return, in the next step, chooses it.
        backend_->PressKey(VK_DOWN);
      },
      [&] { backend_->PressKey(VK_RETURN); }};
  std::size_t next = 0;
  backend_->SetIdleHandler([&] {
    if (next >= steps.size()) return false;
    steps[next++]();
    return true;
  });
  // This returns only after the menu loop has ended, so the popup's frame has been recorded by
  // now.
  dialog_.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 70));
  ASSERT_EQ(1u, popupFrames.size());
  EXPECT_EQ(60, popupFrames[0].left);
  EXPECT_EQ(70, popupFrames[0].top);
  EXPECT_EQ(before, backend_->NativeWindows());
  MSG command{};
  // The choice arrives as a posted WM_COMMAND, so it has to be fetched from the queue.
  ASSERT_TRUE(::PeekMessage(&command, dialog_.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(IDM_SKIN_PLAY, LOWORD(command.wParam));
}

}  // namespace
}  // namespace skin_test
