// GDI: bitmaps (32-bit BGRX), device contexts, blits, brushes and pens, regions, fonts and text.
// ANSI strings are in the platform's code page (1254).
#pragma once

#include "platform/win/types.h"

// ---- Handle types ----
// Each specific handle is a GdiObject, so it converts to HGDIOBJ. What the objects hold is GDI's own
// business.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_MEMDC = 10;

struct GdiObject {
  explicit GdiObject(DWORD type) : objectType(type) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const DWORD objectType;  // OBJ_BITMAP, OBJ_REGION, ...
  bool stock = false;
};

struct HBITMAP__ : GdiObject {
  HBITMAP__() : GdiObject(OBJ_BITMAP) {}
};
struct HRGN__ : GdiObject {
  HRGN__() : GdiObject(OBJ_REGION) {}
};
struct HBRUSH__ : GdiObject {
  HBRUSH__() : GdiObject(OBJ_BRUSH) {}
};
struct HPEN__ : GdiObject {
  HPEN__() : GdiObject(OBJ_PEN) {}
};
struct HFONT__ : GdiObject {
  HFONT__() : GdiObject(OBJ_FONT) {}
};

// ---- Structures ----
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;

struct RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};

struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};
using LPRGNDATA = RGNDATA*;

struct XFORM {
  float eM11;
  float eM12;
  float eM21;
  float eM22;
  float eDx;
  float eDy;
};

// The layouts that callers fill byte by byte.
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(LOGFONTA) == 60);
static_assert(sizeof(RGNDATAHEADER) == 32);

// ---- Constants ----
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int ANSI_VAR_FONT = 12;
constexpr int DEFAULT_GUI_FONT = 17;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Regions.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr DWORD RDH_RECTANGLES = 1;

// Device capabilities.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Font weights, character sets, precisions, qualities, pitches and families.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;

// DrawEdge edges and borders.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_ADJUST = 0x2000;

// ---- Objects ----
// Brushes, pens and three fonts: SYSTEM_FONT is a bold 16-pixel cell; ANSI_VAR_FONT and DEFAULT_GUI_FONT are one
// and the same 8-point font. Any other index gives null.
HGDIOBJ GetStockObject(int which);
// FALSE for null, unknown and stock objects, and for a bitmap still selected into a device context.
// A brush, pen or font still selected is deleted all the same: those device contexts fall back to the stock white
// brush, black pen and system font.
BOOL DeleteObject(HGDIOBJ object);
// BITMAP for bitmaps, LOGFONT for fonts. With a null buffer, the size it needs; 0 on failure.
// Every bitmap reports 32 bits per pixel; bmBits is set only for DIB sections. Other objects give 0.
int GetObject(HGDIOBJ object, int bufferSize, LPVOID buffer);
// 0 for a handle that is not a live object. Device contexts are not objects here: an HDC is no HGDIOBJ.
DWORD GetObjectType(HGDIOBJ object);

// ---- Bitmaps (always 32 bits per pixel, BGRX) ----
// Zero-filled. `dc` may be null.
// Always 32-bit colour, even for a memory device context still holding its stock bitmap. Null for a side of 0 or
// less, or over 16384, as with every bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 1- and 32-bit pixel data (rows padded to 16 bits for 1 bit, as the platform has it); 1-bit
// pixels are kept as black (0) and white (1), which blits from the bitmap turn into the target's
// text and background colours. Other depths fail.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Only biBitCount 32 with BI_RGB: other formats fail with null. Positive biHeight stores rows
// bottom-up, negative top-down; *bits points at the pixels for the bitmap's life.
// `usage` must be DIB_RGB_COLORS and `section` null: no file mapping backs the pixels.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// 32-bit transfers only; rows in the order biHeight's sign gives. Returns the rows copied.
// biWidth must be the bitmap's. A null `bits` only fills in the header (dimensions, 32 bits, BI_RGB, image size)
// and returns the height. `dc` is not used.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits, BITMAPINFO* info, UINT usage);
// The same header rules as GetDIBits; 0 for a null `bits`.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT usage);

// ---- Device contexts ----
// A memory device context holding a 1×1 stock bitmap; `dc` may be null.
HDC CreateCompatibleDC(HDC dc);
// A device context of GetDC or BeginPaint goes back by ReleaseDC or EndPaint: deleted here, its drawing is never
// noted for the screen.
BOOL DeleteDC(HDC dc);
// Bitmaps only into memory device contexts, and into one at a time. Regions set the clip (a copy).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// No bitmap for a window's device context.
HGDIOBJ GetCurrentObject(HDC dc, UINT objectType);
// Keeps colours, modes, the selected brush, pen and font, the viewport origin, the pen position and the clip; the
// selected bitmap stays out of it.
int SaveDC(HDC dc);
// A negative level counts back from the latest save.
BOOL RestoreDC(HDC dc, int savedLevel);
// A fixed 96 dpi and 32 bits per pixel. HORZRES and VERTRES are the size of this device context's canvas (its
// bitmap or its window's back buffer), not the screen's. Any other index gives 0.
int GetDeviceCaps(HDC dc, int index);

// A bad handle gives CLR_INVALID for colours and 0 for modes; a mode this GDI does not know is refused with 0.
// Colours keep only their red, green and blue bytes.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// The only transform: there are no mapping modes, window origins or world transforms.
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);

// Clipping. A clip region is in device coordinates (a null one removes the clip); the rectangles
// and the box are in logical coordinates.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, LPRECT box);

// ---- Drawing ----
// Target pixel i of a stretch takes source pixel floor((2i + 1) * srcExtent / (2 * dstExtent)), the
// source pixel under the target pixel's centre, in every stretch mode; equal extents copy exactly
// and negative extents mirror.
// Only SRCCOPY, SRCAND, SRCPAINT and SRCINVERT read the source; any other operation is done as by PatBlt. Target
// pixels whose source lies outside the source canvas are left as they were.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop);
// BLACKNESS, WHITENESS, DSTINVERT and PATINVERT; any other operation copies the brush as PATCOPY does. PATCOPY with
// a hollow brush draws nothing.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

HBRUSH CreateSolidBrush(COLORREF color);
// Every pen draws solid lines one pixel wide: the width and the dash and dot styles are kept but not drawn. Styles
// outside PS_SOLID..PS_NULL fail with null.
HPEN CreatePen(int style, int width, COLORREF color);
// These three take only real brush handles: a COLOR_* + 1 value fails (0 or FALSE). A hollow brush draws nothing.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// A line whose width and height add up to more than 2^20 pixels is not drawn, though the pen still moves there.
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// In fixed greys of its own, not the system colours; of the flags only the sides and BF_ADJUST count.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// Returns the colour asked for, even where the clip leaves the pixel untouched.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// ---- Regions (y-x banded rectangle lists) ----
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// A transform may only translate. Refuses a header that is not RDH_RECTANGLES, of the wrong size,
// or whose nCount rectangles do not fit in `count` bytes.
HRGN ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data);
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
// The bytes needed when `data` is null or `count` too small (which copies nothing).
DWORD GetRegionData(HRGN region, DWORD count, LPRGNDATA data);

// ---- Fonts and text ----
// Negative lfHeight is the em size in pixels, positive the cell height (ascent + descent); 0 is a
// default size. The face is matched through fontconfig.
// The width, escapement, orientation, character set and quality are not used: text is upright, antialiased and in
// code page 1254. Null when no face can be found or opened.
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName);
// tmPitchAndFamily, tmCharSet (TURKISH_CHARSET) and the character range are fixed, whatever the face.
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Characters below 0x20 take no room and draw nothing, except the line breaks and tabs that DrawText interprets.
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, SIZE* size);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx);
// Returns the height of the text drawn (or measured with DT_CALCRECT); with DT_SINGLELINE and
// DT_VCENTER or DT_BOTTOM, the offset of the text's bottom from the rectangle's top. A length of
// -1 means up to the terminating zero. Mnemonic underlines are not drawn.
int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
