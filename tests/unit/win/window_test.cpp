// Window creation, data and relations: the create hook, WM_NCCREATE/WM_CREATE, window data,
// subclassing, text, showing and minimising.
#include <cstring>

#include "win_test_support.h"

namespace wintest {
namespace {

class WindowTest : public WinTest {};

TEST_F(WindowTest, CreateHookRunsOnceBeforeNcCreate) {
  struct Seen {
    HWND hooked = nullptr;
    // Starts at a value other than the expected 0, so a hook that never ran cannot pass for one
    // that ran before any message.
    std::size_t logSizeAtHook = 99;
    std::string createdClass;
    std::string createdName;
  } seen;
  // The hook is armed for one creation only: two windows follow, and the handle it saw must still
  // be the first one's at the end.
  SetNextWindowCreateHook(
      [](HWND hwnd, void* context) {
        auto* state = static_cast<Seen*>(context);
        state->hooked = hwnd;
        state->logSizeAtHook = Log().size();
        // Installing the handler from inside the hook is what lets it see WM_CREATE, which is sent
        // before CreateWindowEx returns the handle to the test.
        Handlers()[hwnd] = [state](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
          if (message == WM_CREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // The strings are copied here because the CREATESTRUCT is only good while the message
            // is being handled.
            state->createdClass = create->lpszClass;
            state->createdName = create->lpszName;
          }
          return std::nullopt;
        };
      },
      &seen);
  HWND first = Top(RECT{0, 0, 10, 10});
  HWND second = Top(RECT{0, 0, 10, 10});
  EXPECT_EQ(seen.hooked, first);
  EXPECT_EQ(seen.logSizeAtHook, 0u);
  EXPECT_EQ(seen.createdClass, kPlainClass);
  EXPECT_EQ(seen.createdName, "top");
  std::vector<Recorded> creates = Messages({WM_NCCREATE, WM_CREATE});
  // Two messages for each of the two windows; the hook leaves the sequence as it is.
  ASSERT_EQ(creates.size(), 4u);
  EXPECT_EQ(creates[0].hwnd, first);
  EXPECT_EQ(creates[0].message, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(creates[1].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(creates[2].hwnd, second);
}

TEST_F(WindowTest, WindowDataAndExtraBytes) {
  WNDCLASS extra{};
  extra.lpfnWndProc = RecordingProc;
  // Room for the three dialog slots. With 8-byte slots DWLP_MSGRESULT is at 0 and DWLP_USER at 16,
  // so offset 24 is the first one outside and reads as 0.
  extra.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
  extra.lpszClassName = "CoreTestExtra";
  // Static, so that running the test again in the same process does not register the name twice.
  static bool registered = RegisterClass(&extra) != 0;
  ASSERT_TRUE(registered);
  HWND top = Top(RECT{0, 0, 10, 10}, WS_POPUP, 0, "CoreTestExtra");
  HWND child = Child(top, RECT{0, 0, 5, 5}, WS_CHILD, 1234);
  EXPECT_EQ(GetDlgCtrlID(child), 1234);
  EXPECT_EQ(GetDlgItem(top, 1234), child);
  SetWindowLongPtr(top, GWLP_USERDATA, 77);
  EXPECT_EQ(GetWindowLongPtr(top, GWLP_USERDATA), 77);
  // The call returns the previous value, 0 for fresh extra bytes. The new value needs more than 32
  // bits, so a slot that kept only a LONG would show up in the next check.
  EXPECT_EQ(SetWindowLongPtr(top, DWLP_USER, 0x1234567890), 0);
  EXPECT_EQ(GetWindowLongPtr(top, DWLP_USER), 0x1234567890);
  EXPECT_EQ(GetWindowLongPtr(top, DWLP_MSGRESULT), 0);
  EXPECT_EQ(GetWindowLongPtr(top, 3 * static_cast<int>(sizeof(LONG_PTR))), 0) << "past the extra bytes";
  // The window was created without WS_VISIBLE, so the style reads back exactly as it was given.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(top, GWL_STYLE)), WS_POPUP);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_TRUE(IsChild(top, child));
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtr(child, GWLP_HWNDPARENT)), top);
}

// A window procedure has no context argument, so the previous procedure is kept at file scope. It
// must be set before Subclassed gets its first message.
WNDPROC g_original = nullptr;
LRESULT Subclassed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Adds to the inner answer instead of replacing it: the handler's 10 becomes 15 only if both
  // procedures ran.
  if (message == WM_APP) return 5 + CallWindowProc(g_original, hwnd, message, wParam, lParam);
  return CallWindowProc(g_original, hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassingThroughTheWindowProcedure) {
  HWND top = Top(RECT{0, 0, 10, 10});
  Handlers()[top] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_APP) return 10;
    return std::nullopt;
  };
  // Swapping the procedure returns the old one. CallWindowProc then leads through RecordingProc,
  // so the log and the handlers go on working for a subclassed window.
  g_original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclassed)));
  EXPECT_EQ(g_original, RecordingProc);
  EXPECT_EQ(SendMessage(top, WM_APP, 0, 0), 15);
}

TEST_F(WindowTest, TextGoesThroughMessagesAndReachesTheNativeTitle) {
  HWND top = Top(RECT{0, 0, 10, 10});
  Log().clear();
  EXPECT_TRUE(SetWindowText(top, "Quasel music dizk"));
  EXPECT_EQ(Messages({WM_SETTEXT}).size(), 1u);
  EXPECT_EQ(GetWindowTextLength(top), 17);
  char small[6];
  // Six bytes hold five characters and the terminating null; the count returned leaves the null
  // out.
  EXPECT_EQ(GetWindowText(top, small, sizeof small), 5);
  EXPECT_STREQ(small, "Quase");
  EXPECT_EQ(Native(top).title, "Quasel music dizk");
  // The title goes in as one byte of the code page and reaches the native window as UTF-8: 0xDE is
  // U+015E, which encodes as C5 9E.
  SetWindowText(top, "\xDE");  // code page 1254: capital S with cedilla
  EXPECT_EQ(Native(top).title, "\xC5\x9E");
}

// What the desktop is asked to give a top-level window: a title bar only with the whole WS_CAPTION,
// a taskbar entry for app windows and unowned ones, none for owned windows and tool windows.
TEST_F(WindowTest, CaptionAndTaskbarEntryFollowTheStyles) {
  struct Case {
    const char* what;
    DWORD style;
    DWORD exStyle;
    bool owned;
    bool caption;
    bool taskbarEntry;
  };
  // WS_BORDER is one of the two bits of WS_CAPTION, so testing for any bit of it would wrongly
  // give the third row a title bar. WS_EX_APPWINDOW outweighs having an owner, and
  // WS_EX_TOOLWINDOW takes the entry from an unowned window.
  const Case cases[] = {
      {"captionless popup", WS_POPUP, 0, false, false, true},
      {"captioned window", WS_POPUP | WS_CAPTION, 0, false, true, true},
      {"border without title", WS_POPUP | WS_BORDER, 0, false, false, true},
      {"owned window", WS_POPUP | WS_CAPTION, 0, true, true, false},
      {"owned app window", WS_POPUP, WS_EX_APPWINDOW, true, false, true},
      {"tool window", WS_POPUP, WS_EX_TOOLWINDOW, false, false, false},
  };
  HWND owner = Top(RECT{0, 0, 10, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shown at once, because a hidden tool window has no native window whose record could be read.
    HWND top = Top(RECT{20, 20, 60, 60}, c.style | WS_VISIBLE, c.exStyle, kPlainClass, c.owned ? owner : nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(c.caption, Native(top).spec.caption);
    EXPECT_EQ(c.taskbarEntry, Native(top).spec.taskbarEntry);
    DestroyWindow(top);
  }
}

TEST_F(WindowTest, FocusMovesWithAKillFocusToTheOldWindowAndASetFocusToTheNew) {
  HWND top = Top(RECT{0, 0, 100, 100});
  HWND first = Child(top, RECT{0, 0, 10, 10});
  HWND second = Child(top, RECT{20, 0, 30, 10});
  // The first focus change only sets the scene; clearing the log after it leaves just the messages
  // of the second.
  SetFocus(first);
  Log().clear();
  EXPECT_EQ(SetFocus(second), first);
  EXPECT_EQ(GetFocus(), second);
  std::vector<Recorded> focus = Messages({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(focus.size(), 2u);
  EXPECT_EQ(focus[0].hwnd, first);
  EXPECT_EQ(focus[0].message, static_cast<UINT>(WM_KILLFOCUS));
  // Each message names the other window in wParam: the loser is told who gains the focus, the
  // gainer who lost it.
  EXPECT_EQ(reinterpret_cast<HWND>(focus[0].wParam), second);
  EXPECT_EQ(focus[1].hwnd, second);
  EXPECT_EQ(focus[1].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(reinterpret_cast<HWND>(focus[1].wParam), first);
}

TEST_F(WindowTest, SetWindowPosFlagsKeepWhatTheyNameAndShowOrHide) {
  HWND top = Top(RECT{10, 20, 110, 70});
  RECT rect{};
  // With SWP_NOMOVE the 300s are ignored: the corner stays at (10, 20) and the new size puts the
  // far corner at (10 + 40, 20 + 30).
  ASSERT_TRUE(SetWindowPos(top, nullptr, 300, 300, 40, 30, SWP_NOMOVE | SWP_NOZORDER));
  GetWindowRect(top, &rect);
  EXPECT_EQ((std::vector<LONG>{10, 20, 50, 50}), (std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}));
  // Now the 999s are ignored, and the size of 40 by 30 from the last call carries over to give
  // (45, 36).
  ASSERT_TRUE(SetWindowPos(top, nullptr, 5, 6, 999, 999, SWP_NOSIZE | SWP_NOZORDER));
  GetWindowRect(top, &rect);
  EXPECT_EQ((std::vector<LONG>{5, 6, 45, 36}), (std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}));
  EXPECT_EQ(Native(top).frame.left, 5);
  // Position, size and order are all held, so the zeros mean nothing and only the visibility
  // changes, in the window and in its native record.
  ASSERT_TRUE(SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW));
  EXPECT_FALSE(IsWindowVisible(top));
  EXPECT_FALSE(Native(top).visible);
  ASSERT_TRUE(SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW));
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_TRUE(Native(top).visible);
  const LONG style = GetWindowLong(top, GWL_STYLE);
  // Returns the old extended style, 0 for this window. The plain style is read before and after to
  // show that the two are stored apart.
  EXPECT_EQ(SetWindowLong(top, GWL_EXSTYLE, WS_EX_TOPMOST), 0);
  EXPECT_EQ(GetWindowLong(top, GWL_EXSTYLE), static_cast<LONG>(WS_EX_TOPMOST));
  EXPECT_EQ(GetWindowLong(top, GWL_STYLE), style);
}

// A hidden tool window (a tooltip, a menu) holds no native window and no pixels; showing it makes
// them at its rectangle and region of that moment, hiding it releases them. An ordinary window keeps
// its native window while hidden.
TEST_F(WindowTest, ToolWindowsHoldANativeWindowOnlyWhileShown) {
  HWND owner = Top(RECT{0, 0, 100, 100});
  HWND plain = Top(RECT{0, 0, 50, 50}, WS_POPUP);
  HWND tool = Top(RECT{0, 0, 400, 300}, WS_POPUP, WS_EX_TOOLWINDOW, kPlainClass, owner);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->native, 0u);
  EXPECT_EQ(Backend().NativeWindows().size(), 2u);  // the owner's and the ordinary window's
  EXPECT_TRUE(tool->buffer->pixels.empty());
  HDC dc = GetDC(tool);  // draws nowhere, as on any hidden window
  ASSERT_NE(dc, nullptr);
  RECT all{0, 0, 400, 300};
  FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(tool, dc);
  // Moved, sized and shaped while hidden: no native window comes of it, but the values must be
  // kept for when the window is shown.
  ASSERT_TRUE(SetWindowPos(tool, nullptr, 30, 40, 60, 20, SWP_NOZORDER | SWP_NOACTIVATE));
  // After a successful call the region belongs to the window, so the test does not delete it. It
  // covers the left half of the 60 pixels.
  ASSERT_EQ(SetWindowRgn(tool, CreateRectRgn(0, 0, 30, 20), FALSE), 1);
  EXPECT_EQ(tool->native, 0u);
  // Fills whatever needs painting between BeginPaint and EndPaint, so that the pump after showing
  // has a finished picture to present.
  Handlers()[tool] = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint{};
    HDC paintDc = BeginPaint(hwnd, &paint);
    FillRect(paintDc, &paint.rcPaint, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd, &paint);
    return 0;
  };

  ShowWindow(tool, SW_SHOWNA);
  platform::PumpPending();
  ASSERT_NE(tool->native, 0u);
  // Refers to the back end's record, so it must not be used once the window is hidden below and
  // that record is gone.
  const platform::MemoryBackend::Window& shown = Native(tool);
  EXPECT_TRUE(shown.visible);
  EXPECT_TRUE(shown.spec.popup);
  EXPECT_EQ(shown.spec.owner, owner->native);
  // Position (30, 40) plus size 60 by 20 gives the edges, from the SetWindowPos made while hidden
  // and not the 400 by 300 of creation.
  EXPECT_EQ((std::vector<LONG>{30, 40, 90, 60}),
            (std::vector<LONG>{shown.frame.left, shown.frame.top, shown.frame.right, shown.frame.bottom}));
  ASSERT_TRUE(shown.shape.has_value());
  ASSERT_EQ(shown.shape->size(), 1u);
  EXPECT_EQ(shown.shape->front().right, 30);
  EXPECT_EQ(shown.presentedWidth, 60);
  EXPECT_EQ(tool->buffer->pixels.size(), 60u * 20u);

  // Kept aside because hiding sets the window's own id to 0, and the old id is needed to ask the
  // back end whether the native window is gone.
  const platform::NativeId id = tool->native;
  ShowWindow(tool, SW_HIDE);
  EXPECT_EQ(tool->native, 0u);
  EXPECT_EQ(Backend().NativeWindow(id), nullptr);
  EXPECT_TRUE(tool->buffer->pixels.empty());
  EXPECT_TRUE(tool->presented.empty());
  RECT rect{};
  GetWindowRect(tool, &rect);
  // Only the native side is released; the window keeps its rectangle for the next time it is
  // shown.
  EXPECT_EQ(rect.right - rect.left, 60);

  // The contrast: an ordinary window goes through the same show and hide and keeps its native
  // window, merely invisible.
  ShowWindow(plain, SW_SHOWNA);
  ShowWindow(plain, SW_HIDE);
  EXPECT_NE(plain->native, 0u);
  EXPECT_FALSE(Native(plain).visible);
}

TEST_F(WindowTest, MinimiseAndRestoreGoThroughTheNativeWindow) {
  HWND top = Top(RECT{0, 0, 10, 10});
  // Gets the first paint out of the way, so the single WM_PAINT counted at the end can only come
  // from restoring.
  platform::PumpPending();
  Log().clear();
  SendMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(top));
  EXPECT_TRUE(Native(top).minimized);
  SendMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(top));
  EXPECT_FALSE(Native(top).minimized);
  std::vector<Recorded> sizes = Messages({WM_SIZE});
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);
  EXPECT_EQ(sizes[1].wParam, SIZE_RESTORED);
  platform::PumpPending();
  EXPECT_EQ(Messages({WM_PAINT}).size(), 1u) << "restoring repaints";
}

TEST_F(WindowTest, ActivationFollowsFocus) {
  HWND first = Top(RECT{0, 0, 10, 10});
  HWND second = Top(RECT{20, 0, 30, 10});
  HWND control = Child(first, RECT{0, 0, 5, 5});
  // Creating a visible top-level window activates it, so the one made last is active.
  EXPECT_EQ(GetActiveWindow(), second);
  Log().clear();
  // Focusing a child activates its top-level window. The old window hears WA_INACTIVE before the
  // new one is told, and the native focus goes to the top-level window, not the control.
  SetFocus(control);
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), control);
  std::vector<Recorded> activations = Messages({WM_ACTIVATE});
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].hwnd, second);
  EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
  EXPECT_EQ(activations[1].hwnd, first);
  EXPECT_EQ(Backend().FocusedWindow(), first->native);
  // The point lies in the second window only, which spans 20 to 30 across.
  Backend().Click(POINT{25, 5});
  platform::PumpPending();
  EXPECT_EQ(GetActiveWindow(), second);
}

TEST_F(WindowTest, ActivationRaisesTheWindowAndTheWindowsItOwns) {
  HWND lower = Top(RECT{0, 0, 100, 100});
  HWND dialog = Top(RECT{10, 10, 30, 30}, WS_POPUP | WS_VISIBLE, 0, kPlainClass, lower);
  HWND upper = Top(RECT{50, 50, 150, 150});
  // (60, 60) lies in both large windows, so the answer tells which is on top: at first the newer
  // one.
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), upper);
  // (5, 5) is inside the lower window but outside the dialog and the upper window, so the click
  // activates the owner itself.
  Backend().Click(POINT{5, 5});
  platform::PumpPending();
  EXPECT_EQ(GetActiveWindow(), lower);
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), lower);
  EXPECT_EQ(WindowFromPoint(POINT{20, 20}), dialog) << "an owned window stays above its owner";
  // The list runs from the top down: the owned window, its owner, then the window they were raised
  // above.
  std::vector<platform::NativeId> nativeOrder = Backend().NativeWindows();
  ASSERT_EQ(nativeOrder.size(), 3u);
  EXPECT_EQ(nativeOrder[0], dialog->native);
  EXPECT_EQ(nativeOrder[1], lower->native);
}

TEST_F(WindowTest, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  HWND top = Top(RECT{0, 0, 10, 10});
  HWND control = Child(top, RECT{0, 0, 5, 5});
  SetFocus(control);
  Log().clear();
  Backend().PressKey('A');
  Backend().ReleaseKey('A');
  platform::PumpPending();
  std::vector<Recorded> keys = Messages({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
  // The character comes between press and release, made from the key press while pumping. It is a
  // lower-case 'a' because Shift is not held, though the key code is the capital letter.
  ASSERT_EQ(keys.size(), 3u);
  for (const Recorded& entry : keys) EXPECT_EQ(entry.hwnd, control);
  EXPECT_EQ(keys[1].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('a'));
}

TEST_F(WindowTest, AKeyPressedAgainBeforeItsReleaseIsMarkedAsTheKeyboardsRepeat) {
  HWND top = Top(RECT{0, 0, 10, 10});
  SetFocus(top);
  Log().clear();
  Backend().PressKey(VK_SPACE);
  Backend().PressKey(VK_SPACE);
  Backend().ReleaseKey(VK_SPACE);
  Backend().PressKey(VK_SPACE);
  platform::PumpPending();
  std::vector<Recorded> keys = Messages({WM_KEYDOWN, WM_KEYUP});
  ASSERT_EQ(keys.size(), 4u);
  // The low word is the repeat count, 1 throughout. Bit 30 says the key was already down and bit
  // 31 marks a release, so a first press is 1, a repeat 0x40000001 and a release 0xC0000001.
  EXPECT_EQ(keys[0].lParam, 1);
  EXPECT_EQ(keys[1].lParam, 0x40000001) << "the key was down";
  EXPECT_EQ(keys[2].lParam, static_cast<LPARAM>(0xC0000001u));
  EXPECT_EQ(keys[3].lParam, 1) << "released in between";
  Backend().ReleaseKey(VK_SPACE);
  platform::PumpPending();
}

// A media key the focus window leaves to the default handling becomes its command, which climbs
// to the first window that handles it; a letter makes none.
TEST_F(WindowTest, MediaKeysBecomeAppCommandsThatClimbToTheWindowHandlingThem) {
  HWND top = Top(RECT{0, 0, 30, 30});
  HWND middle = Child(top, RECT{0, 0, 20, 20});
  HWND control = Child(middle, RECT{0, 0, 5, 5});
  // Only the top window answers; the control and the middle window have no handler, so the default
  // handling passes the command on from each.
  Handlers()[top] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_APPCOMMAND) return TRUE;
    return std::nullopt;
  };
  SetFocus(control);
  // A command of 0 marks a key from which no command is expected.
  const struct {
    int key;
    short command;
  } cases[] = {{VK_MEDIA_PLAY_PAUSE, APPCOMMAND_MEDIA_PLAY_PAUSE},
               {VK_MEDIA_STOP, APPCOMMAND_MEDIA_STOP},
               {VK_MEDIA_NEXT_TRACK, APPCOMMAND_MEDIA_NEXTTRACK},
               {VK_MEDIA_PREV_TRACK, APPCOMMAND_MEDIA_PREVIOUSTRACK},
               {'A', 0}};
  for (const auto& c : cases) {
    Log().clear();
    Backend().PressKey(c.key);
    Backend().ReleaseKey(c.key);
    platform::PumpPending();
    std::vector<Recorded> commands = Messages({WM_APPCOMMAND});
    if (c.command == 0) {
      EXPECT_TRUE(commands.empty()) << c.key;
      continue;
    }
    ASSERT_EQ(commands.size(), 3u) << c.key;
    // The climb goes one parent at a time, and wParam stays the window that had the focus.
    const HWND climb[] = {control, middle, top};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(commands[i].hwnd, climb[i]);
      EXPECT_EQ(commands[i].wParam, reinterpret_cast<WPARAM>(control)) << "where it began";
      EXPECT_EQ(GET_APPCOMMAND_LPARAM(commands[i].lParam), c.command);
      EXPECT_EQ(GET_DEVICE_LPARAM(commands[i].lParam), FAPPCOMMAND_KEY);
    }
  }
  // Sent directly, without a key: the handler's answer has to come back down the whole climb to
  // the sender. The command sits in the high word of lParam.
  EXPECT_EQ(SendMessage(control, WM_APPCOMMAND, 0, MAKELPARAM(0, APPCOMMAND_MEDIA_STOP)), TRUE);
  Handlers().clear();
  EXPECT_EQ(SendMessage(control, WM_APPCOMMAND, 0, MAKELPARAM(0, APPCOMMAND_MEDIA_STOP)), FALSE) << "nobody handled it";
}

TEST_F(WindowTest, BadInputGetsAHarmlessAnswer) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(Child(nullptr, RECT{0, 0, 10, 10}), nullptr) << "a child needs a parent";
  // Edges added up from these values would overflow 32 bits. Position and size are each held to
  // the 16-bit range instead: 32767, -32768 and a width of 32767.
  HWND huge = CreateWindowEx(0, kPlainClass, "", WS_POPUP | WS_VISIBLE, 0x7FFFFFF0, -0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(huge, nullptr);
  RECT rect;
  GetWindowRect(huge, &rect);
  EXPECT_EQ(rect.left, 32767);
  EXPECT_EQ(rect.top, -32768);
  EXPECT_EQ(rect.right - rect.left, 32767);
  // A negative width is accepted too. Only the success of the call is checked, and the pump then
  // has to cope with the result.
  EXPECT_TRUE(SetWindowPos(huge, nullptr, -0x7FFFFFFF, 0x7FFFFFFF, -5, 0x7FFFFFFF, SWP_NOZORDER));
  platform::PumpPending();

  HWND stale = Top(RECT{0, 0, 10, 10});
  DestroyWindow(stale);
  auto* garbage = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  // Three kinds of bad handle: one that was a window once, an address that never was, and null.
  for (HWND bad : {stale, garbage, static_cast<HWND>(nullptr)}) {
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_EQ(SendMessage(bad, WM_APP, 0, 0), 0);
    // Null has a meaning of its own in some calls: a message for the thread, the DC of the screen,
    // a timer without a window. For those it must succeed where the other two handles fail.
    EXPECT_EQ(PostMessage(bad, WM_APP, 0, 0) != 0, bad == nullptr);
    EXPECT_FALSE(SetWindowPos(bad, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(GetWindowRect(bad, &rect));
    EXPECT_EQ(GetDC(bad) != nullptr, bad == nullptr);
    EXPECT_EQ(SetTimer(bad, 1, 10, nullptr) != 0, bad == nullptr);
    EXPECT_EQ(SetCapture(bad), nullptr);
    EXPECT_EQ(GetWindowText(bad, nullptr, 10), 0);
  }
  EXPECT_EQ(ReleaseDC(nullptr, reinterpret_cast<HDC>(garbage)), 0);
  EXPECT_FALSE(BeginPaint(huge, nullptr));
  EXPECT_FALSE(EndPaint(huge, nullptr));
  // Runs the queue once more with the message that was posted to no window.
  platform::PumpPending();
}

}  // namespace
}  // namespace wintest
