/*
 * Passes a marquee label's mouse events on to the parent skin dialog, if there is one; releases go
 * through the base class first, moves bypass it.
 */
#include "skin/skin_text.h"

#include "skin/parent_dialog.h"
#include "skin/skin_dialog.h"

BEGIN_MESSAGE_MAP(SkinText, MarqueeLabel)
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void SkinText::OnLButtonUp(UINT flags, CPoint point) {
  MarqueeLabel::OnLButtonUp(flags, point);
  if (SkinDialog* dialog = ParentSkinDialog(*this)) dialog->TextClicked(m_index);
}

void SkinText::OnMouseMove(UINT, CPoint point) {
  if (SkinDialog* dialog = ParentSkinDialog(*this)) dialog->OnControlMouseMove(m_name, point.x, point.y);
}
