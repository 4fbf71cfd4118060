// The skinned dialog a control reports to.
#pragma once

class CWnd;
class SkinDialog;

// The control's parent window when that is a skinned dialog, else null: a control placed in any
// other window simply reports to no one.
SkinDialog* ParentSkinDialog(const CWnd& control);
