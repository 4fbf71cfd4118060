// SkinText: the marquee label as a skinned dialog holds it. Every left-button release that reaches
// it is reported by its index, wherever it happens; mouse moves are reported by name and do no
// hover tracking.
#pragma once

#include "controls/marquee_label.h"

class SkinText : public MarqueeLabel {
 public:
  SkinText() = default;
  ~SkinText() override = default;

  CString m_name;
  // Position in the dialog's text list.
  int m_index = 0;

 protected:
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
