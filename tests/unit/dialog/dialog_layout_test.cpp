// Dialog templates of both forms become windows of the right pixel sizes: the dialog units are
// converted with the template font's measured base units.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/win.h"
#include "tests/unit/dialog/template_builder.h"

namespace {

using dialog_test::BuildTemplate;
using dialog_test::DialogSpec;
using dialog_test::ItemSpec;

// Returns TRUE for WM_INITDIALOG alone and leaves every other message to the dialog's default
// handling.
INT_PTR QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The platform's base units: the average width of the 52 letters and the text height.
SIZE MeasureBaseUnits(int pixelHeight, LONG weight, const char* face) {
  LOGFONT lf{};
  // A negative height asks for the font's em height; a positive one would mean the cell height and
  // select a smaller font.
  lf.lfHeight = -pixelHeight;
  lf.lfWeight = weight;
  // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so the name stays
  // terminated even when it is cut.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirect(&lf);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  SIZE extent{};
  TEXTMETRIC tm{};
  EXPECT_TRUE(GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent));
  EXPECT_TRUE(GetTextMetrics(dc, &tm));
  // The old font goes back in first, because a font must not be deleted while it is selected into
  // a device context.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(reinterpret_cast<HGDIOBJ>(font));
  // Averages the 52 letters with rounding to the nearest pixel: an extent of 338 gives 13 after
  // the division by 26, and (13 + 1) / 2 is 7 for an average of 6.5.
  return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

// Converts dialog units to pixels, rounding halves up: 235 units at a base width of 6 are (1410 +
// 2) / 4 = 353, where the exact value is 352.5. Horizontal values use 4 units per base width and
// vertical ones 8 per base height. The rounding holds for values that are not negative.
int Scale(int units, int base, int per) { return (units * base + per / 2) / per; }

RECT ClientRectOf(HWND control, HWND dialog) {
  RECT r{};
  GetWindowRect(control, &r);
  // The rectangle is passed as two points, and a null source window stands for the screen.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// One template and the font height its point size must lead to, for example 8 * 96 / 72 = 10.67,
// rounded to 11.
struct LayoutCase {
  const char* name;
  DialogSpec spec;
  int pixelHeight;  // the font's em height: points at 96 dots per inch
};

class DialogLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override { platform::InstallMemoryBackend(); }
};

TEST_P(DialogLayoutTest, DialogAndControlsGetTheirPixelRectangles) {
  const LayoutCase& c = GetParam();
  // The base units are measured from the same font instead of written down, so the expected
  // rectangles follow whatever font the system supplies under that name.
  SIZE base = MeasureBaseUnits(c.pixelHeight, c.spec.weight, c.spec.face.c_str());
  // Guards against a measurement that failed or came out tiny: with base units of zero, every
  // expected size below would be zero as well.
  ASSERT_GT(base.cx, 3);
  ASSERT_GT(base.cy, 8);
  std::vector<BYTE> bytes = BuildTemplate(c.spec);
  HWND dialog = CreateDialogIndirectParam(nullptr, dialog_test::AsTemplate(bytes), nullptr, QuietProc, 0);
  ASSERT_NE(dialog, nullptr);

  RECT client{};
  GetClientRect(dialog, &client);
  // The template's size is that of the client area, so caption and frame come on top of it and are
  // not compared here.
  EXPECT_EQ(client.right, Scale(c.spec.cx, base.cx, 4));
  EXPECT_EQ(client.bottom, Scale(c.spec.cy, base.cy, 8));
  // MapDialogRect has to use the same base units and the same rounding as the creation of the
  // dialog.
  RECT mapped{0, 0, c.spec.cx, c.spec.cy};
  ASSERT_TRUE(MapDialogRect(dialog, &mapped));
  EXPECT_EQ(mapped.right, client.right);
  EXPECT_EQ(mapped.bottom, client.bottom);

  HFONT dialogFont = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(dialogFont, nullptr);
  LOGFONT used{};
  ASSERT_GT(GetObject(reinterpret_cast<HGDIOBJ>(dialogFont), sizeof used, &used), 0);
  EXPECT_EQ(used.lfHeight, -c.pixelHeight);
  EXPECT_STREQ(used.lfFaceName, c.spec.face.c_str());

  // Controls are looked up by id, so the ids within one template must differ.
  for (const ItemSpec& item : c.spec.items) {
    SCOPED_TRACE(item.text);
    HWND control = GetDlgItem(dialog, static_cast<int>(item.id));
    ASSERT_NE(control, nullptr);
    // The template places controls relative to the dialog's client area, so the screen rectangle
    // is converted before it is compared.
    RECT r = ClientRectOf(control, dialog);
    int left = Scale(item.x, base.cx, 4);
    int top = Scale(item.y, base.cy, 8);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right - r.left, Scale(item.cx, base.cx, 4));
    EXPECT_EQ(r.bottom - r.top, Scale(item.cy, base.cy, 8));
    char text[64] = {};
    GetWindowText(control, text, sizeof text);
    EXPECT_EQ(std::string(text), item.text);
    // The control must hold the very same font handle as the dialog, not an equal font of its own.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)), dialogFont);
  }
  DestroyWindow(dialog);
}

// Used by both layout cases and by the test of shortened templates, which expects exactly three
// items, so adding one here means changing that count.
std::vector<ItemSpec> AboutLikeItems() {
  return {
      {WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 40, 10, 119, 8, 11, 0x0082, "QMZ Version 1.0"},
      {WS_CHILD | WS_VISIBLE, 40, 25, 119, 8, 12, 0x0082, "Second line"},
      {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 7, 50, 14, IDOK, 0x0080, "OK"},
  };
}

// The About box's layout, in the old form with an 8 point font and in the extended form with a
// bold 10 point one (13.3 pixels, rounded to 13).
INSTANTIATE_TEST_SUITE_P(BothForms, DialogLayoutTest,
                         ::testing::Values(LayoutCase{"Dialog",
                                                      DialogSpec{
                                                          .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                                          .cx = 235,
                                                          .cy = 55,
                                                          .caption = "About",
                                                          .pointSize = 8,
                                                          .face = "MS Sans Serif",
                                                          .items = AboutLikeItems()},
                                                      11},
                                           LayoutCase{"DialogEx",
                                                      DialogSpec{.extended = true,
                                                                 .style = WS_POPUP | DS_SETFONT,
                                                                 .exStyle = WS_EX_APPWINDOW,
                                                                 .cx = 320,
                                                                 .cy = 253,
                                                                 .pointSize = 10,
                                                                 .weight = FW_BOLD,
                                                                 .face = "Arial",
                                                                 .items = AboutLikeItems()},
                                                      13}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class DialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::InstallMemoryBackend(); }
};

// The whole template is parsed first to prove the bytes are good, so every later refusal is due to
// the missing end alone. The loop runs from 0 to one byte less than the full size and so cuts
// through every field, string and item.
TEST_F(DialogTemplateTest, TemplateCutShortIsRefusedAtEveryLength) {
  DialogSpec spec{.style = WS_POPUP | DS_SETFONT,
                  .cx = 100,
                  .cy = 50,
                  .caption = "Cut",
                  .pointSize = 8,
                  .face = "MS Sans Serif",
                  .items = AboutLikeItems()};
  std::vector<BYTE> bytes = BuildTemplate(spec);
  platform::win::DialogTemplate parsed;
  ASSERT_TRUE(platform::win::ParseDialogTemplate(bytes.data(), bytes.size(), &parsed));
  EXPECT_EQ(parsed.items.size(), 3u);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(platform::win::ParseDialogTemplate(bytes.data(), size, &parsed)) << size;
  }
}

// An EnumWindows callback: count carries the address of an int, and returning TRUE keeps the
// enumeration going to the last window.
BOOL CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(DialogTemplateTest, UnknownControlClassFailsTheWholeDialog) {
  DialogSpec spec{.extended = true,
                  .style = WS_POPUP,
                  .cx = 100,
                  .cy = 50,
                  .items = {{WS_CHILD | WS_VISIBLE, 1, 1, 10, 10, 5, 0, "x", "NoSuchClass"}}};
  std::vector<BYTE> bytes = BuildTemplate(spec);
  EXPECT_EQ(CreateDialogIndirectParam(nullptr, dialog_test::AsTemplate(bytes), nullptr, QuietProc, 0), nullptr);
  // The failed creation must leave nothing behind, so no top-level window may exist afterwards,
  // not even the dialog itself.
  int windows = 0;
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&windows));
  EXPECT_EQ(windows, 0);
  // The modal call reports the same failure as -1, which cannot be confused with a null handle or
  // a dialog result of 0.
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, dialog_test::AsTemplate(bytes), nullptr, QuietProc, 0), -1);
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The style and position put into the template, and where the dialog should land. The onOwner
// field is read only when centred is set.
struct PlacementCase {
  const char* name;
  DWORD style;
  short x, y;
  bool withOwner;
  bool onOwner;  // centred on the owner; otherwise centred in the work area, or at x, y
  bool centred;
};

class DialogPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPlacementTest, DialogGoesWhereAUserExpects) {
  const PlacementCase& c = GetParam();
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  // The work area starts 40 pixels down, so its middle is at 404 while the screen's is at 384, and
  // a dialog centred on the whole screen would fail.
  const RECT work{0, 40, 1024, 768};
  backend.SetScreen(RECT{0, 0, 1024, 768}, work);
  WNDCLASS plain{};
  plain.lpfnWndProc = PlainProc;
  plain.lpszClassName = "PlacementOwner";
  RegisterClass(&plain);
  const RECT ownerRect{100, 100, 500, 400};
  // The size of 400 x 300 has to agree with ownerRect, which the expected position is worked out
  // from.
  HWND owner = c.withOwner ? CreateWindowEx(0, "PlacementOwner", "", WS_POPUP | WS_VISIBLE, ownerRect.left,
                                            ownerRect.top, 400, 300, nullptr, nullptr, nullptr, nullptr)
                           : nullptr;
  std::vector<BYTE> bytes = BuildTemplate(DialogSpec{.style = c.style | DS_SETFONT,
                                                     .x = c.x,
                                                     .y = c.y,
                                                     .cx = 100,
                                                     .cy = 40,
                                                     .caption = "Placed",
                                                     .pointSize = 8,
                                                     .face = "MS Sans Serif"});
  HWND dialog = CreateDialogIndirectParam(nullptr, dialog_test::AsTemplate(bytes), owner, QuietProc, 0);
  ASSERT_NE(dialog, nullptr);
  RECT r{};
  GetWindowRect(dialog, &r);
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  if (c.centred) {
    // Uses the dialog's actual outer size, caption and frame included, so the window as a whole is
    // centred and not just its client area.
    const RECT& around = c.onOwner ? ownerRect : work;
    EXPECT_EQ(r.left, around.left + (around.right - around.left - w) / 2);
    EXPECT_EQ(r.top, around.top + (around.bottom - around.top - h) / 2);
  } else {
    // The position in the template is in dialog units as well, so it is converted with the
    // dialog's own font before the comparison.
    RECT expected{c.x, c.y, c.x, c.y};
    ASSERT_TRUE(MapDialogRect(dialog, &expected));
    // With an owner the position counts from the corner of the owner's client area, and without
    // one from the corner of the screen, which the zero point stands for.
    POINT origin{0, 0};
    if (owner != nullptr) ClientToScreen(owner, &origin);
    EXPECT_EQ(r.left, origin.x + expected.left);
    EXPECT_EQ(r.top, origin.y + expected.top);
  }
  DestroyWindow(dialog);
  if (owner != nullptr) DestroyWindow(owner);
}

// Shared by the first four cases, so that owner, DS_CENTER and position are all that differ
// between them.
constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// A captioned modal frame at 0, 0 is centred, on its owner if it has one. DS_CENTER chooses the
// work area even when there is an owner. The same captioned style at 20, 10 stays where the
// template puts it, and so does a plain popup at 0, 0, so neither the zero position nor the style
// is enough alone.
INSTANTIATE_TEST_SUITE_P(
    Placement, DialogPlacementTest,
    ::testing::Values(PlacementCase{"ModalFrameAlone", kCaptioned, 0, 0, false, false, true},
                      PlacementCase{"ModalFrameOnOwner", kCaptioned, 0, 0, true, true, true},
                      PlacementCase{"CenterStyleIgnoresOwner", kCaptioned | DS_CENTER, 0, 0, true, false, true},
                      PlacementCase{"PositionedKeepsPosition", kCaptioned, 20, 10, true, false, false},
                      PlacementCase{"CaptionlessStaysAtOrigin", WS_POPUP, 0, 0, false, false, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
