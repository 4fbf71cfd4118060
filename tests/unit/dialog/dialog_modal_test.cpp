// The modal loop: Escape gives IDCANCEL, Enter the default or the focused push button, Tab moves
// the focus, a close request cancels, and the owner is disabled while the dialog runs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/win.h"
#include "platform/win/window/window_internal.h"
#include "tests/unit/dialog/template_builder.h"

namespace {

using dialog_test::BuildTemplate;
using dialog_test::DialogSpec;

// Each test runs a two-button modal dialog on the memory backend and checks what
// DialogBoxIndirectParam returns. That call blocks until the dialog is gone, so the input has to
// come from inside: the test fills a ModalRun, points `current` at it, and EndOnCommand plays the
// script while handling WM_INITDIALOG. The WM_COMMAND that results ends or destroys the dialog,
// and what the procedure saw goes back to the test through the same ModalRun.
constexpr int kDefaultButton = 7;
constexpr int kOtherButton = 8;
constexpr int kCloseRequest = -100;  // stands for the desktop's close box in a key script

struct ModalRun {
  platform::MemoryBackend* backend = nullptr;
  std::vector<int> script;
  HWND owner = nullptr;
  // Starts TRUE, so the owner test fails if the procedure never looks at the owner.
  BOOL ownerEnabledInside = TRUE;
  bool destroyOnCommand = false;  // goes without EndDialog
};
// EndOnCommand reads this without a null check, so it must be set before a dialog is created. It
// points at a local of the running test, which is why both tests clear it at their end.
ModalRun* current = nullptr;

INT_PTR EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    if (current->owner != nullptr) current->ownerEnabledInside = IsWindowEnabled(current->owner);
    for (int key : current->script) {
      if (key == kCloseRequest) {
        current->backend->RequestClose(dialog->native);
        continue;
      }
      current->backend->PressKey(key);
      current->backend->ReleaseKey(key);
    }
    // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop,
    // Yes; the Tab cases count from there.
    return TRUE;
  }
  // Escape and the close box arrive as IDCANCEL with a zero high word, and BN_CLICKED is 0, so
  // they pass this condition although the template has no button with that id.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (current->destroyOnCommand) {
      DestroyWindow(dialog);
      return TRUE;
    }
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// The static item has no WS_TABSTOP, so Tab goes round the two buttons only: two Tabs are back on
// Yes, and Enter then gives 7.
std::vector<BYTE> TwoButtonDialog() {
  return BuildTemplate(DialogSpec{
      .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
      .cx = 120,
      .cy = 40,
      .caption = "Keys",
      .pointSize = 8,
      .face = "MS Sans Serif",
      .items = {{WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 5, 50, 14, kDefaultButton, 0x0080, "Yes"},
                {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 60, 5, 50, 14, kOtherButton, 0x0080, "No"},
                {WS_CHILD | WS_VISIBLE, 5, 25, 100, 8, 9, 0x0082, "No tab stop here"}}});
}

struct KeyCase {
  const char* name;
  std::vector<int> keys;
  INT_PTR result;
};

class DialogModalTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DialogModalTest, KeysEndTheDialogWithTheRightButton) {
  ModalRun run;
  run.backend = &platform::InstallMemoryBackend();
  run.script = GetParam().keys;
  current = &run;
  std::vector<BYTE> bytes = TwoButtonDialog();
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, dialog_test::AsTemplate(bytes), nullptr, EndOnCommand, 0),
            GetParam().result);
  current = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogModalTest,
                         ::testing::Values(KeyCase{"Escape", {VK_ESCAPE}, IDCANCEL},
                                           KeyCase{"Enter", {VK_RETURN}, kDefaultButton},
                                           KeyCase{"TabEnter", {VK_TAB, VK_RETURN}, kOtherButton},
                                           KeyCase{"TabTabEnter", {VK_TAB, VK_TAB, VK_RETURN}, kDefaultButton},
                                           KeyCase{"SpaceOnFocusedButton", {VK_TAB, VK_SPACE}, kOtherButton},
                                           KeyCase{"CloseBox", {kCloseRequest}, IDCANCEL}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Ended or destroyed, a modal dialog disables its owner while it runs and gives it back after.
class DialogOwnerTest : public ::testing::TestWithParam<bool> {};

TEST_P(DialogOwnerTest, OwnerIsDisabledOnlyWhileTheDialogRuns) {
  ModalRun run;
  run.backend = &platform::InstallMemoryBackend();
  run.script = {VK_ESCAPE};
  run.destroyOnCommand = GetParam();
  current = &run;
  WNDCLASS plain{};
  plain.lpfnWndProc = PlainProc;
  plain.lpszClassName = "DialogOwner";
  RegisterClass(&plain);
  run.owner = CreateWindowEx(0, "DialogOwner", "Owner", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
  std::vector<BYTE> bytes = TwoButtonDialog();
  // When the procedure destroys the dialog, EndDialog never supplies a result, so the call is
  // expected to give -1.
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, dialog_test::AsTemplate(bytes), run.owner, EndOnCommand, 0),
            run.destroyOnCommand ? -1 : IDCANCEL);
  EXPECT_FALSE(run.ownerEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(run.owner));
  DestroyWindow(run.owner);
  current = nullptr;
}

INSTANTIATE_TEST_SUITE_P(EndedOrDestroyed, DialogOwnerTest, ::testing::Bool());

}  // namespace
