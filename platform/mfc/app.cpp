/*
 * Holds the program's application object and runs its message loop. The CWinApp constructor
 * records the object in g_app, through which the Afx functions find the main window, the instance
 * and the message box caption. Run does idle work when the queue is empty and fetches messages
 * until WM_QUIT. Resource lookups use g_resourceHandle and fall back to the instance while it is
 * null.
 */
#include "platform/mfc/app.h"

#include <cerrno>

#include "platform/mfc/temporary.h"
#include "platform/win/commctrl.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace {

CWinApp* g_app = nullptr;
HINSTANCE g_resourceHandle = nullptr;

}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) { g_app = this; }

CWinApp::~CWinApp() {
  // Another CWinApp may have registered since; only the one still in g_app clears it.
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::OnIdle(LONG) {
  mfc::DeleteTemporaries(mfc::HandlerDepth() - 1);
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return CWnd::WalkPreTranslateTree(nullptr, msg); }

int CWinApp::Run() {
  MSG msg{};
  LONG idleCount = 0;
  for (;;) {
    // The peek leaves the message queued for GetMessage. OnIdle runs once before GetMessage
    // blocks, and as each fetched message resets the counter, it is passed 0 every time.
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) OnIdle(idleCount++);
    if (!::GetMessage(&msg, nullptr, 0, 0)) break;
    idleCount = 0;
    // A nonzero result means the filter consumed the message, which is then neither translated nor
    // dispatched.
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT resourceId) const { return LoadIcon(MAKEINTRESOURCE(static_cast<WORD>(resourceId))); }

HICON CWinApp::LoadIcon(LPCSTR resourceName) const {
  return ::LoadIcon(AfxFindResourceHandle(resourceName, RT_GROUP_ICON), resourceName);
}

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::OnHelp() { ::MessageBeep(MB_OK); }

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() {
  if (g_app && g_app->m_hInstance) return g_app->m_hInstance;
  return ::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = instance; }

HINSTANCE AfxFindResourceHandle(LPCSTR, LPCSTR) { return AfxGetResourceHandle(); }

BOOL AfxEnableControlContainer() { return TRUE; }

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  CWnd* owner = CWnd::GetSafeOwner();
  // Without an application name the program's own name stands in, as the class library does.
  LPCSTR caption = g_app && g_app->m_pszAppName ? g_app->m_pszAppName : program_invocation_short_name;
  return ::MessageBox(owner ? owner->m_hWnd : nullptr, text ? text : "", caption, type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(textId);
  return AfxMessageBox(text.GetString(), type, helpId);
}
