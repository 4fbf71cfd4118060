// The push button: BN_CLICKED only for a release inside, the pressed state following the cursor
// while the button is held, and owner-drawn buttons drawn through WM_DRAWITEM.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/win.h"
#include "tests/unit/dialog/template_builder.h"

namespace {

using dialog_test::BuildTemplate;
using dialog_test::DialogSpec;

constexpr int kButton = 40;

// What RecordingProc has seen since the last Open. It is a global because the dialog procedure is
// a plain function with no access to the fixture.
struct Record {
  int clicks = 0;
  std::vector<DRAWITEMSTRUCT> draws;
};
Record record;

INT_PTR RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED) {
    ++record.clicks;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    // Copies the structure, since the pointer is good only while the message is handled. The
    // states and rectangles can be read later, but the device context in the copy must not be
    // drawn on.
    record.draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return FALSE;
}

class ButtonTest : public ::testing::Test {
 protected:
  // Installs a fresh back end and clears the record before the dialog exists, so nothing from an
  // earlier test is counted. The final pump lets the first painting happen, which for an
  // owner-drawn button means its first WM_DRAWITEM has been recorded.
  void Open(DWORD buttonStyle) {
    backend_ = &platform::InstallMemoryBackend();
    record = Record{};
    bytes_ = BuildTemplate(DialogSpec{
        .extended = true,
        .style = WS_POPUP | WS_VISIBLE | DS_SETFONT,
        .x = 10,
        .y = 10,
        .cx = 120,
        .cy = 60,
        .pointSize = 8,
        .face = "MS Sans Serif",
        .items = {{WS_CHILD | WS_VISIBLE | WS_TABSTOP | buttonStyle, 20, 20, 60, 20, kButton, 0x0080, "Press"}}});
    dialog_ = CreateDialogIndirectParam(nullptr, dialog_test::AsTemplate(bytes_), nullptr, RecordingProc, 0);
    ASSERT_NE(dialog_, nullptr);
    button_ = GetDlgItem(dialog_, kButton);
    GetWindowRect(button_, &rect_);
    platform::PumpPending();
  }
  void TearDown() override {
    // Skips a dialog that was never created or is already gone.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }
  // Both points are in screen coordinates, as taken from GetWindowRect, and so is what MoveMouse
  // is given.
  POINT Inside() const { return POINT{(rect_.left + rect_.right) / 2, (rect_.top + rect_.bottom) / 2}; }
  POINT Outside() const { return POINT{rect_.right + 15, rect_.bottom + 5}; }
  void MoveTo(POINT p) {
    backend_->MoveMouse(p);
    platform::PumpPending();
  }
  void Press() {
    backend_->PressButton(1);
    platform::PumpPending();
  }
  void Release() {
    backend_->ReleaseButton(1);
    platform::PumpPending();
  }
  // BM_GETSTATE combines several bits, focus among them, so the pushed bit has to be masked out.
  bool Pushed() { return (SendMessage(button_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

  platform::MemoryBackend* backend_ = nullptr;
  std::vector<BYTE> bytes_;
  HWND dialog_ = nullptr;
  HWND button_ = nullptr;
  RECT rect_{};
};

TEST_F(ButtonTest, ReleaseInsideClicksAndReleaseOutsideDoesNot) {
  Open(BS_PUSHBUTTON);
  MoveTo(Inside());
  Press();
  EXPECT_TRUE(Pushed());
  EXPECT_EQ(GetCapture(), button_);
  EXPECT_EQ(GetFocus(), button_);
  // The button holds the capture, so it still sees the cursor leave its rectangle and the release
  // that follows.
  MoveTo(Outside());
  EXPECT_FALSE(Pushed());
  Release();
  EXPECT_EQ(record.clicks, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // Leaving and coming back with the button held pushes it in again, and the release then counts
  // as one ordinary click.
  MoveTo(Inside());
  Press();
  MoveTo(Outside());
  MoveTo(Inside());
  EXPECT_TRUE(Pushed());
  Release();
  EXPECT_FALSE(Pushed());
  EXPECT_EQ(record.clicks, 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

// The second press of a double click can arrive as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN; the
// button has to treat both alike, which gives two clicks.
TEST_F(ButtonTest, SecondPressOfADoubleClickIsAPress) {
  Open(BS_PUSHBUTTON);
  backend_->DoubleClick(Inside());
  platform::PumpPending();
  EXPECT_EQ(record.clicks, 2);
}

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnSelectedWhilePressed) {
  Open(BS_OWNERDRAW);
  ASSERT_FALSE(record.draws.empty());
  EXPECT_EQ(record.draws.back().itemAction & ODA_DRAWENTIRE, ODA_DRAWENTIRE);
  EXPECT_EQ(record.draws.back().CtlType, ODT_BUTTON);
  EXPECT_EQ(record.draws.back().hwndItem, button_);
  MoveTo(Inside());
  Press();
  ASSERT_FALSE(record.draws.empty());
  // This reference is valid only until the next WM_DRAWITEM, because push_back may move the
  // vector's elements. The checks after the following moves therefore call back() again.
  const DRAWITEMSTRUCT& pressed = record.draws.back();
  EXPECT_TRUE(pressed.itemState & ODS_SELECTED);
  EXPECT_TRUE(pressed.itemState & ODS_FOCUS);
  // The item rectangle is in the button's own coordinates, so its right edge equals the width.
  EXPECT_EQ(pressed.rcItem.right, rect_.right - rect_.left);
  MoveTo(Outside());
  EXPECT_FALSE(record.draws.back().itemState & ODS_SELECTED);
  MoveTo(Inside());
  EXPECT_TRUE(record.draws.back().itemState & ODS_SELECTED);
  Release();
  EXPECT_FALSE(record.draws.back().itemState & ODS_SELECTED);
  EXPECT_EQ(record.clicks, 1);

  // Disabling the button must by itself cause another draw, with the disabled state set.
  EnableWindow(button_, FALSE);
  platform::PumpPending();
  EXPECT_TRUE(record.draws.back().itemState & ODS_DISABLED);
}

TEST_F(ButtonTest, SetStyleMakesTheButtonTheDefault) {
  Open(BS_PUSHBUTTON);
  EXPECT_EQ(SendMessage(button_, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
  SendMessage(button_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLong(button_, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_DEFPUSHBUTTON));
  EXPECT_NE(SendMessage(button_, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
  // The dialog names this button as its default although the test changed only the button's style.
  // The low word holds the id and the high word DC_HASDEFID.
  EXPECT_EQ(SendMessage(dialog_, DM_GETDEFID, 0, 0), MAKELONG(kButton, DC_HASDEFID));
}

}  // namespace
