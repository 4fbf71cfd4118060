// Basic types, handles, structures and the window-system constants shared by every part of the
// platform layer. Handles are pointers to our own objects; their definitions live with the module
// that owns them (window core, GDI, kernel).
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using WCHAR = char16_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using ATOM = WORD;
using HRESULT = LONG;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;

// BOOL is a plain int, so a call may report success with another nonzero value; test for nonzero
// instead of comparing with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Window-system objects (window core).
struct HWND__;
using HWND = HWND__*;
// Each handle points at its own incomplete struct, so the compiler rejects an HWND where an HMENU
// is wanted. A child window's id therefore needs a cast to travel in the menu parameter of
// CreateWindowEx.
struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;

// GDI objects: every drawable object derives from GdiObject, so each specific handle converts to
// HGDIOBJ the way the platform's handles do.
struct GdiObject;
using HGDIOBJ = GdiObject*;
// Only the name is known here. The implicit conversion to HGDIOBJ compiles only where the full
// definition, with its GdiObject base, has been included.
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HRGN__;
using HRGN = HRGN__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;
struct HDC__;
using HDC = HDC__*;

// Kernel objects.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// A typed pointer, unlike HANDLE and HGLOBAL below: those are void*, so object pointers convert to
// them silently and a mix-up between the two goes unnoticed by the compiler.
struct HRSRC__;
using HRSRC = HRSRC__*;
using HANDLE = void*;
using HGLOBAL = void*;
struct HKEY__;
using HKEY = HKEY__*;

// All bits set, not null, so a null check alone does not catch it. It is inline const because a
// reinterpret_cast is not allowed in a constant expression.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
// By the platform's convention right and bottom lie just outside the area, so width is right -
// left: (10, 20, 110, 70) covers 100 by 50 pixels.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

// 64-bit stream positions and offsets.
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
// Has the single 64-bit member and no separate low and high halves; code that needs the halves has
// to shift and mask QuadPart.
struct LARGE_INTEGER {
  LONGLONG QuadPart;
};
struct ULARGE_INTEGER {
  ULONGLONG QuadPart;
};

struct MSG {
  // Null for a message posted to the thread and not to a window.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // A 32-bit millisecond count wraps after about 49.7 days. Unsigned subtraction still gives the
  // right interval across the wrap: 5 - 0xFFFFFFFB is 10.
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  // SWP_* bits. They decide which of the other fields count: with SWP_NOMOVE, x and y carry no
  // meaning, and with SWP_NOSIZE, cx and cy carry none.
  UINT flags;
};

// Size comes before position and y before x, the reverse of WINDOWPOS, so a positional initialiser
// written in x, y, width, height order would swap them all.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  // Signed, while the WS_* constants are unsigned: a style with WS_POPUP (0x80000000) is negative
  // here. Convert to DWORD before comparing or shifting.
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCT*;

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // May hold a COLOR_* index plus 1 in place of a real brush, such as 16 for COLOR_BTNFACE (15).
  // The added 1 keeps colour index 0 apart from null, which means no brush.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
using WNDCLASS = WNDCLASSA;

// BeginPaint fills this in and EndPaint needs the same contents back, so keep it unchanged between
// the two calls.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  // A set of ODS_* bits that can be combined, such as selected and focused together (0x0011); test
  // each with & and not with ==.
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The head of every WM_NOTIFY notification.
struct NMHDR {
  // Notifications with more data put an NMHDR first, so a handler can read this head through
  // LPNMHDR, check code, and only then cast to the larger structure.
  HWND hwndFrom;
  UINT_PTR idFrom;
  // Unsigned, although common-control codes count down from zero: TTN_FIRST is 0u - 520u, which is
  // 4294966776. Comparing with a signed negative works only through conversion to unsigned.
  UINT code;
};
using LPNMHDR = NMHDR*;

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31, not the top of a 64-bit value; bits 32 and up are dropped. 0x12345678 gives
// 0x1234 here and 0x5678 from LOWORD.
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
// hi is widened to DWORD before the shift; a bare WORD would promote to signed int, which 0x8000
// << 16 does not fit.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
// The 32-bit value is zero-extended, so on a 64-bit build a high word of 0xFFFF gives the positive
// 0xFFFF0000 and not a negative LPARAM.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }
// The cast to SHORT restores the sign of coordinates left of or above the origin: -5 is packed as
// 0xFFFB and reads back as -5, where LOWORD alone would give 65531.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }
// Red sits in the lowest byte: RGB(0x11, 0x22, 0x33) is 0x00332211, the reverse of the order in a
// web colour.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// An integer resource name or class atom smuggled through a string pointer.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
// True for null as well, since 0 >> 16 is 0; check for null first where it means something else.
// When this is true the pointer holds a number and must not be read as text.
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0; }

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// By the platform's convention this keeps coming while the window has an invalid area, so a
// handler has to validate it, normally through BeginPaint and EndPaint, even when it draws
// nothing.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Ends the message loop: GetMessage returns 0 for it, so it is not dispatched to a window
// procedure.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;
// By convention the last message a window receives, which makes it the place to release data
// attached to the handle; WM_DESTROY comes earlier, while children still exist.
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
// Shares its value with WM_KEYDOWN. The FIRST and LAST names are inclusive bounds for message
// filters; using both names as labels in one switch does not compile.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_INITDIALOG = 0x0110;
// The low word of wParam is the control or command id and the high word the notification code,
// such as BN_CLICKED; lParam is the control's handle, or 0 for a menu command.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
// The wheel is the upper bound, so a WM_MOUSEFIRST to WM_MOUSELAST filter includes it but leaves
// out WM_MOUSELEAVE (0x02A3), WM_CAPTURECHANGED (0x0215) and the WM_NC* mouse messages.
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOVING = 0x0216;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_APPCOMMAND = 0x0319;
// Numbers from here up to WM_APP belong to the receiving window's class, and classes reuse them:
// TTM_ACTIVATE and DM_SETDEFID are both 0x0401. Sending one to the wrong kind of window triggers
// an unrelated action.
constexpr UINT WM_USER = 0x0400;
// Start of the range for the program's own messages. WM_REFLECT_BASE (0xBC00) lies inside it, so
// numbers chosen from here need to stay below that to avoid a clash.
constexpr UINT WM_APP = 0x8000;

// Messages the platform reflects back to the control that caused them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Key state flags of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_MOUSEWHEEL: the high word of wParam is the distance turned, in multiples of WHEEL_DELTA,
// positive away from the user; the low word holds the MK_* flags; lParam is the pointer's screen
// position.
constexpr int WHEEL_DELTA = 120;
// The cast to short gives the direction: a wParam of 0xFF880000 has the high word 0xFF88, which
// becomes -120, one step towards the user.
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wp))); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM wp) { return LOWORD(static_cast<DWORD_PTR>(wp)); }

// Hit-test codes.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Equal to WS_BORDER | WS_DLGFRAME, so a nonzero & does not prove a caption: a window with only
// WS_BORDER passes it too. Compare the masked value with WS_CAPTION itself.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_TABSTOP have the same bits as WS_MINIMIZEBOX and WS_MAXIMIZEBOX below. Which
// meaning applies depends on whether the window is a control or a framed top-level window.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Comes to 0x00CF0000. WS_OVERLAPPED contributes no bits, so it cannot be tested for with &.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
// Tells that the template carries a font size and face name after its title; a reader that ignores
// this bit would take those bytes for the first control.
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x0800;

// GetWindowLong / SetWindowLong indices.
constexpr int GWL_WNDPROC = -4;
// The same index as GWL_WNDPROC. What matters is the function: GetWindowLong returns a 32-bit LONG
// and would cut a 64-bit pointer, so pointer values go through GetWindowLongPtr and
// SetWindowLongPtr.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_USERDATA = -21;
constexpr int GWLP_ID = -12;
constexpr int GWL_ID = -12;
// Unlike the negative indices, these three are byte offsets into the dialog's extra bytes, with 8
// bytes for each slot. The last ends at 16 + 8 = 24, which is DLGWINDOWEXTRA; changing one means
// changing the others.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = 8;
constexpr int DWLP_USER = 16;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags and insert-after values.
constexpr UINT SWP_NOSIZE = 0x0001;
// The SWP_NO* bits switch steps off, so flags of 0 ask for a move, a resize, a reorder and an
// activation all at once.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
inline const HWND HWND_TOP = nullptr;
// This and the two values below are markers for the insert-after parameter and not windows, so
// they must not be dereferenced. HWND_TOP is null: passing null there raises the window unless
// SWP_NOZORDER is set.
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// System commands.
constexpr WPARAM SC_SIZE = 0xF000;
// The low four bits of a WM_SYSCOMMAND wParam can carry extra information, so mask with 0xFFF0
// before comparing: 0xF012 & 0xFFF0 is SC_MOVE.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// Window class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// GetClassLongPtr indices.
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCL_CBWNDEXTRA = -18;
constexpr int GCLP_WNDPROC = -24;
constexpr int GCL_STYLE = -26;

// CreateWindowEx default placement.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// GetWindow and GetAncestor relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// ChildWindowFromPointEx flags.
constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

// PeekMessage removal flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// WM_ACTIVATE states and WM_SIZE kinds.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
// A second nonzero state, so test for activation with != WA_INACTIVE; a comparison with WA_ACTIVE
// misses activation by a mouse click.
constexpr WORD WA_CLICKACTIVE = 2;
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
// The opposite of RDW_INVALIDATE; likewise RDW_NOERASE, RDW_NOINTERNALPAINT and RDW_NOFRAME undo
// their counterparts. Leaving a bit out is not the same as passing its NO form.
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// Timers.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;

// Dialog results and standard control ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// Shared by controls that nobody looks up, so it does not identify one control. In a 16-bit id
// field it appears as 0xFFFF.
constexpr int IDC_STATIC = -1;

// Message boxes and beeps.
constexpr UINT MB_OK = 0x00000000;
// The button sets are numbers, not bits: MB_YESNOCANCEL (3) contains the bits of 1 and 2. Mask
// with MB_TYPEMASK and compare the result.
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
// Has the bits of both MB_ICONHAND and MB_ICONQUESTION (0x10 | 0x20), so the icon too must be
// masked with MB_ICONMASK and compared as a whole.
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

// WM_SETICON sizes.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// Virtual keys.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// The Alt key. Letters and digits have no constants here because their key codes are the
// characters themselves, 'A' to 'Z' and '0' to '9'.
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
// The plus key of the numeric keypad; the main keyboard's is VK_OEM_PLUS, so a shortcut meant for
// both has to check both.
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_MEDIA_NEXT_TRACK = 0xB0;
constexpr int VK_MEDIA_PREV_TRACK = 0xB1;
constexpr int VK_MEDIA_STOP = 0xB2;
constexpr int VK_MEDIA_PLAY_PAUSE = 0xB3;
// The main keyboard's '=' / '+' and '-' keys, whatever the layout prints on them.
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_MINUS = 0xBD;

// WM_APPCOMMAND: wParam is the window the command began at; the high word of lParam holds the
// command and, in its top four bits, the device it came from. A window that handles it returns TRUE.
constexpr short APPCOMMAND_MEDIA_NEXTTRACK = 11;
constexpr short APPCOMMAND_MEDIA_PREVIOUSTRACK = 12;
constexpr short APPCOMMAND_MEDIA_STOP = 13;
constexpr short APPCOMMAND_MEDIA_PLAY_PAUSE = 14;
constexpr short APPCOMMAND_CLOSE = 31;
constexpr short APPCOMMAND_MEDIA_PLAY = 46;
constexpr short APPCOMMAND_MEDIA_PAUSE = 47;
// Zero, so it can only be recognised by comparing the result of GET_DEVICE_LPARAM with ==, not
// with &.
constexpr WORD FAPPCOMMAND_KEY = 0;
constexpr WORD FAPPCOMMAND_OEM = 0x1000;
constexpr WORD FAPPCOMMAND_MASK = 0xF000;
// Clears the device bits: a high word of 0x100E gives 0x000E, which is APPCOMMAND_MEDIA_PLAY_PAUSE
// (14), while GET_DEVICE_LPARAM gives 0x1000. At most 0x0FFF remains, so the short is never
// negative.
constexpr short GET_APPCOMMAND_LPARAM(LPARAM lp) {
  return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lp)) & ~FAPPCOMMAND_MASK);
}
constexpr WORD GET_DEVICE_LPARAM(LPARAM lp) {
  return static_cast<WORD>(HIWORD(static_cast<DWORD_PTR>(lp)) & FAPPCOMMAND_MASK);
}

// Resource types.
constexpr WORD RT_ID_CURSOR = 1;
constexpr WORD RT_ID_BITMAP = 2;
constexpr WORD RT_ID_ICON = 3;
constexpr WORD RT_ID_MENU = 4;
constexpr WORD RT_ID_DIALOG = 5;
// String resources are stored in blocks of 16, and the resource id is the block's: string 100 is
// in block 100 / 16 + 1 = 7, at position 100 % 16 = 4.
constexpr WORD RT_ID_STRING = 6;
constexpr WORD RT_ID_RCDATA = 10;
constexpr WORD RT_ID_GROUP_CURSOR = 12;
// A directory of the sizes and depths of one icon; the images are separate RT_ID_ICON resources
// that it refers to by id. Loading an icon by name therefore starts here.
constexpr WORD RT_ID_GROUP_ICON = 14;
constexpr WORD RT_ID_VERSION = 16;
// These are macros because the pointer cast cannot be a constexpr value. Use the RT_ID_* numbers
// in switch labels, and do not pass the macros to string functions: they hold ids, not text.
#define RT_BITMAP MAKEINTRESOURCE(RT_ID_BITMAP)
#define RT_ICON MAKEINTRESOURCE(RT_ID_ICON)
#define RT_MENU MAKEINTRESOURCE(RT_ID_MENU)
#define RT_DIALOG MAKEINTRESOURCE(RT_ID_DIALOG)
#define RT_STRING MAKEINTRESOURCE(RT_ID_STRING)
#define RT_RCDATA MAKEINTRESOURCE(RT_ID_RCDATA)
#define RT_GROUP_ICON MAKEINTRESOURCE(RT_ID_GROUP_ICON)
#define RT_VERSION MAKEINTRESOURCE(RT_ID_VERSION)

// Error codes.
constexpr LONG ERROR_SUCCESS = 0;
// The codes are signed while GetLastError's result is kept in a DWORD; all values here are
// non-negative, so the comparison is exact in either type.
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr LONG ERROR_SHARING_VIOLATION = 32;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_ALREADY_EXISTS = 183;
// Conventionally means that the caller's buffer was too small and not that the data is missing, so
// the usual answer is to enlarge the buffer and call again.
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NOT_CONNECTED = 2250;
