// Construction, the message map, dialog initialisation, and the traffic with the controls by name.
#include "skin/skin_dialog.h"

#include "skin/control_kinds.h"

namespace {

// Entries are never null and indexes are the controls' own positions; a stray one is ignored
// rather than followed.
template <typename Kind>
Kind* ControlAt(const CPtrArray& list, int index) {
  return static_cast<Kind*>(list.GetAt(index));
}

// Code page 1254 has no multibyte characters, so an exact byte comparison is the multibyte-aware one.
template <typename Kind>
Kind* FirstNamed(const CPtrArray& list, const CString& name) {
  for (int i = 0; i < list.GetSize(); ++i) {
    Kind* control = static_cast<Kind*>(list.GetAt(i));
    if (control && control->m_name.Compare(name) == 0) return control;
  }
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

SkinDialog::SkinDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

SkinDialog::~SkinDialog() { RemoveAllControls(); }

BOOL SkinDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (_access(m_skinFile, 0) == 0) LoadSkin();
  return TRUE;
}

void SkinDialog::OnProgressClick(CString) {}
void SkinDialog::OnButtonClick(CString) {}
void SkinDialog::OnTrackbarNotify(CString, int, int) {}
void SkinDialog::OnTextClick(CString) {}
void SkinDialog::OnControlMouseMove(CString, int, int) {}

void SkinDialog::ButtonClicked(int index) {
  if (SkinButton* button = ControlAt<SkinButton>(m_buttons, index)) OnButtonClick(button->m_name);
}

void SkinDialog::TrackbarNotified(int index, int code, int pos) {
  if (SkinTrackbar* trackbar = ControlAt<SkinTrackbar>(m_trackbars, index)) {
    OnTrackbarNotify(trackbar->m_name, code, pos);
  }
}

void SkinDialog::TextClicked(int index) {
  if (SkinText* text = ControlAt<SkinText>(m_texts, index)) OnTextClick(text->m_name);
}

void SkinDialog::ProgressClicked(int index) {
  if (SkinProgress* progress = ControlAt<SkinProgress>(m_progressBars, index)) OnProgressClick(progress->m_name);
}

void SkinDialog::SetTrackbarPos(CString name, int pos) {
  SkinTrackbar* trackbar = FirstNamed<SkinTrackbar>(m_trackbars, name);
  // The player sets the position fifty times a second; most of those change nothing on screen.
  if (!trackbar || trackbar->SendMessage(TBM_GETPOS, 0, 0) == pos) return;
  trackbar->SendMessage(TBM_SETPOS, TRUE, pos);
  trackbar->Invalidate(TRUE);
}

int SkinDialog::GetTrackbarPos(CString name) {
  SkinTrackbar* trackbar = FirstNamed<SkinTrackbar>(m_trackbars, name);
  return trackbar ? static_cast<int>(trackbar->SendMessage(TBM_GETPOS, 0, 0)) : 0;
}

void SkinDialog::SetText(CString name, CString text) {
  SkinText* label = FirstNamed<SkinText>(m_texts, name);
  // The same text again would restart a running marquee, which then could never scroll.
  if (label && label->m_text != text) label->SetLabelText(text);
}
