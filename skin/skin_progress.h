// SkinProgress: the bitmap progress bar as a skinned dialog holds it. A release inside it is
// reported by its index (the value itself is not reported); mouse moves are reported by name.
#pragma once

#include "controls/bitmap_progress.h"

class SkinProgress : public BitmapProgress {
 public:
  SkinProgress() = default;
  ~SkinProgress() override = default;

  CString m_name;
  // Position in the dialog's progress-bar list.
  int m_index = 0;

 protected:
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
