// AboutDialog: the About box, dialog template 100, with nothing of its own to handle.
#pragma once

#include "platform/mfc/mfc.h"

class AboutDialog : public CDialog {
 public:
  explicit AboutDialog(CWnd* parent = nullptr);

 protected:
  DECLARE_MESSAGE_MAP()
};
