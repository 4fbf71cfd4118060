/*
 * Creates dialog windows from templates and runs them modally or modeless. Both ways meet in
 * CreateFromTemplate, during which the dialog manager sends WM_INITDIALOG to AfxDlgProc and so
 * runs OnInitDialog before creation returns. DoModal then pumps messages in RunModalLoop until
 * m_ended is set, the window is gone or the program quits. EndDialog only records the result and
 * marks the end; DoModal destroys the window afterwards. m_modal tells EndDialog and
 * PreTranslateMessage whether such a loop is running.
 */
#include "platform/mfc/dialog.h"

#include "platform/mfc/app.h"
#include "platform/mfc/temporary.h"
#include "platform/win/commctrl.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

// The template id is packed into the name pointer, so m_lpszTemplateName may hold a number and
// must not be read as a string without a check.
CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(static_cast<WORD>(templateId))), m_nIDHelp(templateId), m_pParentWnd(parent) {}

// Only the pointer is kept: the name has to outlive the later template lookup.
CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

// Stores the pointer without copying, so the template memory must stay valid until DoModal has
// used it.
BOOL CDialog::InitModalIndirect(const void* dialogTemplate, CWnd* parent) {
  if (!dialogTemplate) return FALSE;
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return TRUE;
}

const DLGTEMPLATE* CDialog::FindTemplate() const {
  // A template in memory wins over a resource name.
  if (m_lpDialogTemplate) return static_cast<const DLGTEMPLATE*>(m_lpDialogTemplate);
  if (!m_lpszTemplateName) return nullptr;
  HINSTANCE module = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC resource = ::FindResource(module, m_lpszTemplateName, RT_DIALOG);
  if (!resource) return nullptr;
  HGLOBAL data = ::LoadResource(module, resource);
  return data ? static_cast<const DLGTEMPLATE*>(::LockResource(data)) : nullptr;
}

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HWND owner) {
  // One object holds one window at a time. The null check lets Create pass on the result of
  // FindTemplate untested.
  if (!dialogTemplate || m_hWnd) return FALSE;
  // Reset before the window exists: OnInitDialog may already call EndDialog, and a later reset
  // would wipe out that result.
  m_ended = false;
  m_nModalResult = -1;
  // The dialog window is the first window the dialog manager creates; its controls follow.
  ::SetNextWindowCreateHook(&CWnd::CreationHook, this);
  HWND hwnd = ::CreateDialogIndirectParam(AfxGetInstanceHandle(), dialogTemplate, owner, &AfxDlgProc,
                                          reinterpret_cast<LPARAM>(this));
  ::SetNextWindowCreateHook(nullptr, nullptr);
  // The hook may have bound this object to a window before creation failed; unbinding leaves it
  // free for another attempt.
  if (!hwnd) {
    if (m_hWnd) Unbind();
    return FALSE;
  }
  return m_hWnd == hwnd;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  return Create(MAKEINTRESOURCE(static_cast<WORD>(templateId)), parent);
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent) {
  m_lpszTemplateName = templateName;
  m_pParentWnd = parent;
  m_modal = false;
  return CreateFromTemplate(FindTemplate(), parent ? parent->m_hWnd : nullptr);
}

BOOL CDialog::CreateIndirect(const void* dialogTemplate, CWnd* parent) {
  m_pParentWnd = parent;
  m_modal = false;
  return CreateFromTemplate(static_cast<const DLGTEMPLATE*>(dialogTemplate), parent ? parent->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal() {
  // Looked up before the owner is disabled, so a missing template leaves nothing to undo.
  const DLGTEMPLATE* dialogTemplate = FindTemplate();
  if (!dialogTemplate) return -1;
  CWnd* ownerWindow = GetSafeOwner(m_pParentWnd);
  HWND owner = ownerWindow && ownerWindow != this ? ownerWindow->m_hWnd : nullptr;
  bool ownerDisabled = false;
  // An owner that was already disabled, say by an outer modal dialog, is left alone and so stays
  // disabled afterwards.
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
  }
  // Set before creation because OnInitDialog can call EndDialog, which hides the window only when
  // this is false.
  m_modal = true;
  INT_PTR result = -1;
  if (CreateFromTemplate(dialogTemplate, owner)) result = RunModalLoop();
  m_modal = false;
  // The owner comes back before the dialog goes, so that it takes the activation.
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  if (m_hWnd) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // A handler may have destroyed the owner while the loop ran, so the handle is tested again.
    if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
    DestroyWindow();
  }
  return result;
}

INT_PTR CDialog::RunModalLoop() {
  // A modal dialog shows whether or not its template asks for WS_VISIBLE.
  if (!m_ended && m_hWnd && !::IsWindowVisible(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
  MSG msg{};
  for (;;) {
    INT_PTR managerResult = 0;
    // Code may call the system's EndDialog on the handle directly, bypassing CDialog::EndDialog;
    // this picks up that ending and its result.
    if (!m_ended && m_hWnd && platform::IsDialogEnded(m_hWnd, &managerResult)) {
      m_ended = true;
      m_nModalResult = managerResult;
    }
    if (m_ended || !m_hWnd) break;
    // With the queue empty, GetMessage is about to wait, so temporary wrappers are dropped first.
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) mfc::DeleteTemporaries(mfc::HandlerDepth());
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
      // The program is quitting: end the dialog and leave WM_QUIT for the loops further out.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Windows get their look at the message before dialog navigation does. A handler may destroy
    // the dialog there, hence the new test of m_hWnd on the next line.
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    if (m_hWnd && ::IsDialogMessage(m_hWnd, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return m_ended ? m_nModalResult : -1;
}

// With IDOK (1), the modal loop sees m_ended on its next pass and DoModal returns 1. A modeless
// dialog is hidden but its window still exists, so its creator has to destroy it.
void CDialog::EndDialog(int result) {
  m_ended = true;
  m_nModalResult = result;
  if (m_hWnd) {
    ::EndDialog(m_hWnd, result);
    // A modeless dialog has no loop to take it down.
    if (!m_modal) ::ShowWindow(m_hWnd, SW_HIDE);
  }
}

BOOL CDialog::OnInitDialog() { return TRUE; }
// An override that neither calls this nor EndDialog keeps the dialog open, which is how input can
// be refused.
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Declines in the modal case because RunModalLoop calls IsDialogMessage itself after walking the
// tree. Messages outside the keyboard range pass through untouched.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (m_modal || !m_hWnd || !msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}

// The dialog's own handlers come first; the application object sees only commands they left
// unhandled.
BOOL CDialog::OnCmdMsg(UINT id, int code) {
  if (CWnd::OnCmdMsg(id, code)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app ? app->OnCmdMsg(id, code) : FALSE;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // Usually the creation hook has bound the window by now, so the lookup finds the dialog.
  CDialog* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
  if (!dialog) {
    // The dialog manager made the window without our creation hook: bind it now.
    dialog = reinterpret_cast<CDialog*>(lParam);
    // A dialog that already has a window must not be bound to a second one. TRUE leaves the focus
    // to the dialog manager, and OnInitDialog is not run.
    if (!dialog || dialog->m_hWnd || !dialog->SubclassWindow(hwnd)) return TRUE;
  }
  mfc::HandlerScope scope;
  return dialog->OnInitDialog();
}
