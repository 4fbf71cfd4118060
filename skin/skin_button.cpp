/*
 * Tells the parent dialog about releases and moves before HoverButton handles them; without a
 * skinned parent, only the button's own handling remains.
 */
#include "skin/skin_button.h"

#include "skin/parent_dialog.h"
#include "skin/skin_dialog.h"

BEGIN_MESSAGE_MAP(SkinButton, HoverButton)
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void SkinButton::OnLButtonUp(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (client.PtInRect(point)) {
    m_hover = FALSE;
    Invalidate(TRUE);
    // The capture is still held while the dialog's click handler runs.
    if (SkinDialog* dialog = ParentSkinDialog(*this)) dialog->ButtonClicked(m_index);
  }
  // Ends the pressed state and releases the capture taken by the press.
  HoverButton::OnLButtonUp(flags, point);
}

void SkinButton::OnMouseMove(UINT flags, CPoint point) {
  if (SkinDialog* dialog = ParentSkinDialog(*this)) dialog->OnControlMouseMove(m_name, point.x, point.y);
  HoverButton::OnMouseMove(flags, point);
}
