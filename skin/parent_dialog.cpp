/*
 * Finds the dialog through MFC's permanent handle map and a checked cast.
 */
#include "skin/parent_dialog.h"

#include "skin/skin_dialog.h"

SkinDialog* ParentSkinDialog(const CWnd& control) {
  if (!control.m_hWnd) return nullptr;
  return dynamic_cast<SkinDialog*>(CWnd::FromHandlePermanent(::GetParent(control.m_hWnd)));
}
