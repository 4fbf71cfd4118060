// The four kinds of control a skinned dialog owns, as far as the dialog relies on them: a child
// window of the dialog with a name and its position in its list, deleted through its virtual
// destructor (which also destroys its window). The control classes build their looks and input on
// these.
#pragma once

#include "platform/mfc/mfc.h"

class SkinButton : public CButton {
 public:
  CString m_name;
  int m_index = 0;
};

class SkinText : public CButton {
 public:
  virtual void SetLabelText(CString text) = 0;

  CString m_name;
  int m_index = 0;
};

// A trackbar common control: TBM_GETPOS and TBM_SETPOS reach it through its window.
class SkinTrackbar : public CSliderCtrl {
 public:
  CString m_name;
  int m_index = 0;
};

class SkinProgress : public CButton {
 public:
  CString m_name;
  int m_index = 0;
};
