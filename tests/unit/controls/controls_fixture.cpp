/*
 * Puts a skinned dialog on an in-memory back end, fills it with controls, feeds it mouse input and
 * reads back the pixels it presents. SetUp installs the back end before creating the dialog, then
 * attaches the window-sized images that the Add helpers hand to the controls. Input goes through
 * the back end and is pumped before a helper returns, so a test can check notifications, moves and
 * pixels at once. Shown and ShowsSlice judge those pixels by SourcePixel, the function the images
 * are painted from.
 */
#include "controls_fixture.h"

#include <cstring>

#include "platform/mfc/temporary.h"
#include "platform/win/controls/tooltip_internal.h"
#include "platform/win/controls/trackbar_internal.h"
#include "resources/controls_test_ids.h"
#include "tests/support/dib.h"

namespace controls_test {
namespace {

HBITMAP MakeImage(Image image) {
  return test_support::MakeDib(kDialogWidth, kDialogHeight, [image](int x, int y) { return SourcePixel(image, x, y); })
      .bitmap;
}

std::string Name(const CString& name) { return name.GetString(); }

}  // namespace

// Red holds the image's tag times 0x30 plus the part of x above 255, green the low byte of x, and
// blue y. Over at (260, 5) gives 0x60 + 1, 4 and 5, so 0x610405. With a dialog 272 wide, x adds at
// most 1 to red, so no two images share a colour.
std::uint32_t SourcePixel(Image image, int x, int y) {
  const auto tag = static_cast<std::uint32_t>(image);
  return ((tag * 0x30 + (static_cast<std::uint32_t>(x) >> 8)) << 16) | ((static_cast<std::uint32_t>(x) & 0xFF) << 8) |
         (static_cast<std::uint32_t>(y) & 0xFF);
}

TestDialog::TestDialog() : SkinDialog(IDD_CONTROLS, nullptr) {}

void TestDialog::OnProgressClick(CString name) { notifications.push_back("progress " + Name(name)); }
void TestDialog::OnButtonClick(CString name) { notifications.push_back("button " + Name(name)); }
void TestDialog::OnTrackbarNotify(CString name, int code, int pos) {
  notifications.push_back("trackbar " + Name(name) + " " + std::to_string(code) + " " + std::to_string(pos));
}
void TestDialog::OnTextClick(CString name) { notifications.push_back("text " + Name(name)); }
void TestDialog::OnControlMouseMove(CString name, int x, int y) {
  // Moves that arrive without a control's name are left out of the list.
  if (!name.IsEmpty()) moves.push_back(Name(name) + " " + std::to_string(x) + "," + std::to_string(y));
}

void ControlsTest::SetUp() {
  backend_ = &platform::InstallMemoryBackend();
  ASSERT_TRUE(dialog_.Create(IDD_CONTROLS));
  // MoveTo adds just this origin to its point, so it counts on the dialog staying here and on its
  // client area starting at the window's corner.
  dialog_.MoveWindow(kDialogLeft, kDialogTop, kDialogWidth, kDialogHeight, TRUE);
  AttachImages();
  Pump();
}

void ControlsTest::AttachImages() {
  dialog_.m_mainImage.Attach(MakeImage(Image::Main));
  dialog_.m_overImage.Attach(MakeImage(Image::Over));
  dialog_.m_downImage.Attach(MakeImage(Image::Down));
  dialog_.m_disabledImage.Attach(MakeImage(Image::Disabled));
}

void ControlsTest::StartOver() {
  // A button still held by the last case is let go while its control exists. This and the move
  // outside may themselves be recorded, so the lists are cleared only afterwards.
  if (::GetKeyState(VK_LBUTTON) < 0) Release();
  MoveOutside();
  dialog_.RemoveAllControls();
  AttachImages();
  dialog_.notifications.clear();
  dialog_.moves.clear();
  Pump();
}

void ControlsTest::TearDown() {
  // Runs even when SetUp stopped at a failed Create, and then there is no window to destroy.
  if (dialog_.m_hWnd) dialog_.DestroyWindow();
  mfc::DeleteTemporaries(-1);
}

SkinButton* ControlsTest::AddButton(const char* name, const RECT& rect, BOOL fixedImage, DWORD extraStyle) {
  auto* button = new SkinButton;
  button->Create("", WS_VISIBLE | extraStyle, rect, &dialog_, 0);
  button->SetStateImages(rect.left, rect.top, rect.right, rect.bottom, &dialog_.m_mainImage, &dialog_.m_overImage,
                         &dialog_.m_downImage, &dialog_.m_disabledImage);
  // Taken before Add, so the index is the control's own place in the list: 0 for the first button,
  // 1 for the second.
  button->m_index = static_cast<int>(dialog_.m_buttons.GetSize());
  button->m_name = name;
  const CString tip = CString("tip ") + name;
  button->SetTooltip(&tip, TRUE);
  button->m_fixedImage = fixedImage;
  dialog_.m_buttons.Add(button);
  Pump();
  return button;
}

SkinText* ControlsTest::AddText(const char* name, const RECT& rect, const char* text) {
  auto* label = new SkinText;
  label->Create("", WS_VISIBLE, rect, &dialog_, 0);
  label->SetBackground(rect.left, rect.top, rect.right, rect.bottom, &dialog_.m_mainImage);
  label->m_index = static_cast<int>(dialog_.m_texts.GetSize());
  label->m_name = name;
  label->m_textColor = RGB(0xFF, 0xFF, 0x00);
  label->SetLabelText(text);
  // The size is in tenths of a point, so 90 is 9 points. This font object ends with the function;
  // tests read the label's own m_font.
  CFont font;
  font.CreatePointFont(90, "Arial");
  label->SetLabelFont(&font);
  dialog_.m_texts.Add(label);
  Pump();
  return label;
}

SkinTrackbar* ControlsTest::AddTrackbar(const char* name, const RECT& rect, char orientation) {
  auto* trackbar = new SkinTrackbar;
  trackbar->Create(WS_VISIBLE, rect, &dialog_, 0);
  trackbar->SetTrackbarImages(rect.left, rect.top, rect.right, rect.bottom, &dialog_.m_mainImage, IDB_THUMB,
                              IDB_THUMB_PRESSED, orientation);
  trackbar->m_index = static_cast<int>(dialog_.m_trackbars.GetSize());
  trackbar->m_name = name;
  dialog_.m_trackbars.Add(trackbar);
  trackbar->SendMessage(TBM_SETPOS, TRUE, 0);
  Pump();
  return trackbar;
}

SkinProgress* ControlsTest::AddProgress(const char* name, const RECT& rect, BOOL vertical) {
  auto* bar = new SkinProgress;
  bar->Create("", WS_VISIBLE, rect, &dialog_, 0);
  bar->SetProgressImages(rect.left, rect.top, rect.right, rect.bottom, &dialog_.m_mainImage, &dialog_.m_downImage);
  bar->m_index = static_cast<int>(dialog_.m_progressBars.GetSize());
  bar->m_name = name;
  const CString tip = CString("tip ") + name;
  bar->SetTooltip(&tip, TRUE);
  bar->m_vertical = vertical;
  dialog_.m_progressBars.Add(bar);
  Pump();
  return bar;
}

void ControlsTest::MoveTo(int x, int y) {
  backend_->MoveMouse(POINT{kDialogLeft + x, kDialogTop + y});
  Pump();
}

void ControlsTest::MoveOutside() {
  backend_->MoveMouse(POINT{20, 20});
  Pump();
}

void ControlsTest::Press() {
  backend_->PressButton(1);
  Pump();
}

void ControlsTest::Release() {
  backend_->ReleaseButton(1);
  Pump();
}

void ControlsTest::Pump() {
  platform::PumpPending();
  mfc::DeleteTemporaries(-1);
}

// Reads the first native window that is not a popup. 0xFFFFFFFF means no such window or a point
// outside it, and cannot be mistaken for a colour because real pixels have their top byte cleared.
std::uint32_t ControlsTest::Shown(int x, int y) const {
  for (platform::NativeId id : backend_->NativeWindows()) {
    const platform::MemoryBackend::Window* window = backend_->NativeWindow(id);
    if (!window || window->spec.popup) continue;
    if (x < 0 || y < 0 || x >= window->presentedWidth || y >= window->presentedHeight) return 0xFFFFFFFF;
    return window->presented[static_cast<std::size_t>(y * window->presentedWidth + x)] & 0x00FFFFFF;
  }
  return 0xFFFFFFFF;
}

// Right and bottom are exclusive. The scan runs row by row and reports the first pixel that
// differs.
testing::AssertionResult ControlsTest::ShowsSlice(const RECT& rect, Image image) const {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (Shown(x, y) != SourcePixel(image, x, y)) {
        return testing::AssertionFailure() << "at " << x << "," << y << " shown " << std::hex << Shown(x, y)
                                           << " expected " << SourcePixel(image, x, y);
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace controls_test
