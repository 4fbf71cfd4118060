// The window system as the system code calls it: window classes and windows, the message queue,
// timers, painting, mouse and keyboard input, capture, focus and activation, the move loop, the
// predefined BUTTON and STATIC controls, dialogs, message boxes and system metrics.
// Only top-level windows are native; a window's rectangle is its client area (no non-client area).
// Everything here belongs to the one UI thread, except PostMessage, which any thread may call.
#pragma once

#include "platform/win/types.h"

// Window classes.
// Classes are the whole program's, whatever the instance, and names match regardless of case. Registering fails (0)
// for a name already taken, an empty name or an atom, a null procedure, negative extra bytes or over 4096 per window.
ATOM RegisterClass(const WNDCLASS* windowClass);
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// lpszMenuName comes back null: class menus are not kept.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
int GetClassName(HWND hwnd, LPSTR buffer, int maxCount);
// Only GCLP_HBRBACKGROUND, GCL_CBWNDEXTRA, GCLP_WNDPROC and GCL_STYLE; any other index gives 0.
ULONG_PTR GetClassLongPtr(HWND hwnd, int index);

// Windows.
// CW_USEDEFAULT puts a top-level window at (100, 100), 400 × 300, and a child at (0, 0) with no size. `menuOrId` is
// only a child's id: top-level windows have no menu. A top-level window shows at most 4096 pixels a side.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, LPVOID param);
// Destroys the windows it owns first. FALSE for the desktop and for a window already being destroyed.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// Only reports the WS_MAXIMIZE style: nothing here maximises a window.
BOOL IsZoomed(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
// Disabling also releases the capture and removes the focus when either is in the window or below it.
BOOL EnableWindow(HWND hwnd, BOOL enable);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT command);
HWND GetTopWindow(HWND hwnd);
HWND GetAncestor(HWND hwnd, UINT flags);
// Stands for the screen: its rectangle is the screen's and its children are our top-level windows. Nothing draws
// on it (GetDC gives it a memory device context).
HWND GetDesktopWindow();
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// Calls `callback` for each top-level window, topmost first, until it returns FALSE.
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Our own windows only; FALSE when the callback ended the walk.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM param);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param);

// Negative indexes: GWLP_WNDPROC, GWLP_HINSTANCE, GWLP_HWNDPARENT, GWL_STYLE, GWL_EXSTYLE, GWLP_USERDATA and GWLP_ID;
// any other, or extra bytes out of range, give 0 and change nothing. A new style is only stored (nothing is redrawn,
// no WM_STYLECHANGED); a null window procedure is ignored; GWLP_HWNDPARENT sets a top-level window's owner only.
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);

// Called once, for the next window created on this thread, after its handle exists and before
// WM_NCCREATE; then cleared. The class library attaches its window object here.
void SetNextWindowCreateHook(void (*hook)(HWND, void* context), void* context);

// Placement. Rectangles of top-level windows are in screen coordinates; a window's rectangle is its
// client area.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
// Positions are kept within signed 16 bits and sizes within 0..32767. HWND_TOPMOST orders the window above our
// other windows only: the desktop is not asked to keep it on top.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// SW_SHOWMAXIMIZED only shows: nothing is maximised. Minimising keeps the rectangle and sends WM_SIZE with
// SIZE_MINIMIZED. Unknown commands do nothing.
BOOL ShowWindow(HWND hwnd, int command);
BOOL BringWindowToTop(HWND hwnd);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The desktop window for a point outside our windows: other programs' windows are not seen. Hidden and minimised
// windows, and those answering HTTRANSPARENT, are passed over; a disabled child gives its parent.
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags);

// Window regions: the window owns the region it is given, unless the call fails (0), when the
// caller keeps it and the window keeps its previous region.
// The desktop cannot shape a top-level window created with WS_CAPTION: the call fails for it. It
// fails too for a region of more than 8,192 rectangles, which would stall the display server.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window region into `region`; returns its kind (ERROR when the window has none).
int GetWindowRgn(HWND hwnd, HRGN region);

// Messages.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Safe from any thread; a null hwnd posts a message for the thread.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_QUIT comes once the posted messages are taken, ahead of input, paint and timers, and only to a call without a
// window filter (whatever its message range).
void PostQuitMessage(int exitCode);
// Drawing reaches the screen when the queue runs dry: before GetMessage or WaitMessage sleeps, or when PeekMessage
// finds nothing. GetMessage gives -1 only for a null `msg`.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// WM_CHAR only for WM_KEYDOWN of letters (Shift gives the case), digits, space, Enter, Escape, Backspace and Tab, and
// none while Ctrl is held. It is queued ahead of everything else.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL WaitMessage();
// Handles, among others, text, painting, erasing with the class brush (a COLOR_* + 1 value too), WM_CLOSE (destroys),
// the system commands close, minimise, restore and move, and caption drags. WM_NCHITTEST is always HTCLIENT; a
// message it does not know gives 0 (no WM_SETCURSOR, WM_CTLCOLOR* or key handling).
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Milliseconds since the back end started (a virtual clock under the test back end), not since boot.
DWORD GetTickCount();
LONG GetMessageTime();
DWORD GetMessagePos();

// Timers.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Painting.
// Drawing lands in the top-level window's back buffer, is noted at EndPaint or ReleaseDC, and reaches the screen
// when the queue runs dry; only pixels that changed are sent.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL UpdateWindow(HWND hwnd);
// `region` wins over `rect`. RDW_ERASENOW paints as RDW_UPDATENOW does, RDW_VALIDATE leaves the children alone, and
// RDW_FRAME means nothing (there is no non-client area).
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// A window's is clipped to its visible part. A null or desktop hwnd gives a memory device context on a 1×1 bitmap,
// for measuring: nothing drawn there reaches the screen.
HDC GetDC(HWND hwnd);
// The same as GetDC: there is no non-client area.
HDC GetWindowDC(HWND hwnd);
// 0 for a device context that GetDC or BeginPaint did not give; `hwnd` is not checked.
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);

// Mouse, keyboard, focus and activation.
// The desktop's pointer is grabbed only while a button is held: otherwise the capture window hears nothing outside
// our windows but one WM_MOUSEMOVE, at a point outside them, as the pointer leaves.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// The pointer as of the latest mouse event taken from the desktop, not a fresh query: away from our windows with no
// button held, it stays where the pointer left them.
BOOL GetCursorPos(LPPOINT point);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
// Our active window; null while another program's window has the desktop's focus.
HWND GetForegroundWindow();
// Never refused for one of our windows: raises and activates its top-level window. FALSE for the desktop or a
// handle that is not a window.
BOOL SetForegroundWindow(HWND hwnd);
// Only the down bit (0x8000), never the toggle bit. The state is that of the latest desktop event taken into the
// queue, which may be ahead of the message being handled.
SHORT GetKeyState(int virtualKey);
// The same as GetKeyState: keys pressed while another program has the focus are not seen.
SHORT GetAsyncKeyState(int virtualKey);
// A fixed 500. A second press on the same window within this time and a 4 x 4 rectangle around the
// first is a double click where the class has CS_DBLCLKS, and a plain press where it has not.
UINT GetDoubleClickTime();

// Rectangle helpers.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT target, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL IntersectRect(LPRECT target, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT target, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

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
// The template's menu is not used. Items can only be of registered classes (BUTTON, STATIC, the trackbar, the
// tooltip, the program's own): an EDIT or LISTBOX item fails the whole dialog.
HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam);
// From the program's dialog resources; a null instance means the program's own module.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
// Runs the dialog modally (the owner disabled meanwhile) and returns what EndDialog was given; -1
// when the dialog cannot be created.
// -1 too when the dialog is destroyed without EndDialog, or when WM_QUIT arrives: that ends the dialog and is posted
// again for the outer loop.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
// Marks the dialog as ended with `result` and wakes the modal loop; the window stays until the loop
// that runs it destroys it.
// It hides the dialog and gives a disabled owner back its input at once; a modeless dialog stays hidden until
// destroyed. FALSE for a window the dialog manager did not make.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles keyboard navigation (Escape, Enter, Tab) for the dialog and dispatches every other message
// meant for it or its controls. FALSE when the message is not the dialog's.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Visible, enabled WS_TABSTOP children in z-order, wrapping round; WS_GROUP and nested dialogs are not considered.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Converts a rectangle from the dialog's units to its pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of dialogs without DS_SETFONT: width in the low word, height in the high word.
LONG GetDialogBaseUnits();

namespace platform {
// For class libraries that run their own modal loop: TRUE once EndDialog was called for `dialog`,
// with its result in *result.
BOOL IsDialogEnded(HWND dialog, INT_PTR* result);
}  // namespace platform

// ---- Message boxes ----
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;

// A modal dialog of the window system's own (so it follows the device scale), centred on the owner's
// top-level window, which is disabled meanwhile; `text` and `caption` are ANSI (code page 1254).
// Returns the button chosen. The six MB_ button sets (any other shows OK), the first button the
// default; Escape and the close box give IDCANCEL, or IDOK for MB_OK, and do nothing for MB_YESNO
// and MB_ABORTRETRYIGNORE. Icons are error, question, warning or information, and a box with one
// sounds it (MessageBeep). MB_DEFBUTTON, modality and help flags are ignored. When no box can be
// shown, the text goes to stderr and the answer is IDOK, IDCANCEL, IDNO or IDABORT.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Rings the desktop's bell whatever the type; always TRUE.
BOOL MessageBeep(UINT type);

// ---- System metrics, colours and parameters ----
// Only the screen size and the icon sizes (32 and 16); any other index gives 0.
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

// A fixed classic palette; an index outside it gives black.
DWORD GetSysColor(int index);
// Owned by the system: never delete it.
// DeleteObject does not refuse it as it does a stock object. Null for an index outside the palette.
HBRUSH GetSysColorBrush(int index);

constexpr UINT SPI_GETWORKAREA = 0x0030;
// Only SPI_GETWORKAREA (the screen less what the desktop reserves); any other action fails.
BOOL SystemParametersInfo(UINT action, UINT param, PVOID value, UINT winIni);

// This platform's own: how many device pixels the desktop shows for each of the system's pixels
// (1 to 4), chosen at start from QUASEL_SCALE, GDK_SCALE or the X resource Xft.dpi. Everything
// the system sees (rectangles, metrics, mouse positions) stays in its own pixels at any scale.
int GetDeviceScale();
// Switches the scale while the program runs: every top-level window keeps its size and region in
// system pixels and its top-left corner where it was on the screen (moved in as far as needed to
// stay on the screen, through SetWindowPos), gets a native window and back buffer of the new size
// and is repainted whole. FALSE, changing nothing, for a scale outside 1..4.
BOOL SetDeviceScale(int scale);

// A top-level window of ours by class and text (null matches any). The class "Shell_TrayWnd" with
// an empty or null name finds the taskbar: a hidden window whose rectangle is the band of the
// screen that the desktop reserves, read afresh on every call; null when nothing is reserved.
HWND FindWindow(LPCSTR className, LPCSTR windowName);
