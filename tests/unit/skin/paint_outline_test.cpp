/*
 * Checks the dialog's painting and the outline that ApplyWindowRegion makes from a mask. Painting
 * is judged by the log's order and by single pixels of the window. Outlines are judged by the
 * region the window reports, the shape the native window was given and the message boxes shown on
 * failure. Counts of live regions, taken before and after, show that none is left behind; pending
 * paints have to be pumped before a count, since an update region is counted too.
 */
#include <algorithm>

#include "gfx/bitmaps.h"
#include "platform/win/testing.h"
#include "skin_fixture.h"
#include "tests/support/dib.h"

namespace skin_test {
namespace {

using Lines = std::vector<std::string>;
using test_support::MakeBitmap;

// Pixels are 0x00RRGGBB with the top byte zero, so whole values can be compared.
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;

// Everything after the dialog's own paint: each control exactly once, in any order.
Lines ControlPaintsAfterTheDialog() {
  // Each dialog paint discards what was gathered before it, so only lines after the last one
  // remain. The log "paint B, paint dialog, paint X, paint B" gives "paint B, paint X". A control
  // painted twice stays in the result twice, and without a dialog paint the result is empty.
  const Lines& log = Log();
  Lines after;
  bool seenDialog = false;
  for (const std::string& line : log) {
    if (line == "paint dialog") {
      seenDialog = true;
      after.clear();
    } else if (seenDialog) {
      after.push_back(line);
    }
  }
  // Sorting makes the comparison independent of the order in which controls paint.
  std::sort(after.begin(), after.end());
  return after;
}

TEST_F(SkinDialogTest, PaintStretchesTheMainImageOverTheWholeClientAreaThenEveryControlRepaints) {
  CreateWindow();
  dialog_.Add<TestButton>(dialog_.m_buttons, "B", RECT{10, 10, 40, 30});
  dialog_.Add<TestTrackbar>(dialog_.m_trackbars, "T", RECT{50, 10, 150, 30});
  dialog_.Add<TestText>(dialog_.m_texts, "X", RECT{10, 100, 200, 120});
  dialog_.Add<TestProgress>(dialog_.m_progressBars, "P", RECT{10, 150, 200, 160});
  // Four quadrants of 2 × 2 pixels, stretched to 272 × 187.
  dialog_.m_mainImage.Attach(MakeBitmap(2, 2, {0x00110000, 0x00002200, 0x00000033, 0x00444444}));
  platform::PumpPending();
  Log().clear();

  // Only a corner away from every control is invalid; the dialog still draws everything.
  const RECT corner{260, 0, 272, 5};
  dialog_.InvalidateRect(&corner, FALSE);
  platform::PumpPending();
  // Log().front() below needs at least one line.
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ("paint dialog", Log().front());
  EXPECT_EQ((Lines{"paint B", "paint P", "paint T", "paint X"}), ControlPaintsAfterTheDialog());
  EXPECT_EQ(0x00110000u, DialogPixel(0, 0));
  EXPECT_EQ(0x00002200u, DialogPixel(271, 0));
  EXPECT_EQ(0x00000033u, DialogPixel(0, 186));
  EXPECT_EQ(0x00444444u, DialogPixel(271, 186));
  // The pixels either side of the middle (row 93 of 187 lies under the lower source row).
  EXPECT_EQ(0x00110000u, DialogPixel(135, 92));
  // The width splits evenly: columns 0 to 135 show the left source column and 136 to 271 the right
  // one.
  EXPECT_EQ(0x00444444u, DialogPixel(136, 93));
}

TEST_F(SkinDialogTest, WithoutAMainImageNothingIsDrawnButControlsStillRepaint) {
  CreateWindow();
  dialog_.Add<TestButton>(dialog_.m_buttons, "B", RECT{10, 10, 40, 30});
  dialog_.Add<TestText>(dialog_.m_texts, "X", RECT{10, 100, 200, 120});
  platform::PumpPending();
  // This pixel lies outside both controls. It must survive the repaint, which shows that a dialog
  // without a main image neither draws nor erases there.
  HDC dc = ::GetDC(dialog_.m_hWnd);
  ::SetPixel(dc, 100, 60, RGB(1, 2, 3));
  ::ReleaseDC(dialog_.m_hWnd, dc);
  Log().clear();

  const RECT corner{260, 0, 272, 5};
  dialog_.InvalidateRect(&corner, FALSE);
  platform::PumpPending();
  EXPECT_EQ((Lines{"paint B", "paint X"}), ControlPaintsAfterTheDialog());
  // DialogPixel gives red in the high byte, so RGB(1, 2, 3) reads as 0x00010203, where a COLORREF
  // would hold 0x00030201.
  EXPECT_EQ(0x00010203u, DialogPixel(100, 60));
}

TEST_F(SkinDialogTest, ANullMaskShowsTheFirstMessageOnceAndTheWindowStaysRectangular) {
  CreateWindow();
  const int regionsBefore = platform::LiveGdiObjects(OBJ_REGION);
  dialog_.ApplyWindowRegion(nullptr);
  // A CBitmap that never had a handle attached; it is used at the end of the test.
  CBitmap empty;
  ASSERT_EQ(1u, backend_->MessageBoxes().size());
  const platform::MemoryBackend::MessageBoxRecord& box = backend_->MessageBoxes().front();
  EXPECT_EQ("Resimden Region Olu\u015Fturulamad\u0131", box.textUtf8);
  EXPECT_EQ("Hata", box.captionUtf8);
  EXPECT_EQ(MB_OK, box.type);
  EXPECT_NE(0u, box.owner);
  // GetWindowRgn copies into a region that must already exist, and returns ERROR when the window
  // has none. The probe belongs to the test and is deleted before regions are counted.
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(ERROR, ::GetWindowRgn(dialog_.m_hWnd, probe));
  DeleteObject(probe);
  ASSERT_NE(nullptr, DialogNative());
  EXPECT_FALSE(DialogNative()->shape.has_value());
  // The window keeps an update region until it has painted.
  platform::PumpPending();
  EXPECT_EQ(regionsBefore, platform::LiveGdiObjects(OBJ_REGION));

  // An empty bitmap object is no better than none.
  dialog_.ApplyWindowRegion(&empty);
  EXPECT_EQ(2u, backend_->MessageBoxes().size());
}

// A mask the size of the dialog: white outside a disc, black inside, with one near-white pixel.
std::vector<std::uint32_t> DiscMask() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kDialogHeight; ++y) {
    for (int x = 0; x < kDialogWidth; ++x) {
      const int dx = x - 136;
      const int dy = y - 93;
      // The edge belongs to the disc: at y = 93, x = 216 gives 80 * 80 and is black, while x = 217
      // is white.
      pixels.push_back(dx * dx + dy * dy <= 80 * 80 ? kBlack : kWhite);
    }
  }
  // The pixel at column 3, row 2, far outside the disc. It differs from white by one step of blue,
  // so it catches a comparison that allows near matches.
  pixels[2 * kDialogWidth + 3] = 0x00FFFFFE;
  return pixels;
}

TEST_F(SkinDialogTest, ARealMaskGivesTheWindowExactlyItsNonWhitePixels) {
  CreateWindow();
  const std::vector<std::uint32_t> pixels = DiscMask();
  CBitmap mask;
  mask.Attach(MakeBitmap(kDialogWidth, kDialogHeight, pixels));
  dialog_.ApplyWindowRegion(&mask);
  EXPECT_TRUE(backend_->MessageBoxes().empty());

  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(ERROR, ::GetWindowRgn(dialog_.m_hWnd, region));
  int mismatches = 0;
  for (int y = 0; y < kDialogHeight; ++y) {
    for (int x = 0; x < kDialogWidth; ++x) {
      // The rule under test: every pixel that is not exactly white belongs to the window.
      const bool inside = pixels[y * kDialogWidth + x] != kWhite;
      // PtInRegion returns a BOOL, which is turned into a bool before the two are compared.
      if ((PtInRegion(region, x, y) != FALSE) != inside) ++mismatches;
    }
  }
  EXPECT_EQ(0, mismatches);
  // The near-white pixel is part of the outline, cut off from the disc.
  EXPECT_TRUE(PtInRegion(region, 3, 2));
  DeleteObject(region);
  ASSERT_NE(nullptr, DialogNative());
  EXPECT_TRUE(DialogNative()->shape.has_value());
  // The mask stays the caller's.
  EXPECT_NE(nullptr, mask.GetSafeHandle());
}

TEST_F(SkinDialogTest, ARefusedRegionShowsTheSecondMessageAndIsDeleted) {
  CreateWindow();
  backend_->RefuseShapes(true);
  CBitmap mask;
  mask.Attach(MakeBitmap(kDialogWidth, kDialogHeight, DiscMask()));
  // Counted after the mask is made and before the outline is, so the difference is what
  // ApplyWindowRegion leaves behind.
  const int regionsBefore = platform::LiveGdiObjects(OBJ_REGION);
  dialog_.ApplyWindowRegion(&mask);
  ASSERT_EQ(1u, backend_->MessageBoxes().size());
  EXPECT_EQ("Region Olu\u015Fturulamad\u0131", backend_->MessageBoxes().front().textUtf8);
  EXPECT_EQ("Hata", backend_->MessageBoxes().front().captionUtf8);
  platform::PumpPending();
  // A window takes ownership of a region only when it accepts it. A refused one stays with the
  // dialog, which has to delete it.
  EXPECT_EQ(regionsBefore, platform::LiveGdiObjects(OBJ_REGION));
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(ERROR, ::GetWindowRgn(dialog_.m_hWnd, probe));
  DeleteObject(probe);
}

// Masks of one-pixel squares whose outlines have tens of thousands of rectangles and more: more
// than the window system takes, so each shows the second message and the disc stays.
TEST_F(SkinDialogTest, ACheckerboardMaskIsRefusedAndTheWindowKeepsItsOutline) {
  CreateWindow();
  CBitmap disc;
  disc.Attach(MakeBitmap(kDialogWidth, kDialogHeight, DiscMask()));
  dialog_.ApplyWindowRegion(&disc);
  ASSERT_TRUE(backend_->MessageBoxes().empty());
  ASSERT_NE(nullptr, DialogNative());
  // A copy, not a reference, because the native window's shape is read again after each refused
  // mask.
  const std::vector<RECT> outline = DialogNative()->shape.value();
  platform::PumpPending();
  const int regionsBefore = platform::LiveGdiObjects(OBJ_REGION);

  std::size_t boxes = 0;
  for (const char* side : {"256", "512", "1024"}) {
    SCOPED_TRACE(side);
    CBitmap mask;
    SIZE size{};
    LoadPictureFile((std::string(QUASEL_SOURCE_DIR "/tests/inputs/masks/checker") + side + ".bmp").c_str(), mask, size);
    // The width has to match the file's name; a picture that was not loaded would leave the size
    // at zero and prove nothing about large masks.
    ASSERT_EQ(std::to_string(size.cx), side);
    dialog_.ApplyWindowRegion(&mask);
    // Message boxes pile up over the loop, so each mask has to add exactly one and the newest is
    // at the back.
    ASSERT_EQ(++boxes, backend_->MessageBoxes().size());
    EXPECT_EQ("Region Olu\u015Fturulamad\u0131", backend_->MessageBoxes().back().textUtf8);
    EXPECT_EQ("Hata", backend_->MessageBoxes().back().captionUtf8);
    const std::vector<RECT>& shape = DialogNative()->shape.value();
    // With both ends given, the lengths are compared as well as the rectangles.
    EXPECT_TRUE(std::equal(outline.begin(), outline.end(), shape.begin(), shape.end(),
                           [](const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }));
    HRGN kept = CreateRectRgn(0, 0, 0, 0);
    // COMPLEXREGION means more than one rectangle, as a disc needs. The centre has to be inside
    // and the corner outside, so the disc is still in force.
    ASSERT_EQ(COMPLEXREGION, ::GetWindowRgn(dialog_.m_hWnd, kept));
    EXPECT_TRUE(PtInRegion(kept, 136, 93));
    EXPECT_FALSE(PtInRegion(kept, 0, 0));
    DeleteObject(kept);
    platform::PumpPending();
    EXPECT_EQ(regionsBefore, platform::LiveGdiObjects(OBJ_REGION));
  }
}

// Even the failing path, here without a mask, has to end in a repaint of the dialog.
TEST_F(SkinDialogTest, TheOutlineInvalidatesTheClientArea) {
  CreateWindow();
  Log().clear();
  dialog_.ApplyWindowRegion(nullptr);
  platform::PumpPending();
  EXPECT_EQ((Lines{"paint dialog"}), Log());
}

TEST(SkinDialogWithoutWindow, ApplyingAnOutlineDoesNothing) {
  // This test has no fixture, so it installs the backend itself.
  platform::MemoryBackend& backend = platform::InstallMemoryBackend();
  TestDialog dialog;
  // Without a window there is nothing to shape, and not even the message for a null mask may
  // appear.
  dialog.ApplyWindowRegion(nullptr);
  EXPECT_TRUE(backend.MessageBoxes().empty());
}

}  // namespace
}  // namespace skin_test
