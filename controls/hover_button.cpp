#include "controls/hover_button.h"

#include "gfx/bitmaps.h"

namespace {

constexpr DWORD kBorderAndTabStop = WS_BORDER | WS_TABSTOP;
constexpr UINT_PTR kToolId = 1;

}  // namespace

BEGIN_MESSAGE_MAP(HoverButton, CButton)
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEMOVE()
  ON_WM_CAPTURECHANGED()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

HoverButton::~HoverButton() {
  if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

BOOL HoverButton::SetStateImages(int left, int top, int right, int bottom, CBitmap* normalSource, CBitmap* overSource,
                                 CBitmap* downSource, CBitmap* disabledSource) {
  if (!m_hWnd) return FALSE;
  const RECT rect{left, top, right, bottom};
  if (CDC* dc = GetDC()) {
    CBitmap* sources[] = {normalSource, overSource, downSource, disabledSource};
    CBitmap* slices[] = {&m_normalBitmap, &m_overBitmap, &m_downBitmap, &m_disabledBitmap};
    for (int i = 0; i < 4; ++i) {
      if (sources[i]) CopyBitmapRect(*dc, *slices[i], *sources[i], rect);
    }
    ReleaseDC(dc);
  }
  return ModifyStyle(kBorderAndTabStop, 0);
}

void HoverButton::EnsureToolTip() {
  if (m_toolTip.m_hWnd || !m_hWnd) return;
  if (m_toolTip.Create(this, 0)) m_toolTip.Activate(FALSE);
}

void HoverButton::SetTooltip(const CString* text, BOOL activate) {
  if (!text) return;
  EnsureToolTip();
  if (!m_toolTip.m_hWnd) return;
  if (m_toolTip.GetToolCount() == 0) {
    CRect client;
    GetClientRect(&client);
    m_toolTip.AddTool(this, *text, &client, kToolId);
  }
  m_toolTip.UpdateTipText(*text, this, kToolId);
  m_toolTip.Activate(activate);
}

void HoverButton::PreSubclassWindow() {
  const UINT lowByte = GetStyle() & 0xFF;
  // A default push button starts in its hover look.
  if (lowByte & BS_DEFPUSHBUTTON) m_hover = TRUE;
  SendMessage(BM_SETSTYLE, lowByte | BS_OWNERDRAW, TRUE);
  CButton::PreSubclassWindow();
  ModifyStyle(WS_TABSTOP, 0);
}

BOOL HoverButton::PreTranslateMessage(MSG* msg) {
  EnsureToolTip();
  if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
  return CButton::PreTranslateMessage(msg);
}

void HoverButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  CDC* target = CDC::FromHandle(item->hDC);
  if (!target) return;
  CBitmap* image = &m_normalBitmap;
  if (m_fixedImage) {
    image = &m_normalBitmap;
  } else if (item->itemState & ODS_SELECTED) {
    image = &m_downBitmap;
  } else if (m_hover) {
    image = &m_overBitmap;
  } else if (item->itemState & ODS_DISABLED) {
    image = &m_disabledBitmap;
  }
  // A skin without that state's image shows the normal one; without any image the face is left
  // as it was painted last rather than filled from an empty context.
  if (!image->GetSafeHandle()) image = &m_normalBitmap;
  if (!image->GetSafeHandle()) return;
  CRect client;
  GetClientRect(&client);
  DrawBitmap(*target, *image, client, false);
}

void HoverButton::OnMouseMove(UINT flags, CPoint point) {
  CButton::OnMouseMove(flags, point);
  // A drag that began elsewhere does not light the button.
  if ((flags & MK_LBUTTON) && !m_hover) return;
  if (::GetCapture() != m_hWnd && ::GetActiveWindow() && GetOwner()) {
    m_hover = TRUE;
    SetCapture();
    Invalidate(TRUE);
    return;
  }
  CPoint screen = point;
  ClientToScreen(&screen);
  HWND under = ::WindowFromPoint(screen);
  if (!under || under == m_hWnd) return;
  if (m_hover) {
    m_hover = FALSE;
    Invalidate(TRUE);
  }
  // While the left button is held the capture stays, so that the release still reaches us.
  if (!(flags & MK_LBUTTON)) ::ReleaseCapture();
}

void HoverButton::OnCaptureChanged(CWnd* window) {
  if (m_hover) {
    // The capture has already moved on: releasing it now would take it from its new holder.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    Invalidate(TRUE);
  }
  CButton::OnCaptureChanged(window);
}

void HoverButton::OnKillFocus(CWnd* newFocus) {
  CButton::OnKillFocus(newFocus);
  m_hover = FALSE;
  Invalidate(TRUE);
}

BOOL HoverButton::OnEraseBkgnd(CDC*) { return FALSE; }
