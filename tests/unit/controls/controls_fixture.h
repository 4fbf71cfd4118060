// A skinned dialog at (100, 100) on the memory back end, with window-sized images whose every pixel
// tells which image and which point it comes from, and controls added the way the skin creators
// add them. The dialog records the notifications that reach it by name; the tests drive the
// controls with real mouse input.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "skin/skin_button.h"
#include "skin/skin_dialog.h"
#include "skin/skin_progress.h"
#include "skin/skin_text.h"
#include "skin/skin_trackbar.h"

namespace controls_test {

using Lines = std::vector<std::string>;

constexpr int kDialogLeft = 100;
constexpr int kDialogTop = 100;
constexpr int kDialogWidth = 272;
constexpr int kDialogHeight = 187;

// Which window-sized image a pixel comes from.
enum class Image { Main = 1, Over = 2, Down = 3, Disabled = 4 };

// The colour (0x00RRGGBB) of the image's pixel at a point of the dialog's client area.
std::uint32_t SourcePixel(Image image, int x, int y);

class TestDialog : public SkinDialog {
 public:
  TestDialog();
  void OnProgressClick(CString name) override;
  void OnButtonClick(CString name) override;
  void OnTrackbarNotify(CString name, int code, int pos) override;
  void OnTextClick(CString name) override;
  void OnControlMouseMove(CString name, int x, int y) override;

  Lines notifications;  // "button PLAY", "trackbar POSITION 4 37", ...
  Lines moves;          // "PLAY 5,6": name and control client coordinates
};

class ControlsTest : public testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Deletes every control and gives the dialog fresh images, for the next case of a table.
  void StartOver();

  // Each adds the control as its list's next entry at `rect` (dialog client coordinates), set up
  // in the order the skin creators use.
  SkinButton* AddButton(const char* name, const RECT& rect, BOOL fixedImage = FALSE, DWORD extraStyle = 0);
  SkinText* AddText(const char* name, const RECT& rect, const char* text);
  SkinTrackbar* AddTrackbar(const char* name, const RECT& rect, char orientation);
  SkinProgress* AddProgress(const char* name, const RECT& rect, BOOL vertical);

  // Mouse input at a point of the dialog's client area, delivered at once.
  void MoveTo(int x, int y);
  // To a point of the desktop, outside every window of ours.
  void MoveOutside();
  void Press();
  void Release();
  void Pump();

  // What the dialog's native window shows at a point of its client area, as 0x00RRGGBB.
  std::uint32_t Shown(int x, int y) const;
  // Every pixel of `rect` (dialog client coordinates) shows `image` at the same point.
  testing::AssertionResult ShowsSlice(const RECT& rect, Image image) const;

  void AttachImages();

  platform::MemoryBackend* backend_ = nullptr;
  TestDialog dialog_;
};

}  // namespace controls_test
