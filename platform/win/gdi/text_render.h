// Drawing and measuring runs of ANSI text in a device context's font. Private to the window system.
#pragma once

#include <string_view>

#include "platform/win/gdi/font_face.h"
#include "platform/win/gdi/gdi_dc.h"

namespace platform::win {

// The selected font's instance, or null when no face could be loaded.
FontInstance* CurrentFont(HDC__* dc);
int TextWidth(FontInstance& font, std::string_view text);
// Draws `text` with its cell's top-left at logical (x, y), only inside `clip` (logical; null for
// no limit besides the device context's clip). `advances` overrides the font's per character.
// With `fillCell` the cell is filled with the background colour first.
void DrawTextRun(HDC__* dc, FontInstance& font, int x, int y, std::string_view text, const RECT* clip,
                 const INT* advances, bool fillCell);

}  // namespace platform::win
