// The pictures of one skin share one budget of 32 M pixels: the window-sized images and the
// trackbars' thumbs, loaded in the loader's order, until the next one would go beyond it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/picture/picture_allowance.h"
#include "platform/win/backend/memory/memory_backend.h"
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"

namespace skin_test {
namespace {

// A captionless popup dialog with no items.
struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 100, 60};
  WORD menuClassTitle[3] = {0, 0, 0};
};

std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A black one-bit BMP: 3000 x 3000 (9 M pixels) takes 1.1 MB.
std::string BlackBmp(int width, int height) {
  const std::uint32_t pitch = (static_cast<std::uint32_t>(width) + 31) / 32 * 4;
  const std::uint32_t bitsAt = 14 + 40 + 8;
  std::string bmp = "BM" + LittleEndian(bitsAt + pitch * height, 4) + LittleEndian(0, 4) + LittleEndian(bitsAt, 4);
  bmp += LittleEndian(40, 4) + LittleEndian(width, 4) + LittleEndian(height, 4) + LittleEndian(1, 2) +
         LittleEndian(1, 2) + LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) +
         LittleEndian(2, 4) + LittleEndian(0, 4);
  bmp += LittleEndian(0, 4) + LittleEndian(0xFFFFFF, 4);
  return bmp + std::string(static_cast<std::size_t>(pitch) * height, '\0');
}

class PictureBudgetTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::InstallMemoryBackend();
    char name[] = "/tmp/skin_budget_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    Write("big.bmp", BlackBmp(3000, 3000));
    Write("small.bmp", BlackBmp(10, 10));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
    mfc::DeleteTemporaries(-1);
    std::filesystem::remove_all(folder_);
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  void Load(const std::string& skin) {
    static const EmptyTemplate dialogTemplate;
    Write("skin.ini", skin);
    if (!dialog_.m_hWnd) {
      ASSERT_TRUE(dialog_.CreateIndirect(&dialogTemplate));
    }
    dialog_.m_skinFile = (folder_ / "skin.ini").string().c_str();
    dialog_.LoadSkin();
    platform::PumpPending();
  }

  static bool Loaded(CBitmap& bitmap) { return bitmap.GetSafeHandle() != nullptr; }
  CBitmap& Thumb(int index) { return static_cast<SkinTrackbar*>(dialog_.m_trackbars.GetAt(index))->m_thumbBitmap; }
  CBitmap& PressedThumb(int index) {
    return static_cast<SkinTrackbar*>(dialog_.m_trackbars.GetAt(index))->m_pressedThumbBitmap;
  }

  std::filesystem::path folder_;
  SkinDialog dialog_{0, nullptr};
};

TEST_F(PictureBudgetTest, TheWindowSizedImagesLoadUntilTheNextWouldGoBeyondIt) {
  // Every image is the 9 M pixel picture: main, mask and over fit, down and disabled do not.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load == 0 ? "first load" : "a second load has a budget of its own");
    Load("[Screen]\nMain=big.bmp\n");
    EXPECT_TRUE(Loaded(dialog_.m_mainImage));
    EXPECT_TRUE(Loaded(dialog_.m_overImage));
    EXPECT_FALSE(Loaded(dialog_.m_downImage));
    EXPECT_FALSE(Loaded(dialog_.m_disabledImage));
    CRect window;
    dialog_.GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(3000, 3000)) << "the mask was loaded";
  }
  EXPECT_EQ(platform::PictureAllowance::Current(), nullptr) << "the budget ends with the load";
}

TEST_F(PictureBudgetTest, TheThumbsShareIt) {
  Load(
      "[Screen]\nMain=big.bmp\nMask=small.bmp\nOver=small.bmp\nDown=small.bmp\nDisabled=small.bmp\n"
      "[TRACKBARINFO]\n1=A,big.bmp,big.bmp,0,0,100,16,H,0\n2=B,big.bmp,small.bmp,0,20,100,16,H,0\n");
  EXPECT_TRUE(Loaded(dialog_.m_mainImage));
  EXPECT_TRUE(Loaded(dialog_.m_disabledImage));
  ASSERT_EQ(dialog_.m_trackbars.GetSize(), 2);
  EXPECT_TRUE(Loaded(Thumb(0)));
  EXPECT_TRUE(Loaded(PressedThumb(0)));
  EXPECT_FALSE(Loaded(Thumb(1))) << "a fourth picture of 9 M pixels goes beyond 32 M";
  EXPECT_TRUE(Loaded(PressedThumb(1)));
}

}  // namespace
}  // namespace skin_test
