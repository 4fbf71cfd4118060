/*
 * Draws a text over a background slice and moves it along by a window timer when it is estimated
 * not to fit. A new text or font goes through UpdateScrolling, which decides again whether the
 * timer runs and resets the offset; each tick advances the offset, and OnPaint builds the shown
 * string from it. Before the window exists a text is just stored, with no timer started.
 */
#include "controls/marquee_label.h"

#include "controls/dialog_background.h"
#include "gfx/bitmaps.h"

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollPeriodMs = 100;

}  // namespace

BEGIN_MESSAGE_MAP(MarqueeLabel, HoverButton)
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

MarqueeLabel::MarqueeLabel() {
  LOGFONT attributes{};
  if (::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(attributes), &attributes)) {
    m_font.CreateFontIndirect(&attributes);
  }
}

MarqueeLabel::~MarqueeLabel() {
  m_font.DeleteObject();
  m_background.DeleteObject();
}

void MarqueeLabel::SetBackground(int left, int top, int right, int bottom, CBitmap* source) {
  if (!m_hWnd || !source) return;
  if (CDC* dc = GetDC()) {
    CopyBitmapRect(*dc, m_background, *source, RECT{left, top, right, bottom});
    ReleaseDC(dc);
  }
}

void MarqueeLabel::SetLabelFont(CFont* font) {
  LOGFONT attributes{};
  if (!font || !font->GetLogFont(&attributes)) return;
  // The attributes are already copied, so the caller's font is not needed again, even if it is
  // m_font itself.
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&attributes);
  UpdateScrolling();
}

void MarqueeLabel::SetLabelText(CString text) {
  if (m_hWnd) SetWindowText(text);
  m_text = text;
  UpdateScrolling();
}

void MarqueeLabel::UpdateScrolling() {
  if (!m_hWnd) return;
  // Stopped before the new decision: if the text now fits, no SetTimer follows, and an old timer
  // would go on shifting it.
  if (m_scrolling) KillTimer(kScrollTimer);
  CRect client;
  GetClientRect(&client);
  // A deliberately rough estimate: one character in the context's default font, not the label's.
  int charWidth = 1;
  CDC* dc = GetDC();
  if (dc) charWidth = dc->GetTextExtent("W", 1).cx;
  if (charWidth <= 0) charWidth = 1;
  // A client 200 wide with a "W" of 10 gives 40: a text of 41 characters scrolls, one of 40 stays
  // centred.
  m_visibleChars = 2 * client.Width() / charWidth;
  if (m_visibleChars < m_text.GetLength()) {
    SetTimer(kScrollTimer, kScrollPeriodMs);
    m_scrolling = TRUE;
  } else {
    m_scrolling = FALSE;
  }
  m_scrollOffset = 0;
  if (dc) ReleaseDC(dc);
  Invalidate(TRUE);
}

void MarqueeLabel::OnTimer(UINT_PTR) {
  ++m_scrollOffset;
  // The offset may equal the length for one tick; Mid is then empty and the line starts with the
  // separator.
  if (m_scrollOffset > m_text.GetLength()) m_scrollOffset = 0;
  Invalidate(TRUE);
}

void MarqueeLabel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (m_background.GetSafeHandle()) {
    DrawBitmap(dc, m_background, client, false);
  } else {
    // Without it each scroll step would be drawn over the last.
    FillWithDialogBackground(dc, m_hWnd, client);
  }
  CString shown = m_text.Mid(m_scrollOffset);
  UINT format = DT_CENTER | DT_VCENTER;
  if (m_visibleChars < m_text.GetLength()) {
    while (shown.GetLength() < m_visibleChars) shown += " ** " + m_text;
    format = DT_VCENTER;
  }
  dc.SetBkMode(TRANSPARENT);
  CFont* replaced = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
  dc.SetTextColor(m_textColor);
  dc.DrawText(shown, &client, format);
  if (replaced) dc.SelectObject(replaced);
}

BOOL MarqueeLabel::OnEraseBkgnd(CDC*) { return FALSE; }
