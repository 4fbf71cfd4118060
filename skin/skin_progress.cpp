/*
 * Passes a skinned progress bar's mouse events on to the dialog that holds it. Both handlers run
 * the base class first and then look up the parent skin dialog; without one, nothing is reported.
 */
#include "skin/skin_progress.h"

#include "skin/parent_dialog.h"
#include "skin/skin_dialog.h"

BEGIN_MESSAGE_MAP(SkinProgress, BitmapProgress)
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void SkinProgress::OnLButtonUp(UINT flags, CPoint point) {
  BitmapProgress::OnLButtonUp(flags, point);
  Invalidate(TRUE);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return;
  if (SkinDialog* dialog = ParentSkinDialog(*this)) dialog->ProgressClicked(m_index);
}

void SkinProgress::OnMouseMove(UINT flags, CPoint point) {
  BitmapProgress::OnMouseMove(flags, point);
  if (SkinDialog* dialog = ParentSkinDialog(*this)) dialog->OnControlMouseMove(m_name, point.x, point.y);
}
