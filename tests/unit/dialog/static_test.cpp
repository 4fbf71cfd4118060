// Static controls draw their text aligned and wrapped as their style asks, on the dialog's face;
// an icon control without an icon draws nothing but the face.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/win.h"
#include "platform/win/window/window_internal.h"
#include "tests/unit/dialog/template_builder.h"

namespace {

using dialog_test::BuildTemplate;
using dialog_test::DialogSpec;

// The fixture builds one dialog with a static control per style, lets it paint, and the tests then
// read the pixels the memory backend was given to present. RectOf turns a control id into a
// rectangle of the dialog, and InkIn scans that rectangle for dark pixels and reports how far they
// reach. Alignment and wrapping are judged from those extents, so the tests do not depend on exact
// glyph shapes.
constexpr std::uint32_t kFace = 0x00D4D0C8;  // RGB(212, 208, 200) as a BGRX pixel

// TRUE for WM_INITDIALOG only; FALSE for other messages leaves painting and colours to the default
// handling.
INT_PTR QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct Ink {
  // Starts beyond any real column so the first dark pixel lowers it. With no ink at all it keeps
  // this value and `right` stays -1, so check `right` before using `left`.
  int left = 1 << 30;
  int right = -1;
  int bottom = -1;
  int faceless = 0;  // pixels that are neither ink nor face
};

class StaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::InstallMemoryBackend();
    bytes_ = BuildTemplate(
        DialogSpec{.style = WS_POPUP | WS_VISIBLE | DS_SETFONT,
                   .cx = 200,
                   .cy = 100,
                   .pointSize = 8,
                   .face = "MS Sans Serif",
                   .items = {{WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 5, 100, 10, 1, 0x0082, "Left"},
                             {WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 20, 100, 10, 2, 0x0082, "Centre"},
                             {WS_CHILD | WS_VISIBLE | SS_RIGHT, 10, 35, 100, 10, 3, 0x0082, "Right"},
                             {WS_CHILD | WS_VISIBLE, 120, 5, 40, 40, 4, 0x0082, "wrap these words over lines"},
                             {WS_CHILD | WS_VISIBLE | SS_ICON, 10, 60, 20, 20, 5, 0x0082, ""}}});
    dialog_ = CreateDialogIndirectParam(nullptr, dialog_test::AsTemplate(bytes_), nullptr, QuietProc, 0);
    ASSERT_NE(dialog_, nullptr);
    // The controls have to paint before their pixels can be read, so the pending messages are run
    // first.
    platform::PumpPending();
    window_ = backend_->NativeWindow(dialog_->native);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { DestroyWindow(dialog_); }

  RECT RectOf(int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog_, id), &r);
    // A RECT is laid out as two POINTs, hence the count of 2: both corners go from screen to
    // dialog coordinates in one call.
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Dark pixels inside a rectangle of the dialog's presented pixels.
  Ink InkIn(const RECT& r) {
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        std::uint32_t p = window_->presented[static_cast<std::size_t>(y) * window_->presentedWidth + x] & 0xFFFFFF;
        int level = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        // `level` is the sum of three channels, 0 to 765. Below 300 counts as ink. The face adds
        // up to 212 + 208 + 200 = 620, above the 600 limit below, so it has to be excluded by its
        // exact colour. Levels from 300 to 600, such as smoothed glyph edges, are not counted.
        if (level < 3 * 100) {
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.bottom = std::max(ink.bottom, y);
        } else if (p != kFace && level > 3 * 200) {
          ++ink.faceless;
        }
      }
    }
    return ink;
  }

  platform::MemoryBackend* backend_ = nullptr;
  std::vector<BYTE> bytes_;
  HWND dialog_ = nullptr;
  const platform::MemoryBackend::Window* window_ = nullptr;
};

TEST_F(StaticTest, TextIsAlignedAsTheStyleAsks) {
  RECT left = RectOf(1);
  RECT centre = RectOf(2);
  RECT right = RectOf(3);
  Ink l = InkIn(left);
  Ink c = InkIn(centre);
  Ink r = InkIn(right);
  ASSERT_GE(l.right, 0);
  ASSERT_GE(c.right, 0);
  ASSERT_GE(r.right, 0);
  EXPECT_LE(l.left - left.left, 2);
  EXPECT_LE(right.right - 1 - r.right, 2);
  EXPECT_NEAR((c.left + c.right) / 2.0, (centre.left + centre.right - 1) / 2.0, 2.0);
  // The left-aligned text must end well short of the right edge; text that filled its rectangle
  // would look the same under every alignment.
  EXPECT_GT(right.right - 1 - l.right, 20);
}

TEST_F(StaticTest, LongTextWrapsWithinItsRectangle) {
  RECT wrap = RectOf(4);
  Ink ink = InkIn(wrap);
  ASSERT_GE(ink.right, 0);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog_, WM_GETFONT, 0, 0));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The dialog still uses the font, so it is taken out of the DC before the DC goes.
  SelectObject(dc, old);
  DeleteDC(dc);
  // Ink deeper than two line heights means that at least a third line was drawn.
  EXPECT_GT(ink.bottom - wrap.top, 2 * tm.tmHeight);
}

TEST_F(StaticTest, FaceIsTheButtonFaceAndAMissingIconDrawsNothing) {
  RECT client{};
  GetClientRect(dialog_, &client);
  // Row 0, column 5: above the topmost controls, so this is bare dialog background.
  EXPECT_EQ(window_->presented[5] & 0xFFFFFF, kFace);
  Ink icon = InkIn(RectOf(5));
  EXPECT_EQ(icon.right, -1);
  EXPECT_EQ(icon.faceless, 0);
  EXPECT_EQ(SendDlgItemMessage(dialog_, 5, STM_GETICON, 0, 0), 0);
}

}  // namespace
