/*
 * Records what reaches a skinned dialog and its child controls as lines of text in one shared log,
 * whose order the tests can check. A control's window procedure offers a message to the logging
 * helper and hands what that leaves to its skin base class, while the dialog's callbacks append a
 * line and do nothing else. SetUp installs the memory back end and registers the controls' window
 * class, so it must run before windows are created.
 */
#include "skin_fixture.h"

#include "resources/skin_test_ids.h"

namespace skin_test {
namespace {

constexpr const char* kControlClass = "SkinTestControl";

// A result of 1 means the message is used up: the caller then returns 0 and the skin base class
// never paints.
LRESULT Logged(CWnd& control, const CString& name, UINT message) {
  if (message == WM_PAINT) {
    Log().push_back("paint " + std::string(name.GetString()));
    // The BeginPaint and EndPaint pair validates the update region. Without it the window would
    // stay invalid and WM_PAINT would keep coming.
    PAINTSTRUCT paint{};
    ::BeginPaint(control.m_hWnd, &paint);
    ::EndPaint(control.m_hWnd, &paint);
    return 1;
  }
  return 0;
}

}  // namespace

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

TestButton::~TestButton() { Log().push_back("delete button " + std::string(m_name.GetString())); }
LRESULT TestButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return Logged(*this, m_name, message) ? 0 : SkinButton::WindowProc(message, wParam, lParam);
}

TestText::~TestText() { Log().push_back("delete text " + std::string(m_name.GetString())); }
LRESULT TestText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return Logged(*this, m_name, message) ? 0 : SkinText::WindowProc(message, wParam, lParam);
}

TestTrackbar::~TestTrackbar() { Log().push_back("delete trackbar " + std::string(m_name.GetString())); }
LRESULT TestTrackbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == TBM_GETPOS) return position;
  if (message == TBM_SETPOS) {
    // wParam is the redraw flag and lParam the position: setting SEEK to 37 with TRUE logs "setpos
    // SEEK redraw 1" and stores 37.
    Log().push_back("setpos " + std::string(m_name.GetString()) + " redraw " + std::to_string(wParam));
    position = static_cast<int>(lParam);
    return 0;
  }
  return Logged(*this, m_name, message) ? 0 : SkinTrackbar::WindowProc(message, wParam, lParam);
}

TestProgress::~TestProgress() { Log().push_back("delete progress " + std::string(m_name.GetString())); }
LRESULT TestProgress::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return Logged(*this, m_name, message) ? 0 : SkinProgress::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(TestDialog, SkinDialog)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TestDialog::TestDialog() : SkinDialog(IDD_SKIN, nullptr) {}

void TestDialog::OnProgressClick(CString name) { Log().push_back("progress " + std::string(name.GetString())); }
void TestDialog::OnButtonClick(CString name) { Log().push_back("button " + std::string(name.GetString())); }
void TestDialog::OnTrackbarNotify(CString name, int code, int pos) {
  Log().push_back("trackbar " + std::string(name.GetString()) + " " + std::to_string(code) + " " + std::to_string(pos));
}
void TestDialog::OnTextClick(CString name) { Log().push_back("text " + std::string(name.GetString())); }
void TestDialog::OnControlMouseMove(CString name, int x, int y) {
  Log().push_back("move '" + std::string(name.GetString()) + "' " + std::to_string(x) + "," + std::to_string(y));
}
void TestDialog::LoadSkin() { Log().push_back("load skin"); }

void TestDialog::OnPaint() {
  Log().push_back("paint dialog");
  SkinDialog::OnPaint();
}

template <typename Kind>
Kind* TestDialog::Add(CPtrArray& list, const char* name, const RECT& rect) {
  auto* control = new Kind;
  // Name and index are set before the window exists, so messages sent during creation already find
  // them.
  control->m_name = name;
  // The size before the control is added is the position it will get.
  control->m_index = list.GetSize();
  control->CWnd::Create(kControlClass, name, WS_CHILD | WS_VISIBLE, rect, this, 1000 + list.GetSize());
  list.Add(control);
  return control;
}

// The template's body is visible only in this source file, so a further control kind needs its own
// instantiation here to link elsewhere.
template TestButton* TestDialog::Add<TestButton>(CPtrArray&, const char*, const RECT&);
template TestText* TestDialog::Add<TestText>(CPtrArray&, const char*, const RECT&);
template TestTrackbar* TestDialog::Add<TestTrackbar>(CPtrArray&, const char*, const RECT&);
template TestProgress* TestDialog::Add<TestProgress>(CPtrArray&, const char*, const RECT&);

void SkinDialogTest::SetUp() {
  backend_ = &platform::InstallMemoryBackend();
  WNDCLASS controlClass{};
  controlClass.lpfnWndProc = &::DefWindowProc;
  controlClass.lpszClassName = kControlClass;
  ::RegisterClass(&controlClass);
  // The log outlives each test, so lines written while the previous fixture went down are dropped
  // here.
  Log().clear();
}

void SkinDialogTest::TearDown() {
  if (dialog_.m_hWnd) dialog_.DestroyWindow();
  mfc::DeleteTemporaries(-1);
}

void SkinDialogTest::CreateWindow() {
  ASSERT_TRUE(dialog_.Create(IDD_SKIN));
  dialog_.MoveWindow(0, 0, kDialogWidth, kDialogHeight, TRUE);
  platform::PumpPending();
}

// Swaps red and blue: a COLORREF of 0x0000C0 returns as 0xC00000. CLR_INVALID, which GetPixel
// gives for a point outside the clipping region, comes out as 0xFFFFFF, just like white.
std::uint32_t SkinDialogTest::DialogPixel(int x, int y) {
  HDC dc = ::GetDC(dialog_.m_hWnd);
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::ReleaseDC(dialog_.m_hWnd, dc);
  // COLORREF is 0x00BBGGRR.
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// Takes the first listed id that still has a window, so it means the dialog only while the
// dialog's window comes first. Null when there is none.
const platform::MemoryBackend::Window* SkinDialogTest::DialogNative() const {
  for (platform::NativeId id : backend_->NativeWindows()) {
    if (const platform::MemoryBackend::Window* window = backend_->NativeWindow(id)) return window;
  }
  return nullptr;
}

}  // namespace skin_test
