// The dialog manager's own pieces: the parsed form of a dialog template, the state it keeps per
// dialog, and the predefined control classes it relies on. Private to the window system.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace platform::win {

// Registers the predefined classes "#32770", "BUTTON" and "STATIC" where they are missing; for the
// window core, before it looks a class name up.
void RegisterSystemClasses();

// A name field of a template: absent, an ordinal (resource id or class atom), or a string (ANSI).
struct TemplateName {
  bool present = false;
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;
};

struct DialogItemTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  DWORD id = 0;
  TemplateName windowClass;
  TemplateName title;
};

struct DialogTemplate {
  bool extended = false;  // DIALOGEX
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  TemplateName menu;
  TemplateName windowClass;
  std::string caption;
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  bool italic = false;
  BYTE charSet = 0;
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

// Reads a DIALOG or DIALOGEX template of at most `size` bytes. False when it is malformed or cut
// short; then *out is unspecified.
bool ParseDialogTemplate(const void* data, std::size_t size, DialogTemplate* out);

// The class name of a predefined control atom (0x0080 BUTTON, 0x0082 STATIC, ...); null if unknown.
const char* PredefinedClassName(WORD atom);

// Pixels per 4 horizontal and 8 vertical dialog units of a font.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};
// What the dialog manager keeps for each dialog it made, from creation to WM_NCDESTROY.
struct DialogState {
  DialogBaseUnits units;
  HFONT font = nullptr;       // WM_SETFONT's, answered by WM_GETFONT
  HFONT ownedFont = nullptr;  // made from the template, deleted with the dialog
  bool ended = false;
  INT_PTR result = 0;
  int defaultId = 0;  // set by DM_SETDEFID; 0: the template's default push button
  HWND lastFocus = nullptr;
  HWND disabledOwner = nullptr;  // re-enabled by EndDialog
};
DialogState* FindDialogState(HWND dialog);
DialogState& AddDialogState(HWND dialog);
// Deletes the font the dialog made for itself and gives a disabled owner back its input.
void ForgetDialogState(HWND dialog);

// Creates a dialog from template bytes, as CreateDialogIndirectParam does. A modal dialog disables
// its owner before WM_INITDIALOG.
HWND CreateDialogFromTemplate(HINSTANCE instance, const void* data, std::size_t size, HWND parent, DLGPROC dialogProc,
                              LPARAM initParam, bool modal = false);
// The same from a dialog resource of the program.
HWND CreateDialogFromResource(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                              LPARAM initParam, bool modal);
// Where a top-level dialog of `size` stands centred on `owner` (the work area when the owner is null,
// hidden or minimised), moved in as far as needed to be seen whole.
POINT CentredPosition(SIZE size, HWND owner);
// Runs a modal dialog to its end; the result of EndDialog, or -1 when the dialog went without one.
INT_PTR RunModalDialog(HWND dialog);

void RegisterButtonClass();
void RegisterStaticClass();

// Rounds the way the platform's MulDiv does (halves away from zero).
int MulDivRound(int value, int numerator, int denominator);

// From the average width of "A".."Z" "a".."z" and the text height of `font` (null: the GUI font).
DialogBaseUnits BaseUnitsOfFont(HFONT font);

// The colours a control draws with: what the parent answers to WM_CTLCOLORSTATIC/WM_CTLCOLORBTN,
// or the button-face colours when it does not answer. Selects the colours into `dc`.
HBRUSH ControlColors(HWND control, HDC dc, UINT ctlColorMessage);

}  // namespace platform::win
