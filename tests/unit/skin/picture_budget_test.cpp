// The pictures of one skin share one budget of 32 M pixels: the window-sized images, the
// trackbars' thumbs and the controls' slices, made in the loader's order, until the next one would
// go beyond it. A slice holds no more than its picture has under the control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/picture/picture_allowance.h"
#include "platform/win/backend/memory/memory_backend.h"
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"
#include "tests/support/dib.h"

namespace skin_test {
namespace {

// A captionless popup dialog with no items.
struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 100, 60};
  // Three zero words must follow the header directly: no menu, the default dialog class and an
  // empty title. The structure is aligned to four bytes because dialog templates have to start on
  // such a boundary.
  WORD menuClassTitle[3] = {0, 0, 0};
};

// Lowest byte first: 2835 is 0x0B13, so four bytes of it are 13 0B 00 00.
std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A one-bit BMP of one colour, black unless `white`: 3000 x 3000 (9 M pixels) takes 1.1 MB.
std::string OneColourBmp(int width, int height, bool white = false) {
  // Each row is padded to a multiple of four bytes. A width of 3000 gives 3031 / 32 = 94 groups of
  // 32 bits, or 376 bytes; a width of 10 gives 4.
  const std::uint32_t pitch = (static_cast<std::uint32_t>(width) + 31) / 32 * 4;
  // The pixels start after the file header, the info header and a palette of two four-byte
  // colours, at byte 62.
  const std::uint32_t bitsAt = 14 + 40 + 8;
  std::string bmp = "BM" + LittleEndian(bitsAt + pitch * height, 4) + LittleEndian(0, 4) + LittleEndian(bitsAt, 4);
  bmp += LittleEndian(40, 4) + LittleEndian(width, 4) + LittleEndian(height, 4) + LittleEndian(1, 2) +
         LittleEndian(1, 2) + LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) +
         LittleEndian(2, 4) + LittleEndian(0, 4);
  // Colour 0 is black and colour 1 white, so filling the rows with zero bits or one bits gives a
  // picture of a single colour.
  bmp += LittleEndian(0, 4) + LittleEndian(0xFFFFFF, 4);
  return bmp + std::string(static_cast<std::size_t>(pitch) * height, white ? '\xFF' : '\0');
}

// Tests write a skin and its pictures into a temporary folder, load it through the real dialog and
// look at which bitmaps have handles. A picture that was refused simply has none. Loading again
// reuses the same window.
class PictureBudgetTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::InstallMemoryBackend();
    char name[] = "/tmp/skin_budget_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    Write("big.bmp", OneColourBmp(3000, 3000));
    Write("small.bmp", OneColourBmp(10, 10));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
    mfc::DeleteTemporaries(-1);
    std::filesystem::remove_all(folder_);
  }

  void Write(const std::string& name, const std::string& bytes) {
    // The stream closes at the end of the statement, so the file is complete when the loader opens
    // it.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  void Load(const std::string& skin) {
    Write("skin.ini", skin);
    LoadFile((folder_ / "skin.ini").string());
  }

  void LoadFile(const std::string& path) {
    static const EmptyTemplate dialogTemplate;
    // Only the first load creates the window; a later one replaces the skin of the window that is
    // there.
    if (!dialog_.m_hWnd) {
      ASSERT_TRUE(dialog_.CreateIndirect(&dialogTemplate));
    }
    dialog_.m_skinFile = path.c_str();
    dialog_.LoadSkin();
    platform::PumpPending();
  }

  static bool Loaded(CBitmap& bitmap) { return bitmap.GetSafeHandle() != nullptr; }
  CBitmap& Thumb(int index) { return static_cast<SkinTrackbar*>(dialog_.m_trackbars.GetAt(index))->m_thumbBitmap; }
  CBitmap& PressedThumb(int index) {
    return static_cast<SkinTrackbar*>(dialog_.m_trackbars.GetAt(index))->m_pressedThumbBitmap;
  }

  static std::int64_t PixelsIn(CBitmap& bitmap) {
    // A refused or unused bitmap counts as nothing, and its size must not be asked for.
    if (!Loaded(bitmap)) return 0;
    const CSize size = bitmap.GetBitmapSize();
    return std::int64_t{size.cx} * size.cy;
  }

  static std::vector<std::uint32_t> ColoursOf(CBitmap& bitmap) {
    const CSize size = bitmap.GetBitmapSize();
    // The negative height asks for rows from the top down, so pixel 0 is the top left one.
    BITMAPINFO info = test_support::Dib32Header(size.cx, -size.cy);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.cx) * size.cy);
    GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    // The high byte carries no colour and is dropped, so that pictures compare by colour alone.
    for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
  }

  // Every picture the dialog and its controls hold.
  std::int64_t PixelsHeld() {
    std::int64_t pixels = PixelsIn(dialog_.m_mainImage) + PixelsIn(dialog_.m_overImage) +
                          PixelsIn(dialog_.m_downImage) + PixelsIn(dialog_.m_disabledImage);
    for (CPtrArray* list : {&dialog_.m_buttons, &dialog_.m_texts, &dialog_.m_progressBars}) {
      for (int i = 0; i < list->GetSize(); ++i) {
        // The lists hold untyped pointers, so the cast is not checked: every entry in these three
        // must be a HoverButton. The trackbars keep other bitmaps and are counted further down.
        auto* control = static_cast<HoverButton*>(list->GetAt(i));
        pixels += PixelsIn(control->m_normalBitmap) + PixelsIn(control->m_overBitmap) +
                  PixelsIn(control->m_downBitmap) + PixelsIn(control->m_disabledBitmap);
      }
    }
    // Texts were counted above for their four state bitmaps; this adds the background that only
    // they have.
    for (int i = 0; i < dialog_.m_texts.GetSize(); ++i) {
      pixels += PixelsIn(static_cast<SkinText*>(dialog_.m_texts.GetAt(i))->m_background);
    }
    for (int i = 0; i < dialog_.m_trackbars.GetSize(); ++i) {
      auto* trackbar = static_cast<SkinTrackbar*>(dialog_.m_trackbars.GetAt(i));
      pixels += PixelsIn(trackbar->m_background) + PixelsIn(trackbar->m_thumbBitmap) +
                PixelsIn(trackbar->m_pressedThumbBitmap);
    }
    return pixels;
  }

  std::filesystem::path folder_;
  SkinDialog dialog_{0, nullptr};
};

TEST_F(PictureBudgetTest, TheWindowSizedImagesLoadUntilTheNextWouldGoBeyondIt) {
  // Every image is the 9 M pixel picture: main, mask and over fit, down and disabled do not.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load == 0 ? "first load" : "a second load has a budget of its own");
    // The budget is 32 * 1024 * 1024 = 33,554,432 pixels. Main, mask and over take 27,000,000; the
    // next picture would make it 36,000,000 and is refused.
    Load("[Screen]\nMain=big.bmp\n");
    EXPECT_TRUE(Loaded(dialog_.m_mainImage));
    EXPECT_TRUE(Loaded(dialog_.m_overImage));
    EXPECT_FALSE(Loaded(dialog_.m_downImage));
    EXPECT_FALSE(Loaded(dialog_.m_disabledImage));
    // The dialog keeps no mask bitmap to look at, so the window's size, taken from the mask,
    // stands as the evidence.
    CRect window;
    dialog_.GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(3000, 3000)) << "the mask was loaded";
  }
  EXPECT_EQ(platform::PictureAllowance::Current(), nullptr) << "the budget ends with the load";
}

TEST_F(PictureBudgetTest, TheThumbsShareIt) {
  // The main picture takes 9,000,000 pixels and the four small ones 100 each. The two thumbs of A
  // bring the total to about 27 million, which leaves no room for B's large thumb but plenty for
  // its small pressed one.
  Load(
      "[Screen]\nMain=big.bmp\nMask=small.bmp\nOver=small.bmp\nDown=small.bmp\nDisabled=small.bmp\n"
      "[TRACKBARINFO]\n1=A,big.bmp,big.bmp,0,0,100,16,H,0\n2=B,big.bmp,small.bmp,0,20,100,16,H,0\n");
  EXPECT_TRUE(Loaded(dialog_.m_mainImage));
  EXPECT_TRUE(Loaded(dialog_.m_disabledImage));
  ASSERT_EQ(dialog_.m_trackbars.GetSize(), 2);
  EXPECT_TRUE(Loaded(Thumb(0)));
  EXPECT_TRUE(Loaded(PressedThumb(0)));
  EXPECT_FALSE(Loaded(Thumb(1))) << "a fourth picture of 9 M pixels goes beyond 32 M";
  // A refused picture does not end the loading: a later one that still fits is taken.
  EXPECT_TRUE(Loaded(PressedThumb(1)));
}

TEST_F(PictureBudgetTest, AButtonFarLargerThanItsPicturesHoldsThePicturesOnly) {
  LoadFile(QUASEL_BOMBS_DIR "/huge_button.ini");
  ASSERT_TRUE(Loaded(dialog_.m_mainImage));
  ASSERT_EQ(dialog_.m_buttons.GetSize(), 1);
  auto* button = static_cast<SkinButton*>(dialog_.m_buttons.GetAt(0));
  // Both arrays are in the same order, so slice i is always compared with the picture it was cut
  // from.
  CBitmap* sources[] = {&dialog_.m_mainImage, &dialog_.m_overImage, &dialog_.m_downImage, &dialog_.m_disabledImage};
  CBitmap* slices[] = {&button->m_normalBitmap, &button->m_overBitmap, &button->m_downBitmap,
                       &button->m_disabledBitmap};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(Loaded(*slices[i]));
    // The slice stops at the picture's edge whatever size the button has, so here it is the whole
    // picture.
    EXPECT_EQ(slices[i]->GetBitmapSize(), sources[i]->GetBitmapSize());
    EXPECT_EQ(ColoursOf(*slices[i]), ColoursOf(*sources[i]));
  }
}

TEST_F(PictureBudgetTest, AControlReachingPastItsPicturesEdgeShowsBlackThereAsBefore) {
  // The window takes the mask's 20 x 20; the main picture, 10 x 10, is stretched over it as the
  // background, but the button's slice of it ends at 10.
  Write("white.bmp", OneColourBmp(10, 10, true));
  Write("mask.bmp", OneColourBmp(20, 20));
  Load("[Screen]\nMain=white.bmp\nMask=mask.bmp\n[BUTTONINFO]\n1=WIDE,2,2,18,18,Wide,F\n");
  HDC dc = ::GetDC(dialog_.m_hWnd);
  // The point 1,1 lies outside the button and shows the white background. The next two lie under
  // the button where its slice has pixels. The last three have a coordinate of 10 or more, past
  // the slice; black there shows that the button covers the white background instead of letting it
  // through.
  const struct {
    POINT at;
    COLORREF colour;
  } cases[] = {{{1, 1}, 0xFFFFFF}, {{5, 9}, 0xFFFFFF}, {{9, 9}, 0xFFFFFF}, {{10, 5}, 0}, {{5, 10}, 0}, {{15, 15}, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.colour, ::GetPixel(dc, c.at.x, c.at.y)) << c.at.x << "," << c.at.y;
  ::ReleaseDC(dialog_.m_hWnd, dc);
}

TEST_F(PictureBudgetTest, ManyControlsCoveringTheirPictureStayWithinIt) {
  LoadFile(QUASEL_BOMBS_DIR "/many_large.ini");
  // All the buttons are made, even those whose slices no longer fit.
  ASSERT_EQ(dialog_.m_buttons.GetSize(), 12);
  // The mask is not among the bitmaps counted, so the sum may be lower than what the load was
  // charged.
  EXPECT_LE(PixelsHeld(), 32 * 1024 * 1024);
  auto* first = static_cast<SkinButton*>(dialog_.m_buttons.GetAt(0));
  EXPECT_TRUE(Loaded(first->m_normalBitmap)) << "the first slices fit";
  EXPECT_FALSE(Loaded(first->m_disabledBitmap)) << "the fourth goes beyond what the five pictures left";
}

}  // namespace
}  // namespace skin_test
