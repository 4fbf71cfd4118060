// MarqueeLabel: one line of text in its own font and colour, drawn transparently over the skin
// slice under it. A text estimated too long for the label scrolls one character every 100 ms and
// repeats behind a " ** " separator so that the line stays filled.
#pragma once

#include "controls/hover_button.h"

class MarqueeLabel : public HoverButton {
 public:
  MarqueeLabel();
  ~MarqueeLabel() override;

  // Cuts the background out of the window-sized source at the label's rectangle (dialog client
  // coordinates).
  void SetBackground(int left, int top, int right, int bottom, CBitmap* source);
  // Takes a copy of the font; the caller keeps its own. A null font changes nothing.
  void SetLabelFont(CFont* font);
  // Sets the caption and the text, and restarts the marquee even for the same text.
  void SetLabelText(CString text);

  // Leading characters of m_text left out when painting; 0 while the label does not scroll.
  int m_scrollOffset = 0;
  // Twice the client width over the width of "W" in the label's default font.
  int m_visibleChars = 0;
  CString m_text;
  // Set by the creator.
  COLORREF m_textColor = 0;
  CBitmap m_background;
  // The scroll timer runs.
  BOOL m_scrolling = FALSE;
  CFont m_font;

 protected:
  void UpdateScrolling();

  void OnTimer(UINT_PTR id);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);

  DECLARE_MESSAGE_MAP()
};
