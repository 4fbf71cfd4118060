// CDialog: a dialog window created from a dialog template resource (or one in memory), run
// modally by DoModal with the class library's own loop, or created modeless by Create.
#pragma once

#include "platform/mfc/window.h"
#include "platform/win/commctrl.h"
#include "platform/win/user.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);

  // For DoModal from a template in memory (either form) instead of a resource.
  BOOL InitModalIndirect(const void* dialogTemplate, CWnd* parent = nullptr);

  // Creates the dialog with the owner disabled, runs the modal loop until EndDialog and returns its
  // result; -1 when the template is missing or the dialog cannot be created.
  virtual INT_PTR DoModal();
  // Modeless.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
  BOOL CreateIndirect(const void* dialogTemplate, CWnd* parent = nullptr);

  // WM_INITDIALOG; TRUE lets the dialog manager set the focus.
  virtual BOOL OnInitDialog();
  // IDOK and IDCANCEL commands: end the dialog with that result.
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);

  BOOL OnCmdMsg(UINT id, int code) override;
  // A modeless dialog takes its keyboard navigation (Escape, Enter, Tab) here; the modal loop does
  // it itself.
  BOOL PreTranslateMessage(MSG* msg) override;

  LPCSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  const DLGTEMPLATE* FindTemplate() const;
  BOOL CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HWND owner);
  INT_PTR RunModalLoop();

  const void* m_lpDialogTemplate = nullptr;
  bool m_modal = false;
  bool m_ended = false;
  INT_PTR m_nModalResult = -1;
};

// The dialog procedure of every class-library dialog: runs OnInitDialog, leaves the rest to the
// message map and the dialog manager.
INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
