// MusicDiskApp: runs the one player window modally and ends the program when it closes.
#pragma once

#include "platform/mfc/mfc.h"

class MusicDiskApp : public CWinApp {
 public:
  MusicDiskApp() = default;
  BOOL InitInstance() override;

 protected:
  DECLARE_MESSAGE_MAP()
};

extern MusicDiskApp theApp;
