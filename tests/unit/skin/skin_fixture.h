// A skinned dialog on the memory back end with minimal controls of each kind. The controls and the
// dialog write what reaches them into one log, so that a test reads calls and their order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"

namespace skin_test {

std::vector<std::string>& Log();

constexpr int kDialogWidth = 272;
constexpr int kDialogHeight = 187;

class TestButton : public SkinButton {
 public:
  ~TestButton() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TestText : public SkinText {
 public:
  ~TestText() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Answers TBM_GETPOS and TBM_SETPOS as the trackbar control does.
class TestTrackbar : public SkinTrackbar {
 public:
  ~TestTrackbar() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int position = 0;
};

class TestProgress : public SkinProgress {
 public:
  ~TestProgress() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TestDialog : public SkinDialog {
 public:
  TestDialog();
  void OnProgressClick(CString name) override;
  void OnButtonClick(CString name) override;
  void OnTrackbarNotify(CString name, int code, int pos) override;
  void OnTextClick(CString name) override;
  void OnControlMouseMove(CString name, int x, int y) override;
  void LoadSkin() override;

  // Adds a control of `Kind` as the list's next entry, a child window at `rect`.
  template <typename Kind>
  Kind* Add(CPtrArray& list, const char* name, const RECT& rect);

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class SkinDialogTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Creates the dialog's window at 272 × 187 and lets it paint once.
  void CreateWindow();
  // The colour of a pixel of the dialog's client area, as 0x00RRGGBB.
  std::uint32_t DialogPixel(int x, int y);
  const platform::MemoryBackend::Window* DialogNative() const;

  platform::MemoryBackend* backend_ = nullptr;
  TestDialog dialog_;
};

}  // namespace skin_test
