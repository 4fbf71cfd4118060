/*
 * Shows dialog template IDD_ABOUTBOX; its empty map passes messages to CDialog.
 */
#include "app/about_dialog.h"

#include "app/resources/resource.h"

BEGIN_MESSAGE_MAP(AboutDialog, CDialog)
END_MESSAGE_MAP()

AboutDialog::AboutDialog(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}
