// SkinButton: the image button as a skinned dialog holds it. It reports a click released inside it
// by its index and every mouse move over it by its name.
#pragma once

#include "controls/hover_button.h"

class SkinButton : public HoverButton {
 public:
  SkinButton() = default;
  ~SkinButton() override = default;

  CString m_name;
  // Position in the dialog's button list.
  int m_index = 0;

 protected:
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
