/*
 * Writes skin files and BMP pictures into a temporary folder, loads them into a dialog and reads
 * back pixels, tooltips and rectangles. SetUp makes the folder that the writers need. Load creates
 * the window on its first call and reuses it afterwards, so a test can load one skin over another.
 * TearDown destroys the window before it deletes the folder.
 */
#include "skinfile_fixture.h"

#include <unistd.h>

#include <fstream>

namespace skinfile_test {
namespace {

// A captionless popup dialog with no items.
struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 100, 60};
  // The three zero words that must follow the header: no menu, the default dialog class and an
  // empty title.
  WORD menuClassTitle[3] = {0, 0, 0};
};

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void SkinFileTest::SetUp() {
  backend_ = &platform::InstallMemoryBackend();
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char name[] = "/tmp/skinfile_test_XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  folder_ = name;
}

void SkinFileTest::TearDown() {
  if (dialog_.m_hWnd) dialog_.DestroyWindow();
  mfc::DeleteTemporaries(-1);
  std::filesystem::remove_all(folder_);
}

std::string SkinFileTest::WriteText(const std::string& name, const std::string& text) {
  const std::filesystem::path path = folder_ / name;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

std::string SkinFileTest::WriteBmp(const std::string& name, int width, int height, std::uint32_t colour,
                                   int whiteCorner) {
  // BMP rows are padded to a multiple of 4 bytes: 6 pixels take 18 bytes, stored as 20.
  const int rowBytes = (width * 3 + 3) & ~3;
  std::string bmp = "BM";
  PutLittleEndian(bmp, 54 + rowBytes * height, 4);
  PutLittleEndian(bmp, 0, 4);
  PutLittleEndian(bmp, 54, 4);
  for (std::uint32_t field : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
    PutLittleEndian(bmp, field, 4);
  }
  PutLittleEndian(bmp, 1, 2);
  PutLittleEndian(bmp, 24, 2);
  for (int i = 0; i < 6; ++i) PutLittleEndian(bmp, 0, 4);
  // Rows run from the bottom up.
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = (x < whiteCorner && row < whiteCorner) ? 0xFFFFFF : colour;
      // Low byte first turns 0x00RRGGBB into the blue, green, red order of a BMP.
      PutLittleEndian(line, pixel, 3);
    }
    line.resize(rowBytes, '\0');
    bmp += line;
  }
  return WriteText(name, bmp);
}

void SkinFileTest::Load(const std::string& path) {
  static const EmptyTemplate dialogTemplate;
  if (!dialog_.m_hWnd) {
    ASSERT_TRUE(dialog_.CreateIndirect(&dialogTemplate));
  }
  dialog_.m_skinFile = path.c_str();
  dialog_.LoadSkin();
  platform::PumpPending();
}

std::uint32_t SkinFileTest::Pixel(CBitmap& bitmap, int x, int y) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, static_cast<HBITMAP>(bitmap));
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

std::string SkinFileTest::TooltipOf(HoverButton& control) {
  char text[256] = {};
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = control.m_hWnd;
  tool.uId = 1;
  tool.lpszText = text;
  // Without a tooltip window the text stays empty.
  if (control.m_toolTip.m_hWnd)
    control.m_toolTip.SendMessage(TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&tool));
  return text;
}

CRect SkinFileTest::RectOf(CWnd& control) {
  CRect rect;
  control.GetWindowRect(&rect);
  dialog_.ScreenToClient(&rect);
  return rect;
}

}  // namespace skinfile_test
