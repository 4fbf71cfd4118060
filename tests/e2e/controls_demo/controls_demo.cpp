// A skinned dialog with one control of each kind, for checking their looks on a real desktop. Every
// notification is printed as a line: "button PLAY", "trackbar POSITION 4 37", "text TITLE", ...
#include <cstdint>
#include <cstdio>

#include "demo_ids.h"
#include "platform/win/controls/tooltip_internal.h"
#include "platform/win/controls/trackbar_internal.h"
#include "skin/skin_button.h"
#include "skin/skin_dialog.h"
#include "skin/skin_progress.h"
#include "skin/skin_text.h"
#include "skin/skin_trackbar.h"
#include "tests/support/dib.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 120;

// A flat window-sized image, so that screenshots tell the states apart by colour alone.
HBITMAP MakeImage(std::uint32_t colour) { return test_support::MakeDib(kWidth, kHeight, colour).bitmap; }

// Flushes after every line, so a reader on a pipe sees each notification as it happens.
void Print(const char* kind, const CString& name, const char* rest = "") {
  std::printf("%s %s%s\n", kind, name.GetString(), rest);
  std::fflush(stdout);
}

// Creates its controls with new and puts them in the lists inherited from SkinDialog, whose
// RemoveAllControls deletes them along with the image bitmaps.
class DemoDialog : public SkinDialog {
 public:
  DemoDialog() : SkinDialog(IDD_DEMO, nullptr) {}

  BOOL OnInitDialog() override {
    // Calls CDialog's version directly, so SkinDialog's own initialisation is passed over.
    CDialog::OnInitDialog();
    MoveWindow(100, 100, kWidth, kHeight, TRUE);
    // The images are attached before any control is added, because the Add functions below hand
    // them to the controls. Attach gives the bitmap to the image object, which deletes it later.
    m_mainImage.Attach(MakeImage(0x00304080));
    m_overImage.Attach(MakeImage(0x0040C040));
    m_downImage.Attach(MakeImage(0x00C04040));
    m_disabledImage.Attach(MakeImage(0x00808080));
    AddButton("PLAY", RECT{10, 10, 70, 40});
    AddText("TITLE", RECT{80, 10, 290, 30}, "A title far too long for its label, so that it scrolls along");
    AddTrackbar("POSITION", RECT{10, 60, 204, 78});
    AddProgress("VOLUME", RECT{10, 90, 210, 105});
    return TRUE;
  }

  void OnButtonClick(CString name) override { Print("button", name); }
  void OnTextClick(CString name) override { Print("text", name); }
  void OnProgressClick(CString name) override { Print("progress", name); }
  void OnTrackbarNotify(CString name, int code, int pos) override {
    // Two ints take at most 11 characters each; with two spaces and the NUL that is 25, which
    // fits.
    char rest[32];
    std::snprintf(rest, sizeof(rest), " %d %d", code, pos);
    Print("trackbar", name, rest);
  }

 private:
  void AddButton(const char* name, const RECT& r) {
    auto* button = new SkinButton;
    button->Create("", WS_VISIBLE, r, this, 0);
    button->SetStateImages(r.left, r.top, r.right, r.bottom, &m_mainImage, &m_overImage, &m_downImage,
                           &m_disabledImage);
    // Read before the Add below, the list's size is the position this button will get: 0 for the
    // first. The other Add functions number their controls the same way.
    button->m_index = static_cast<int>(m_buttons.GetSize());
    button->m_name = name;
    const CString tip = "Play the demo";
    button->SetTooltip(&tip, TRUE);
    m_buttons.Add(button);
  }

  void AddText(const char* name, const RECT& r, const char* text) {
    auto* label = new SkinText;
    label->Create("", WS_VISIBLE, r, this, 0);
    label->SetBackground(r.left, r.top, r.right, r.bottom, &m_mainImage);
    label->m_index = static_cast<int>(m_texts.GetSize());
    label->m_name = name;
    label->m_textColor = RGB(0xFF, 0xFF, 0xFF);
    label->SetLabelText(text);
    CFont font;
    // The height is in tenths of a point, so 90 means 9 points.
    font.CreatePointFont(90, "Arial");
    label->SetLabelFont(&font);
    m_texts.Add(label);
  }

  void AddTrackbar(const char* name, const RECT& r) {
    auto* trackbar = new SkinTrackbar;
    trackbar->Create(WS_VISIBLE, r, this, 0);
    // Must follow Create, since it does nothing without a window. It also sets the range of 0 to
    // 100, so the position is sent after it.
    trackbar->SetTrackbarImages(r.left, r.top, r.right, r.bottom, &m_mainImage, IDB_DEMO_THUMB, IDB_DEMO_THUMB_PRESSED,
                                'H');
    trackbar->m_index = static_cast<int>(m_trackbars.GetSize());
    trackbar->m_name = name;
    m_trackbars.Add(trackbar);
    trackbar->SendMessage(TBM_SETPOS, TRUE, 0);
  }

  void AddProgress(const char* name, const RECT& r) {
    auto* bar = new SkinProgress;
    bar->Create("", WS_VISIBLE, r, this, 0);
    bar->SetProgressImages(r.left, r.top, r.right, r.bottom, &m_mainImage, &m_downImage);
    bar->m_index = static_cast<int>(m_progressBars.GetSize());
    bar->m_name = name;
    m_progressBars.Add(bar);
  }
};

class DemoApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    DemoDialog dialog;
    // The main window pointer refers to a local dialog, so it is cleared again before that dialog
    // is destroyed.
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // DoModal has already run the whole session; FALSE makes MFC exit instead of starting the
    // application's message loop.
    return FALSE;
  }
};

// MFC finds the application through this one global object and calls its InitInstance, which is
// why there is no main here.
DemoApp theApp;

}  // namespace
