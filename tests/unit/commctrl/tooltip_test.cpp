// The tooltip: its tools, and the tip that relayed mouse moves show after the hover delay (on the
// back end's virtual clock) and that leaving, a press or deactivation hide.
#include <string>

#include "commctrl_test_support.h"

namespace commctrltest {
namespace {

// Each test puts tools on a child window that relays its mouse messages, then steers the pointer
// and the virtual clock of the memory back end. MoveOnTool moves the pointer, the child's
// procedure hands the message to the tooltip in RelayTarget(), and AdvanceTime lets the tooltip's
// delays run out. A move has to be delivered before time advances, because the hover delay starts
// with the relayed message. Results are read from the tooltip window, its tool messages and the
// back end's native windows.
class TooltipTest : public CommctrlTest {
 protected:
  void SetUp() override {
    // The base goes first: it installs the back end and creates top_, the parent of the child made
    // here.
    CommctrlTest::SetUp();
    // A relaying child at (10, 10) in the parent, 200 x 30: its client origin is (110, 110) on the screen.
    tool_ =
        CreateWindowEx(0, kRelayingClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 30, top_, nullptr, nullptr, nullptr);
    ASSERT_NE(tool_, nullptr);
    tip_ = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, tool_, nullptr, nullptr, nullptr);
    ASSERT_NE(tip_, nullptr);
    // From here on the child's mouse messages reach the tooltip. The base TearDown resets this, so
    // the next test does not relay to an old handle.
    RelayTarget() = tip_;
  }

  // uFlags stays zero, so the id is a plain number and the rectangle is in tool_'s client
  // coordinates. Only the pointer to the text is stored, so the text must outlive the message that
  // uses it.
  TOOLINFO Info(UINT_PTR id, RECT rect, const char* text) {
    TOOLINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = tool_;
    info.uId = id;
    info.rect = rect;
    info.lpszText = const_cast<LPSTR>(text);
    return info;
  }

  void Add(UINT_PTR id, RECT rect, const char* text) {
    TOOLINFO info = Info(id, rect, text);
    EXPECT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
  }

  LRESULT Count() { return SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0); }

  // The buffer goes in through lpszText and is filled by TTM_GETTEXT. A tool that does not exist
  // leaves it alone, so "unchanged" as a result means that there is no such tool.
  std::string Text(UINT_PTR id) {
    char buffer[80] = "unchanged";
    TOOLINFO info = Info(id, RECT{}, buffer);
    SendMessage(tip_, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&info));
    return buffer;
  }

  // Hovers over the tool's client point (x, y) and lets the initial delay pass.
  void HoverUntilShown(int x, int y) {
    MoveOnTool(x, y);
    // 550 ms is past the initial delay, which another test places between 450 and 550.
    platform::AdvanceTime(550);
    ASSERT_TRUE(IsWindowVisible(tip_));
  }

  // Adds the child's place in the parent, and MoveTo adds the parent's on the screen: (40, 15)
  // becomes (50, 25) and then (150, 125).
  void MoveOnTool(int x, int y) { MoveTo(10 + x, 10 + y); }

  HWND tool_ = nullptr;
  HWND tip_ = nullptr;
};

TEST_F(TooltipTest, ToolsAreCountedAddedOnceAndDeleted) {
  EXPECT_EQ(Count(), 0);
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  Add(2, RECT{100, 0, 200, 30}, "Stop");
  EXPECT_EQ(Count(), 2);
  Add(1, RECT{0, 0, 100, 30}, "Play");  // the same owner and id replaces the tool
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Text(1), "Play");

  TOOLINFO update = Info(2, RECT{}, "Halt");
  SendMessage(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&update));
  EXPECT_EQ(Text(2), "Halt");
  // Id 7 was never added. Updating its text must neither create it nor touch the other tools.
  TOOLINFO missing = Info(7, RECT{}, "nobody");
  SendMessage(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&missing));
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Text(7), "unchanged");

  // Owner and id are enough to find the tool, so no text is given. The second deletion finds
  // nothing and must not take tool 2 instead.
  TOOLINFO one = Info(1, RECT{}, nullptr);
  SendMessage(tip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&one));
  SendMessage(tip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&one));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Text(2), "Halt");
  EXPECT_EQ(SendMessage(tip_, TTM_ADDTOOL, 0, 0), FALSE);  // no TOOLINFO
  EXPECT_EQ(Count(), 1);
}

TEST_F(TooltipTest, TipShowsAfterTheInitialDelayBelowRightOfThePointer) {
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  MoveOnTool(40, 15);  // the screen point (150, 125)
  platform::AdvanceTime(450);
  EXPECT_FALSE(IsWindowVisible(tip_));
  // Together with the 450 ms before, this makes 550, so the delay is pinned between the two
  // checks.
  platform::AdvanceTime(100);
  platform::PumpPending();
  ASSERT_TRUE(IsWindowVisible(tip_));
  RECT rect{};
  GetWindowRect(tip_, &rect);
  // The tip stands 2 to the right of the pointer and 20 below it: (150, 125) gives (152, 145).
  EXPECT_EQ(rect.left, 152);
  EXPECT_EQ(rect.top, 145);
  EXPECT_GT(rect.right - rect.left, 2 * 4);
  EXPECT_GT(rect.bottom - rect.top, 2 * 3);
  char text[32] = {};
  GetWindowText(tip_, text, sizeof(text));
  EXPECT_STREQ(text, "Start playing");

  const platform::MemoryBackend::Window* native = Backend().NativeWindow(tip_->native);
  ASSERT_NE(native, nullptr);
  EXPECT_TRUE(native->visible);
  EXPECT_TRUE(native->spec.popup);
  EXPECT_FALSE(native->spec.taskbarEntry);
  // The tooltip was created with the child tool_, but its native window is owned by the top-level
  // window around it.
  EXPECT_EQ(native->spec.owner, top_->native);
  ASSERT_EQ(native->presentedWidth, rect.right - rect.left);
  // Pixels are stored row by row, so index 0 is the corner and width + 1 is the second pixel of
  // the second row, just inside the frame. The mask leaves out the top byte, which is not part of
  // the colour.
  EXPECT_EQ(native->presented[0] & 0xFFFFFF, 0u);                                  // the frame
  EXPECT_EQ(native->presented[native->presentedWidth + 1] & 0xFFFFFF, 0xFFFFE1u);  // the info background
  // Showing a tip must not take the focus from the player's window.
  EXPECT_EQ(Backend().FocusedWindow(), top_->native);
}

TEST_F(TooltipTest, TipKeepsOnTheScreenNearItsCorner) {
  // The pointer goes to (1005, 735), so the usual offset would start the tip at (1007, 755), where
  // it would run off the 1024 x 768 screen both ways. MoveTo cannot be used, as it assumes the
  // parent at (100, 100).
  MoveWindow(top_, 800, 700, 224, 68, TRUE);
  Add(1, RECT{0, 0, 200, 30}, "A tip with some words in it");
  Backend().MoveMouse(POINT{800 + 10 + 195, 700 + 10 + 25});
  platform::PumpPending();
  platform::AdvanceTime(550);
  ASSERT_TRUE(IsWindowVisible(tip_));
  RECT rect{};
  GetWindowRect(tip_, &rect);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_LE(rect.bottom, 768);
  EXPECT_LT(rect.bottom, 700 + 10 + 25);  // moved above the pointer rather than off the screen
}

// A tooltip waits without a native window or pixels of its own, while its handle, rectangle and
// tools work as ever; while its tip shows they exist at the tip's size, and go when it hides.
TEST_F(TooltipTest, NativeWindowAndPixelsExistOnlyWhileTheTipShows) {
  // top_ has the WS_POPUP style too but is not counted, as the 0 expected below shows; only the
  // tip's native window is.
  auto popups = [this] {
    int count = 0;
    for (platform::NativeId id : Backend().NativeWindows()) count += Backend().NativeWindow(id)->spec.popup ? 1 : 0;
    return count;
  };
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  EXPECT_EQ(tip_->native, 0u);
  EXPECT_EQ(popups(), 0);
  EXPECT_TRUE(tip_->buffer->pixels.empty());
  RECT waiting{};
  EXPECT_TRUE(GetWindowRect(tip_, &waiting));
  EXPECT_EQ(Count(), 1);

  // The second visit shows that the native window and pixels can be made again after they were
  // dropped.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    HoverUntilShown(40, 15);
    RECT tip{};
    GetWindowRect(tip_, &tip);
    ASSERT_EQ(popups(), 1);
    const platform::MemoryBackend::Window* native = Backend().NativeWindow(tip_->native);
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(EqualRect(&native->spec.frame, &tip)) << "made at the tip's size, not at the default one";
    EXPECT_EQ(tip_->buffer->width, tip.right - tip.left);
    EXPECT_EQ(tip_->buffer->height, tip.bottom - tip.top);
    EXPECT_LT(tip.bottom - tip.top, waiting.bottom - waiting.top);

    // tip_->native returns to 0 on hiding, so the id is kept to ask the back end whether that very
    // window is gone.
    const platform::NativeId shown = tip_->native;
    MoveTo(5, 150);
    platform::AdvanceTime(1000);
    ASSERT_FALSE(IsWindowVisible(tip_));
    EXPECT_EQ(tip_->native, 0u);
    EXPECT_EQ(Backend().NativeWindow(shown), nullptr);
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(tip_->buffer->pixels.empty());
    EXPECT_TRUE(tip_->presented.empty());
  }
}

TEST_F(TooltipTest, MovingWithinTheToolKeepsTheTipStill) {
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  HoverUntilShown(40, 15);
  RECT before{};
  GetWindowRect(tip_, &before);
  // An unchanged number of presents shows that the tip was not even redrawn, which the equal
  // rectangles alone would not tell.
  std::size_t presents = Backend().NativeWindow(tip_->native)->presents.size();
  MoveOnTool(60, 20);
  platform::AdvanceTime(300);
  RECT after{};
  GetWindowRect(tip_, &after);
  EXPECT_TRUE(IsWindowVisible(tip_));
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(Backend().NativeWindow(tip_->native)->presents.size(), presents);
}

// The action is a plain function pointer, so its lambdas capture nothing and get the tooltip and
// back end as arguments.
struct HideCase {
  const char* how;
  void (*act)(HWND tip, platform::MemoryBackend&);
};

TEST_F(TooltipTest, TipHidesOnLeavingOnAPressAndOnDeactivation) {
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  const HideCase cases[] = {
      {"leaving the rectangle within the window",
       [](HWND, platform::MemoryBackend& b) {
         // This is client point (150, 15): right of the tool's rectangle, which ends at 100, but
         // inside the child, 200 wide. The move is therefore still relayed.
         b.MoveMouse(POINT{110 + 150, 125});
       }},
      {"leaving every window",
       [](HWND, platform::MemoryBackend& b) {
         // Outside top_, which starts at (100, 100), so no window of the test gets a move to
         // relay.
         b.MoveMouse(POINT{20, 20});
       }},
      {"a press", [](HWND, platform::MemoryBackend& b) { b.PressButton(1); }},
      {"deactivation", [](HWND tip, platform::MemoryBackend&) { SendMessage(tip, TTM_ACTIVATE, FALSE, 0); }},
      {"TTM_POP", [](HWND tip, platform::MemoryBackend&) { SendMessage(tip, TTM_POP, 0, 0); }},
  };
  for (const HideCase& c : cases) {
    // The deactivation case leaves the tooltip switched off, and each round needs it on.
    SendMessage(tip_, TTM_ACTIVATE, TRUE, 0);
    MoveTo(5, 150);  // off the tool, to start afresh
    platform::AdvanceTime(1000);
    HoverUntilShown(40, 15);
    c.act(tip_, Backend());
    platform::PumpPending();
    platform::AdvanceTime(150);  // the cursor watch notices a pointer that left without a message
    EXPECT_FALSE(IsWindowVisible(tip_)) << c.how;
    // Much longer than the initial delay, with the pointer left where it is: a tip once dismissed
    // must not start a new hover by itself.
    platform::AdvanceTime(2000);
    EXPECT_FALSE(IsWindowVisible(tip_)) << c.how << ": came back";
    // Without this the round after the press would begin with the button still down.
    Backend().ReleaseButton(1);
    platform::PumpPending();
  }
}

TEST_F(TooltipTest, DestroyingTheToolWindowHidesItsTip) {
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  HoverUntilShown(40, 15);
  // Relaying stops first, so no mouse message can hide the tip; the tooltip has to notice by
  // itself that the tool's window is gone.
  RelayTarget() = nullptr;
  DestroyWindow(tool_);
  platform::AdvanceTime(150);
  EXPECT_FALSE(IsWindowVisible(tip_));
  EXPECT_EQ(Count(), 1);  // the tool stays until it is deleted, as the owner asked
}

TEST_F(TooltipTest, UpdatingTheShownToolsTextResizesTheTipInPlace) {
  Add(1, RECT{0, 0, 100, 30}, "Play");
  HoverUntilShown(40, 15);
  RECT before{};
  GetWindowRect(tip_, &before);
  // The pointer is now at client point (50, 20). A tip placed afresh would move to (162, 150),
  // which the comparisons with the first rectangle would show.
  Backend().MoveMouse(POINT{160, 130});  // still on the tool, but the tip must not follow
  platform::PumpPending();
  TOOLINFO same = Info(1, RECT{}, "Play");
  SendMessage(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&same));
  RECT unchanged{};
  GetWindowRect(tip_, &unchanged);
  EXPECT_TRUE(EqualRect(&before, &unchanged));
  TOOLINFO longer = Info(1, RECT{}, "Start playing the next track");
  SendMessage(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&longer));
  RECT after{};
  GetWindowRect(tip_, &after);
  EXPECT_TRUE(IsWindowVisible(tip_));
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_GT(after.right - after.left, before.right - before.left);
  char text[64] = {};
  GetWindowText(tip_, text, sizeof(text));
  EXPECT_STREQ(text, "Start playing the next track");
}

TEST_F(TooltipTest, InactiveTooltipNeverShows) {
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  SendMessage(tip_, TTM_ACTIVATE, FALSE, 0);
  MoveOnTool(40, 15);
  platform::AdvanceTime(2000);
  // A second move checks that an inactive tooltip does not start its delay on later messages
  // either.
  MoveOnTool(50, 15);
  platform::AdvanceTime(2000);
  EXPECT_FALSE(IsWindowVisible(tip_));
  SendMessage(tip_, TTM_ACTIVATE, TRUE, 0);
  // Activation alone is not expected to show anything: a new relayed move starts the delay.
  MoveOnTool(55, 15);
  platform::AdvanceTime(550);
  EXPECT_TRUE(IsWindowVisible(tip_));
}

TEST_F(TooltipTest, AnotherToolShowsAfterTheShortReshowDelay) {
  Add(1, RECT{0, 0, 100, 30}, "Start playing");
  Add(2, RECT{100, 0, 200, 30}, "Stop");
  HoverUntilShown(40, 15);
  // x = 150 lies in the second tool's rectangle. The first tip goes at once, and the next needs
  // only 120 ms, far less than the initial delay, because a tip was showing just before.
  MoveOnTool(150, 15);
  EXPECT_FALSE(IsWindowVisible(tip_));
  platform::AdvanceTime(120);
  ASSERT_TRUE(IsWindowVisible(tip_));
  char text[32] = {};
  GetWindowText(tip_, text, sizeof(text));
  EXPECT_STREQ(text, "Stop");
}

TEST_F(TooltipTest, WholeWindowToolAndAnEmptyTextShowNothingButTheWindowsTip) {
  TOOLINFO info{};
  info.cbSize = sizeof(info);
  // With this flag uId is a window handle and the whole window is the tool, so no rectangle is
  // set; hwnd names its parent.
  info.uFlags = TTF_IDISHWND;
  info.hwnd = top_;
  info.uId = reinterpret_cast<UINT_PTR>(tool_);
  info.lpszText = const_cast<LPSTR>("");
  SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
  MoveOnTool(180, 25);
  platform::AdvanceTime(1000);
  EXPECT_FALSE(IsWindowVisible(tip_));
  info.lpszText = const_cast<LPSTR>("The whole window");
  SendMessage(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
  // Entering, leaving and waiting a second ends the earlier hover, so that the return to (180, 25)
  // counts as a new visit with the full delay.
  MoveOnTool(5, 5);
  MoveTo(5, 150);
  platform::AdvanceTime(1000);
  MoveOnTool(180, 25);
  platform::AdvanceTime(550);
  EXPECT_TRUE(IsWindowVisible(tip_));
}

}  // namespace
}  // namespace commctrltest
