// The dialog manager, the predefined BUTTON and STATIC controls, message boxes, system metrics and
// colours, and the common controls (trackbar, tooltip).
#pragma once

#include "platform/win/tooltip.h"
#include "platform/win/trackbar.h"
#include "platform/win/types.h"

// ---- Button control ----
constexpr DWORD BS_PUSHBUTTON = 0x00000000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
constexpr DWORD BS_OWNERDRAW = 0x0000000B;
constexpr DWORD BS_TYPEMASK = 0x0000000F;

constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;

constexpr LRESULT BST_PUSHED = 0x0004;
constexpr LRESULT BST_FOCUS = 0x0008;

constexpr WORD BN_CLICKED = 0;

// ---- Static control ----
constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_RIGHT = 0x00000002;
constexpr DWORD SS_ICON = 0x00000003;
constexpr DWORD SS_TYPEMASK = 0x0000001F;
constexpr DWORD SS_NOPREFIX = 0x00000080;
constexpr DWORD SS_NOTIFY = 0x00000100;

constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;

// ---- Owner drawing (WM_DRAWITEM) ----
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;

// ---- Dialogs ----
// Window extra bytes of a dialog: DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER.
constexpr int DLGWINDOWEXTRA = 24;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The fixed head of a DIALOG template (packed as the resource compiler writes it). A DIALOGEX
// template starts with the version 1 and the signature 0xFFFF instead.
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
#pragma pack(pop)
using LPCDLGTEMPLATE = const DLGTEMPLATE*;

// Creates a modeless dialog from a template in memory (either form). The dialog procedure gets
// WM_INITDIALOG with `initParam`. Null when the template is malformed or a control cannot be made.
HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
// Runs the dialog modally (the owner disabled meanwhile) and returns what EndDialog was given; -1
// when the dialog cannot be created.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
// Marks the dialog as ended with `result` and wakes the modal loop; the window stays until the loop
// that runs it destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles keyboard navigation (Escape, Enter, Tab) for the dialog and dispatches every other message
// meant for it or its controls. FALSE when the message is not the dialog's.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Converts a rectangle from the dialog's units to its pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of dialogs without DS_SETFONT: width in the low word, height in the high word.
LONG GetDialogBaseUnits();

namespace platform {
// Registers the predefined classes "#32770", "BUTTON" and "STATIC" where they are missing; for the
// window core, before it looks a class name up.
void RegisterSystemClasses();
// For class libraries that run their own modal loop: TRUE once EndDialog was called for `dialog`,
// with its result in *result.
BOOL IsDialogEnded(HWND dialog, INT_PTR* result);
}  // namespace platform

// ---- Message boxes ----
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;

// A native modal box; `text` and `caption` are ANSI (code page 1254). Returns the button chosen.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// ---- System metrics, colours and parameters ----
int GetSystemMetrics(int index);

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

DWORD GetSysColor(int index);
// Owned by the system: never delete it.
HBRUSH GetSysColorBrush(int index);

constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL SystemParametersInfo(UINT action, UINT param, PVOID value, UINT winIni);

// A top-level window of ours by class and text (null matches any). The class "Shell_TrayWnd" with
// an empty or null name finds the taskbar: a hidden window whose rectangle is the band of the
// screen that the desktop reserves, read afresh on every call; null when nothing is reserved.
HWND FindWindow(LPCSTR className, LPCSTR windowName);
