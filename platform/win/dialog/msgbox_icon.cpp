// The symbols of message boxes, drawn rather than loaded: the program's resources hold no system icons.
#include <algorithm>
#include <cmath>

#include "platform/win/dialog/msgbox_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Row by row: half of row y's width, from the top of a shape `height` pixels high.
template <typename HalfWidth>
void FillRows(HDC dc, const RECT& r, COLORREF color, HalfWidth halfWidth) {
  HBRUSH brush = CreateSolidBrush(color);
  const int centre2 = r.left + r.right;  // twice the centre, so that odd widths stay exact
  for (int y = r.top; y < r.bottom; ++y) {
    // Twice the half width, that is the row's full width, rounded to whole pixels.
    const int half2 = static_cast<int>(std::lround(2.0 * halfWidth(y - r.top)));
    // Rounds outwards on both sides when the parities differ: with centre2 56, a width of 8 gives
    // 24 to 32, and a width of 9 gives 23 to 33.
    RECT row{(centre2 - half2) / 2, y, (centre2 + half2 + 1) / 2, y + 1};
    if (row.right > row.left) FillRect(dc, &row, brush);
  }
  DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
}

void FillDisc(HDC dc, const RECT& r, COLORREF color) {
  const double radius = (r.right - r.left) / 2.0;
  FillRows(dc, r, color, [radius](int y) {
    // Measured at the pixel row's middle. In a 32-pixel disc, row 0 has dy -15.5 and a half width
    // of about 3.97, so it is 8 pixels wide.
    const double dy = y + 0.5 - radius;
    // The max keeps the root's argument from going negative in a rectangle taller than it is wide.
    return std::sqrt(std::max(0.0, radius * radius - dy * dy));
  });
}

void FillTriangle(HDC dc, const RECT& r, COLORREF color) {
  const double height = r.bottom - r.top;
  const double base = (r.right - r.left) / 2.0;
  // With y + 1 the last row gets the full base: at 32 by 32 the half width grows from 0.5 to 16.
  FillRows(dc, r, color, [height, base](int y) { return base * (y + 1) / height; });
}

struct Symbol {
  UINT icon;
  bool triangle;
  COLORREF fill;
  const char* glyph;
  COLORREF ink;
};

constexpr Symbol kSymbols[] = {
    {MB_ICONERROR, false, RGB(200, 30, 30), "X", RGB(255, 255, 255)},
    {MB_ICONWARNING, true, RGB(245, 200, 20), "!", RGB(0, 0, 0)},
    {MB_ICONQUESTION, false, RGB(30, 80, 200), "?", RGB(255, 255, 255)},
    {MB_ICONINFORMATION, false, RGB(30, 80, 200), "i", RGB(255, 255, 255)},
};

// Masks the value itself, so callers may pass a whole message box type or just its icon part.
const Symbol* SymbolOf(UINT icon) {
  for (const Symbol& s : kSymbols) {
    if (s.icon == (icon & MB_ICONMASK)) return &s;
  }
  return nullptr;
}

}  // namespace

bool HasMessageBoxIcon(UINT type) { return SymbolOf(type) != nullptr; }

void DrawMessageBoxIcon(HDC dc, const RECT& r, UINT icon) {
  const Symbol* symbol = SymbolOf(icon);
  if (symbol == nullptr) return;
  if (symbol->triangle) {
    FillTriangle(dc, r, symbol->fill);
  } else {
    FillDisc(dc, r, symbol->fill);
  }
  const int size = r.bottom - r.top;
  // A negative height asks for the em size: a 32-pixel symbol gets a 20-pixel glyph.
  HFONT font = CreateFont(-size * 5 / 8, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "");
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  // Keeps the shape's fill visible around the glyph.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, symbol->ink);
  RECT area = r;
  // The triangle's body is its lower part.
  if (symbol->triangle) area.top += size / 5;
  DrawText(dc, symbol->glyph, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The font goes out of the device context before it is deleted; otherwise the context would fall
  // back to the system font instead of the caller's.
  if (previous != nullptr) SelectObject(dc, previous);
  DeleteObject(reinterpret_cast<HGDIOBJ>(font));
}

}  // namespace platform::win
