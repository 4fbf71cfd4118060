// Skin files and their pictures written into a fresh temporary folder, and a skinned dialog on the
// memory back end that loads them and records the names its controls report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"

namespace skinfile_test {

class RecordingDialog : public SkinDialog {
 public:
  RecordingDialog() : SkinDialog(0, nullptr) {}
  void OnButtonClick(CString name) override { reported.push_back("button " + name.str()); }
  void OnTextClick(CString name) override { reported.push_back("text " + name.str()); }
  void OnProgressClick(CString name) override { reported.push_back("progress " + name.str()); }
  void OnTrackbarNotify(CString name, int code, int pos) override {
    reported.push_back("trackbar " + name.str() + " " + std::to_string(code) + " " + std::to_string(pos));
  }
  std::vector<std::string> reported;
};

class SkinFileTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `text` as a file of the temporary folder (`name` may hold subfolders) and returns its path.
  std::string WriteText(const std::string& name, const std::string& text);
  // Writes a 24-bit BMP of one colour (0x00RRGGBB); `white` pixels at the top-left corner are white.
  std::string WriteBmp(const std::string& name, int width, int height, std::uint32_t colour, int whiteCorner = 0);
  // Creates the dialog's window, sets m_skinFile to `path` and loads the skin.
  void Load(const std::string& path);

  static std::uint32_t Pixel(CBitmap& bitmap, int x, int y);
  static std::string TooltipOf(HoverButton& control);
  // The control's rectangle in the dialog's client coordinates.
  CRect RectOf(CWnd& control);
  template <typename Kind>
  Kind& At(CPtrArray& list, int index) {
    return *static_cast<Kind*>(list.GetAt(index));
  }

  std::filesystem::path folder_;
  platform::MemoryBackend* backend_ = nullptr;
  RecordingDialog dialog_;
};

}  // namespace skinfile_test
