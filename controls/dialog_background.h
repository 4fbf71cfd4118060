// The dialog's own background under a control whose skin slice is missing (its picture did not
// load, or the skin's budget had no room for it).
#pragma once

#include "platform/mfc/mfc.h"

// Fills `rect` of the control's `dc` as the control's parent dialog erases itself (the brush it
// answers WM_CTLCOLORDLG with, else the button face colour), so that what moves over the control
// leaves no trail.
void FillWithDialogBackground(CDC& dc, HWND control, const RECT& rect);
