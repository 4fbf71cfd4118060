/*
 * Drives popup menus through the in-memory backend, with no real desktop. TrackPopupMenu runs its
 * own loop and returns only once the menu has closed, so a test first hands its input to Script,
 * and the backend's idle handler plays one step whenever that loop runs out of events. What a step
 * sees while the menu is open is kept in local variables and checked afterwards. Choices are seen
 * either in the return value or in the commands the owner window collects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/menu.h"
#include "platform/win/user.h"

namespace {

// Global because the window procedure is a plain function with no link to the fixture. SetUp
// empties it, so no test sees the commands of another.
std::vector<WPARAM> commands;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back(wParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr int kMenuX = 150;
constexpr int kMenuY = 150;
// The menu opens at (150, 150), inside the owner, which covers (100, 100) to (500, 400). This
// point lies 40 pixels right of and 10 below the menu's corner, on the first item.
constexpr POINT kFirstItem{kMenuX + 40, kMenuY + 10};
constexpr std::uint32_t kHighlightPixel = 0x0078D7;

class PopupMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::InstallMemoryBackend();
    commands.clear();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = OwnerProc;
    windowClass.lpszClassName = "PopupMenuTestOwner";
    RegisterClass(&windowClass);
    owner_ = CreateWindowEx(0, "PopupMenuTestOwner", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    // Handles the messages from creating the owner now, so that they do not mix with the menu's.
    platform::PumpPending();
    menu_ = CreatePopupMenu();
    AppendMenu(menu_, MF_STRING, 11, "&One");
    AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu_, MF_STRING | MF_GRAYED, 12, "Two");
    AppendMenu(menu_, MF_STRING, 13, "Three");
  }
  void TearDown() override {
    DestroyMenu(menu_);
    DestroyWindow(owner_);
  }

  // Runs `steps` one by one whenever the menu's loop waits for input.
  void Script(std::vector<std::function<void()>> steps) {
    // Kept in the fixture because the steps run later, inside TrackPopupMenu. They may refer to
    // locals of the test, which are still alive then.
    steps_ = std::move(steps);
    next_ = 0;
    backend_->SetIdleHandler([this] {
      // False tells the backend that the script has no more input to give.
      if (next_ >= steps_.size()) return false;
      steps_[next_++]();
      return true;
    });
  }

  // The popup's native window: the one that is not the owner's.
  const platform::MemoryBackend::Window* Popup() {
    for (platform::NativeId id : backend_->NativeWindows()) {
      const platform::MemoryBackend::Window* window = backend_->NativeWindow(id);
      // The owner is told apart by its title, so the title set in SetUp has to stay "owner". Once
      // the menu has closed, the search ends in null.
      if (window != nullptr && window->title != "owner") return window;
    }
    return nullptr;
  }

  platform::MemoryBackend* backend_ = nullptr;
  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
};

TEST_F(PopupMenuTest, AClickOnAnItemReturnsItsCommand) {
  std::uint32_t hovered = 0;
  // The move is a step of its own, so that the menu can redraw with its highlight before the next
  // step reads the picture.
  Script({[&] { backend_->MoveMouse(kFirstItem); },
          [&] {
            const platform::MemoryBackend::Window* popup = Popup();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->frame.left, kMenuX);
            EXPECT_EQ(popup->frame.top, kMenuY);
            // Pixel (10, 10) of the popup is part of the first item but away from the pointer. The
            // mask drops the top byte, leaving the colour.
            hovered = popup->presented[10 * popup->presentedWidth + 10] & 0xFFFFFF;
            backend_->Click(kFirstItem);
          }});
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 11);
  EXPECT_EQ(hovered, kHighlightPixel);
  EXPECT_EQ(Popup(), nullptr);
  platform::PumpPending();
  // With TPM_RETURNCMD the choice is only returned, so even after pumping the owner must have
  // received no command.
  EXPECT_TRUE(commands.empty());
}

// A checked item shows its mark in black in the column left of the texts, which is empty otherwise.
TEST_F(PopupMenuTest, ACheckedItemShowsItsMark) {
  std::vector<int> marks;
  const auto countMarks = [&] {
    const platform::MemoryBackend::Window* popup = Popup();
    ASSERT_NE(popup, nullptr);
    int black = 0;
    for (int y = 0; y < popup->presentedHeight; ++y) {
      // Counts the black pixels in columns 3 to 26, the space for the mark.
      for (int x = 3; x < 27; ++x) black += (popup->presented[y * popup->presentedWidth + x] & 0xFFFFFF) == 0;
    }
    marks.push_back(black);
    // Closes the menu without a choice, which is why TrackPopupMenu gives 0 below.
    backend_->PressKey(VK_ESCAPE);
  };
  for (UINT check : {MF_UNCHECKED, MF_CHECKED}) {
    CheckMenuItem(menu_, 13, MF_BYCOMMAND | check);
    Script({countMarks});
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 0);
  }
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0], 0);
  // A lower bound rather than an exact count leaves the shape of the mark free.
  EXPECT_GT(marks[1], 8);
}

TEST_F(PopupMenuTest, TheKeyboardChoosesAndTheOwnerGetsWmCommand) {
  Script({[&] { backend_->PressKey(VK_DOWN); }, [&] { backend_->PressKey(VK_DOWN); },
          [&] { backend_->PressKey(VK_DOWN); }, [&] { backend_->PressKey(VK_RETURN); }});
  // Without TPM_RETURNCMD the result only tells success, and the chosen id reaches the owner in
  // the low word of WM_COMMAND.
  EXPECT_TRUE(TrackPopupMenu(menu_, 0, kMenuX, kMenuY, 0, owner_, nullptr));
  platform::PumpPending();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0]), 13);
}

TEST_F(PopupMenuTest, TheMarkedLetterChoosesItsItem) {
  // The letter after the & in "&One" picks the item at once, with no Return.
  Script({[&] { backend_->PressKey('O'); }});
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 11);
}

TEST_F(PopupMenuTest, EscapeAGrayedItemOrAClickElsewhereChoosesNothing) {
  POINT grayed{kMenuX + 40, kMenuY + 40};  // past the first item and the separator
  // The Escape ends the loop should the click on the grayed item leave the menu open.
  Script({[&] { backend_->Click(grayed); }, [&] { backend_->PressKey(VK_ESCAPE); }});
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 0);
  Script({[&] { backend_->Click(POINT{110, 110}); }});  // on the owner, outside the menu
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 0);
  EXPECT_EQ(Popup(), nullptr);
  platform::PumpPending();
  EXPECT_TRUE(commands.empty());
}

// The desktop's pointer is held for the menu while it is open, and for nothing after; a press on
// the bare desktop, arriving for no window, closes it.
TEST_F(PopupMenuTest, ThePointerIsHeldForTheMenuUntilItCloses) {
  platform::NativeId popup = 0;
  platform::NativeId heldFor = 0;
  Script({[&] {
    for (platform::NativeId id : backend_->NativeWindows()) {
      if (backend_->NativeWindow(id)->title != "owner") popup = id;
    }
    // Read while the menu is open, since the hold is gone by the time TrackPopupMenu returns. The
    // click that follows, at (900, 700), lies outside the owner and the menu.
    heldFor = backend_->PointerHeldFor();
    backend_->Click(POINT{900, 700});
  }});
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 0);
  EXPECT_NE(popup, 0u);
  EXPECT_EQ(heldFor, popup);
  EXPECT_EQ(backend_->PointerHeldFor(), 0u);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PopupMenuTest, AnotherProgramTakingTheFocusDismissesTheMenu) {
  Script({[&] {
    for (platform::NativeId id : backend_->NativeWindows()) {
      if (backend_->NativeWindow(id)->title == "owner") {
        platform::NativeEvent focusOut;
        focusOut.kind = platform::NativeEvent::Kind::FocusOut;
        focusOut.window = id;
        backend_->Inject(focusOut);
      }
    }
  }});
  // The owner must be the active window first, or it would have no focus to lose.
  SetActiveWindow(owner_);
  ASSERT_EQ(GetActiveWindow(), owner_);
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 0);
  // Shows that the step ran, so the menu was open and was dismissed, not refused from the start.
  EXPECT_EQ(next_, 1u);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PopupMenuTest, SubmenusOpenToTheRight) {
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, 21, "Deep");
  AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "More");
  // Up goes to the last entry, "More", Right opens its submenu and Return takes "Deep", whose id
  // 21 comes back from the outer call.
  Script({[&] { backend_->PressKey(VK_UP); }, [&] { backend_->PressKey(VK_RIGHT); },
          [&] { backend_->PressKey(VK_RETURN); }});
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr), 21);
  EXPECT_FALSE(TrackPopupMenu(nullptr, TPM_RETURNCMD, kMenuX, kMenuY, 0, owner_, nullptr));
}

}  // namespace
