// The window system's own message box: one push button per answer of its type, the first the
// default and focused; Escape and the close box give the cancel answer where the type has one;
// the owner is disabled while it runs and the box stands centred on it; the box grows with its text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/win.h"
#include "platform/win/window/window_internal.h"

namespace {

// The tests let MessageBox put up a box on the memory backend and operate it from within its own
// loop. MessageBox blocks, so a test first hands Script a list of steps; the backend's idle
// handler runs one each time the box waits for input, and the steps inspect the window, press keys
// or click until the box closes. Only then does MessageBox return the answer to be checked. Script
// therefore has to come before the MessageBox call, and a step may refer to locals of the test
// that is still waiting.
constexpr int kClose = -100;  // stands for the desktop's close box in a key script

class DrawnMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::InstallMemoryBackend();
    backend_->LeaveMessageBoxesToTheWindowSystem();
  }

  // Runs `steps` one by one whenever the box waits for input.
  void Script(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    backend_->SetIdleHandler([this] {
      // False once the steps are used up; true after a step has run and may have produced input.
      if (next_ >= steps_.size()) return false;
      // The index moves on before the step runs, so if a step makes the box wait again, the next
      // step follows and not the same one.
      steps_[next_++]();
      return true;
    });
  }

  // Steps that press the keys of `keys` (kClose: the close box), each when the box waits.
  std::vector<std::function<void()>> Keys(const std::vector<int>& keys) {
    std::vector<std::function<void()>> steps;
    for (int key : keys) {
      // `key` is captured by value because the step runs after this loop is over. Box() is called
      // inside the step, since the box does not exist yet while the list is built.
      steps.push_back([this, key] {
        if (key == kClose) {
          backend_->RequestClose(Box()->native);
          return;
        }
        backend_->PressKey(key);
        backend_->ReleaseKey(key);
      });
    }
    return steps;
  }

  // Finds the box by the dialog class and its caption, so a test has to title its box "Hata". Null
  // means no box is up, which the tests use to check that it has gone.
  static HWND Box() { return FindWindow("#32770", "Hata"); }

  // Walks the children in sibling order and keeps those of class BUTTON, leaving out the text and
  // icon. The tests index the result: [0] is the first answer, [1] the second.
  static std::vector<HWND> Buttons(HWND box) {
    std::vector<HWND> buttons;
    char name[16] = {};
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      GetClassName(child, name, sizeof name);
      if (std::string(name) == "BUTTON") buttons.push_back(child);
    }
    return buttons;
  }

  static SIZE SizeOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  platform::MemoryBackend* backend_ = nullptr;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
};

// Expected ids and captions in sibling order; the first is the answer Return must give.
struct ButtonsCase {
  UINT type;
  std::vector<std::pair<int, std::string>> buttons;
};

TEST_F(DrawnMessageBoxTest, EachTypeShowsItsButtonsAndReturnConfirmsTheFirst) {
  const ButtonsCase cases[] = {
      {MB_OK, {{IDOK, "OK"}}},
      {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}},
      {MB_ABORTRETRYIGNORE, {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}}},
      {MB_YESNOCANCEL, {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}}},
      {MB_YESNO, {{IDYES, "Yes"}, {IDNO, "No"}}},
      {MB_RETRYCANCEL, {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}}},
  };
  for (const ButtonsCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Capturing `c` by reference works because MessageBox below runs the step within the same
    // iteration.
    std::vector<std::function<void()>> steps{[&] {
      HWND box = Box();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(IsWindowVisible(box));
      std::vector<HWND> buttons = Buttons(box);
      ASSERT_EQ(buttons.size(), c.buttons.size());
      // Screen coordinates: each button must start to the right of where the one before it ended,
      // and the first to the right of column 0.
      LONG previousRight = 0;
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        char text[16] = {};
        GetWindowText(buttons[i], text, sizeof text);
        EXPECT_EQ(GetDlgCtrlID(buttons[i]), c.buttons[i].first);
        EXPECT_EQ(text, c.buttons[i].second);
        // The mask keeps only the button kind, so WS_CHILD, WS_TABSTOP and other style bits do not
        // disturb the comparison.
        EXPECT_EQ(GetWindowLong(buttons[i], GWL_STYLE) & BS_TYPEMASK, i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        RECT r{};
        GetWindowRect(buttons[i], &r);
        EXPECT_GT(r.left, previousRight);  // a row, left to right, apart
        previousRight = r.right;
      }
      EXPECT_EQ(GetFocus(), buttons[0]);
      backend_->PressKey(VK_RETURN);
      backend_->ReleaseKey(VK_RETURN);
    }};
    Script(steps);
    EXPECT_EQ(MessageBox(nullptr, "Bir hata", "Hata", c.type), c.buttons[0].first);
    EXPECT_EQ(Box(), nullptr);
  }
}

struct KeysCase {
  const char* name;
  UINT type;
  std::vector<int> keys;
  int answer;
};

// Adds a parameter to the fixture while the fixture itself stays usable by the plain TEST_F tests.
class DrawnMessageBoxKeysTest : public DrawnMessageBoxTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(DrawnMessageBoxKeysTest, KeysAnswerTheBox) {
  // The keys are spread over separate waits. For EscapeThenTabOnYesNo, Escape leaves the box up,
  // Tab moves from Yes to No, and Return then gives IDNO.
  Script(Keys(GetParam().keys));
  EXPECT_EQ(MessageBox(nullptr, "Bir hata", "Hata", GetParam().type), GetParam().answer);
  EXPECT_EQ(Box(), nullptr);
}

// Where the type has no Cancel, Escape and the close box leave the box up: a later key answers it.
INSTANTIATE_TEST_SUITE_P(
    Keys, DrawnMessageBoxKeysTest,
    ::testing::Values(KeysCase{"EscapeOnOk", MB_OK, {VK_ESCAPE}, IDOK}, KeysCase{"CloseOnOk", MB_OK, {kClose}, IDOK},
                      KeysCase{"EscapeOnOkCancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
                      KeysCase{"CloseOnYesNoCancel", MB_YESNOCANCEL, {kClose}, IDCANCEL},
                      KeysCase{"EscapeOnRetryCancel", MB_RETRYCANCEL, {VK_ESCAPE}, IDCANCEL},
                      KeysCase{"TabReturnOnOkCancel", MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
                      KeysCase{"TabTabSpaceOnYesNoCancel", MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_SPACE}, IDCANCEL},
                      KeysCase{"TabWrapsRound", MB_YESNO, {VK_TAB, VK_TAB, VK_RETURN}, IDYES},
                      KeysCase{"EscapeThenTabOnYesNo", MB_YESNO, {VK_ESCAPE, VK_TAB, VK_RETURN}, IDNO},
                      KeysCase{"CloseThenReturnOnAbortRetryIgnore", MB_ABORTRETRYIGNORE, {kClose, VK_RETURN}, IDABORT}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(DrawnMessageBoxTest, TheOwnerIsDisabledWhileAClickedBoxStandsCentredOnIt) {
  WNDCLASS plain{};
  plain.lpfnWndProc = PlainProc;
  plain.lpszClassName = "BoxOwner";
  RegisterClass(&plain);
  HWND owner = CreateWindowEx(0, "BoxOwner", "Owner", WS_POPUP | WS_VISIBLE, 100, 80, 600, 400, nullptr, nullptr,
                              nullptr, nullptr);
  HWND child = CreateWindowEx(0, "BoxOwner", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, owner, nullptr, nullptr, nullptr);
  Script({[&] {
    HWND box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    RECT r{};
    GetWindowRect(box, &r);
    // The owner spans 100 to 700 across and 80 to 480 down, so its centre is (400, 280). One pixel
    // of slack allows for halving an odd size.
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 400), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 280), 1);
    RECT cancel{};
    GetWindowRect(Buttons(box)[1], &cancel);
    backend_->Click(POINT{(cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2});
  }});
  // The child is passed, yet the step expects its top-level window as the box's owner: a child
  // window cannot own a popup, so the owner has to be looked up from it.
  EXPECT_EQ(MessageBox(child, "Bir hata", "Hata", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
  ASSERT_EQ(backend_->MessageBoxes().size(), 1u);
  EXPECT_EQ(backend_->MessageBoxes()[0].owner, owner->native);
  DestroyWindow(owner);
}

TEST_F(DrawnMessageBoxTest, TheBoxGrowsWithItsTextAndItsIcon) {
  const std::string line = "Resimden Region Olu\xFEturulamad\xFD";
  std::string paragraph;
  for (int i = 0; i < 12; ++i) paragraph += line + " ";
  struct Seen {
    SIZE box;
    SIZE text;
  };
  // Shows one box, measures it while it is up, closes it with Return and hands back the sizes. The
  // step fills `seen` during MessageBox, so the sizes are there only after that call.
  auto shown = [&](const std::string& text, UINT type) {
    Seen seen{};
    Script({[&] {
      HWND box = Box();
      ASSERT_NE(box, nullptr);
      // The text label must be the first child even in a box with an icon, or the comparison of
      // its text below fails.
      HWND label = GetWindow(box, GW_CHILD);
      seen = Seen{SizeOf(box), SizeOf(label)};
      // Room for the longest text: the paragraph is 12 times 31 characters, 372 in all, plus the
      // terminator.
      char inside[512] = {};
      GetWindowText(label, inside, sizeof inside);
      EXPECT_EQ(inside, text);
      // The label holds every line of its text.
      HDC dc = GetDC(label);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      // DT_CALCRECT draws nothing: it wraps the text at the label's real width and sets the bottom
      // to the height needed. The font selected above has to match the label's for the two heights
      // to be comparable.
      RECT need{0, 0, seen.text.cx, 0};
      DrawText(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      ReleaseDC(label, dc);
      EXPECT_GE(seen.text.cy, need.bottom);
      backend_->PressKey(VK_RETURN);
      backend_->ReleaseKey(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(nullptr, text.c_str(), "Hata", type), IDOK);
    return seen;
  };
  const Seen shortBox = shown("Hata", MB_OK);
  const Seen oneLine = shown(line, MB_OK);
  const Seen threeLines = shown(line + "\n" + line + "\n" + line, MB_OK);
  const Seen wrapped = shown(paragraph, MB_OK);
  const Seen withIcon = shown(line, MB_OK | MB_ICONERROR);
  EXPECT_GT(oneLine.box.cx, shortBox.box.cx);
  // The widest line is the same in both boxes, so only the height may follow the number of lines.
  EXPECT_EQ(threeLines.box.cx, oneLine.box.cx);
  EXPECT_EQ(threeLines.text.cy, 3 * oneLine.text.cy);
  EXPECT_GT(threeLines.box.cy, oneLine.box.cy);
  // A long paragraph wraps at a width of its own, well inside the screen.
  EXPECT_GT(wrapped.text.cy, 3 * oneLine.text.cy);
  EXPECT_LT(wrapped.box.cx, 1024 / 2);
  EXPECT_GT(withIcon.box.cx, oneLine.box.cx);
}

TEST_F(DrawnMessageBoxTest, ABoxWithAnIconSoundsItsKind) {
  // One script serves both boxes: the first Return closes the warning box, the second the plain
  // one. Only the first has an icon, so a single beep is expected.
  Script(Keys({VK_RETURN, VK_RETURN}));
  MessageBox(nullptr, "Bir hata", "Hata", MB_OK | MB_ICONWARNING);
  MessageBox(nullptr, "Bir hata", "Hata", MB_OK);
  EXPECT_EQ(backend_->Beeps(), std::vector<UINT>{MB_ICONWARNING});
}

}  // namespace
