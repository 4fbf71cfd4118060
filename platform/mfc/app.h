// The application object: one static CWinApp per program, created before main() runs; main()
// (platform/mfc/main) calls its InitInstance and, when that succeeds, its Run loop.
#pragma once

#include "platform/mfc/window.h"

// The framework's standard Help command.
constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
 public:
  // Registers itself as the program's application object.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  // Runs the message loop until WM_QUIT; returns ExitInstance's result.
  virtual int Run();
  virtual int ExitInstance();
  // Called when the message queue is empty; deletes the temporary objects.
  virtual BOOL OnIdle(LONG count);
  // The loop's filter: the PreTranslateMessage walk from the message's window up.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // An icon group of the resource module; null when missing.
  HICON LoadIcon(UINT resourceId) const;
  HICON LoadIcon(LPCSTR resourceName) const;

  // Nothing to enable here: our controls always draw themselves in 3-D.
  BOOL Enable3dControls();
  // No help file is installed: tells the user with a beep.
  void OnHelp();

  CWnd* m_pMainWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPCSTR m_pszAppName = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;

  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
// The module that holds the resource (there is one: the program's own).
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
// Our windows host no ActiveX controls; nothing to prepare, and the call reports success.
BOOL AfxEnableControlContainer();
// A message box owned by the main window, titled with the application's name.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
