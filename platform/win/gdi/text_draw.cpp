// Text output: glyph coverage blended in the text colour onto the canvas, over the background
// colour when the background mode is OPAQUE.
#include <algorithm>

#include "platform/win/gdi/text_render.h"

namespace platform::win {
namespace {

// Mixes the three low bytes separately and leaves the top byte zero. Adding 127 rounds the
// division to nearest: 200 over 100 at coverage 128 gives (25600 + 12700 + 127) / 255 = 150.
// Coverage 0 returns the old channel and 255 the new one exactly.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned u = (under >> shift) & 0xFF;
    const unsigned o = (over >> shift) & 0xFF;
    out |= ((o * coverage + u * (255 - coverage) + 127) / 255) << shift;
  }
  return out;
}

void FillPixels(HDC__* dc, const RECT& canvasRect, std::uint32_t pixel) {
  const PixelView canvas = dc->Canvas();
  ForEachClipped(dc, canvasRect, [&](const RECT& part) { FillPart(canvas, part, pixel); });
}

// Works in device pixels, while FillPixels takes canvas coordinates; at scales above 1 the two
// must not be mixed up.
void FillDevicePixels(HDC__* dc, const RECT& deviceRect, std::uint32_t pixel) {
  const PixelView canvas = dc->Canvas();
  ForEachClippedDevice(dc, deviceRect, [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; ++y)
      std::fill(canvas.Row(y) + part.left, canvas.Row(y) + part.right, pixel);
  });
}

// The font that inks glyphs on a canvas of this scale: the selected font at `scale` times its size.
FontInstance& InkFont(FontObject& font, FontInstance& layout, int scale) {
  if (scale == 1) return layout;
  // Slot 0 belongs to scale 2, as scale 1 uses the layout font itself. The reference makes the
  // assignment below fill the cache, so later runs reuse the instance; a failed attempt leaves the
  // slot empty and is tried again.
  std::shared_ptr<FontInstance>& ink = font.scaled[scale - 2];
  if (ink == nullptr) ink = FontInstance::ForLogFont(font.logFont, scale);
  // A face that opened at one size opens at another; should it not, the glyphs stay small but legible.
  return ink != nullptr ? *ink : layout;
}

}  // namespace

// The pointer is borrowed from the selected font object, so callers must not free it or keep it
// once that font may be gone.
FontInstance* CurrentFont(HDC__* dc) { return dc->state.font == nullptr ? nullptr : dc->state.font->instance.get(); }

int TextWidth(FontInstance& font, std::string_view text) {
  int width = 0;
  // The cast keeps bytes above 0x7F positive: where char is signed, 0xE7 would otherwise arrive as
  // -25 instead of 231.
  for (char c : text) width += font.Advance(static_cast<unsigned char>(c));
  return width;
}

// Layout (advances, cell, baseline) is the font's in system pixels at every scale; only the ink
// comes from the font at the canvas's scale, placed at the device position of each layout pen
// position and clipped to the system rectangles scaled, so text is sharp and lands where it would at 1x.
void DrawTextRun(HDC__* dc, FontInstance& font, int x, int y, std::string_view text, const RECT* clip,
                 const INT* advances, bool fillCell) {
  const POINT o = dc->LogicalOrigin();
  constexpr LONG kFar = 1 << 28;
  // `clip` arrives in logical coordinates and is shifted here. Without one, a very large rectangle
  // stands in, so the code below needs no special case.
  const RECT limit = clip != nullptr ? Shifted(*clip, o) : RECT{-kFar, -kFar, kFar, kFar};
  // The full width is needed before any glyph is drawn, for the background cell now and for the
  // underline and strikeout at the end.
  int width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += advances != nullptr ? advances[i] : font.Advance(static_cast<unsigned char>(text[i]));
  }
  const FontMetrics& metrics = font.Metrics();
  RECT cell;
  // The background goes down before the ink, because glyph edges are blended with whatever the
  // canvas already holds.
  if (fillCell && Intersect(Shifted({x, y, x + width, y + metrics.Height()}, o), limit, &cell)) {
    FillPixels(dc, cell, PixelFromColor(dc->state.bkColor));
  }
  const std::uint32_t color = PixelFromColor(dc->state.textColor);
  const PixelView canvas = dc->Canvas();
  const int s = canvas.scale;
  // The selected font is dereferenced without a test, so callers must have made sure there is one,
  // as ExtTextOut does through CurrentFont.
  FontInstance& ink = InkFont(*dc->state.font, font, s);
  // Cut to the canvas first, so that scaling far-off positions cannot overflow.
  RECT onCanvas;
  if (!Intersect(limit, {0, 0, canvas.width, canvas.height}, &onCanvas)) return;
  const RECT deviceLimit = canvas.Device(onCanvas);
  long long penX = x + o.x;
  // Ascent comes from the layout font and is scaled with the position: y = 10, no origin offset,
  // ascent 12 and scale 2 put the baseline at device row 44.
  const long long baseline = (static_cast<long long>(y) + o.y + metrics.ascent) * s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const Glyph& glyph = ink.GlyphFor(c);
    const long long left = penX * s + glyph.left;
    const long long top = baseline - glyph.top;
    // The pen moves by layout advances before the glyph can be skipped, so blank or clipped
    // characters still take up their room. An advance of 7 is 14 device pixels at scale 2,
    // whatever the larger font's own advance is.
    penX += advances != nullptr ? advances[i] : font.Advance(c);
    // Glyphs outside the limit are rejected in 64-bit arithmetic; only positions near the canvas
    // reach the narrowing casts below.
    if (glyph.width == 0 || left >= deviceLimit.right || left + glyph.width <= deviceLimit.left ||
        top >= deviceLimit.bottom || top + glyph.height <= deviceLimit.top) {
      continue;
    }
    const int gx = static_cast<int>(left);
    const int gy = static_cast<int>(top);
    RECT box;
    if (!Intersect({gx, gy, gx + glyph.width, gy + glyph.height}, deviceLimit, &box)) continue;
    ForEachClippedDevice(dc, box, [&](const RECT& part) {
      for (int row = part.top; row < part.bottom; ++row) {
        // Coverage is stored row by row, `glyph.width` bytes each. `box` lies inside the glyph's
        // rectangle, so the row and column offsets cannot be negative.
        const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::size_t>(row - gy) * glyph.width;
        std::uint32_t* out = canvas.Row(row);
        for (int col = part.left; col < part.right; ++col) {
          const unsigned a = coverage[col - gx];
          // Full coverage replaces the pixel outright and zero leaves it alone, so only glyph
          // edges pay for blending.
          if (a == 255) {
            out[col] = color;
          } else if (a != 0) {
            out[col] = Blend(out[col], color, a);
          }
        }
      }
    });
  }
  const LOGFONT& style = dc->state.font->logFont;
  const FontMetrics& inkMetrics = ink.Metrics();
  // Draws a bar as long as the whole run, clipped in 64 bits before the values are narrowed to
  // LONG. Offsets and thickness come from the ink font, which is already at device size, so they
  // are not multiplied by `s`.
  const auto stroke = [&](long long top, int thickness) {
    const long long from = (static_cast<long long>(x) + o.x) * s;
    const long long to = from + static_cast<long long>(width) * s;
    const RECT line{static_cast<LONG>(std::max<long long>(from, deviceLimit.left)),
                    static_cast<LONG>(std::max<long long>(top, deviceLimit.top)),
                    static_cast<LONG>(std::min<long long>(to, deviceLimit.right)),
                    static_cast<LONG>(std::min<long long>(top + thickness, deviceLimit.bottom))};
    if (line.left < line.right && line.top < line.bottom) FillDevicePixels(dc, line, color);
  };
  if (style.lfUnderline != 0) stroke(baseline + inkMetrics.underlineOffset, inkMetrics.underlineThickness);
  if (style.lfStrikeOut != 0) stroke(baseline - inkMetrics.strikeoutOffset, inkMetrics.strikeoutThickness);
}

}  // namespace platform::win

using namespace platform::win;

BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int length) {
  // A negative length is treated as empty text here, while GetTextExtentPoint32 rejects it.
  return ExtTextOut(handle, x, y, 0, nullptr, text, length < 0 ? 0 : static_cast<UINT>(length), nullptr);
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  HDC__* dc = LookupDC(handle);
  // Null text is accepted with a zero length, which lets a caller use ETO_OPAQUE just to fill a
  // rectangle.
  if (dc == nullptr || (text == nullptr && length != 0)) return FALSE;
  FontInstance* font = CurrentFont(dc);
  if (font == nullptr) return FALSE;
  const RECT area = rect != nullptr ? Sane(*rect) : RECT{};
  if ((options & ETO_OPAQUE) != 0 && rect != nullptr) {
    RECT r = Shifted(area, dc->LogicalOrigin());
    if (r.left < r.right && r.top < r.bottom) FillPixels(dc, r, PixelFromColor(dc->state.bkColor));
  }
  // The clip is passed unshifted because DrawTextRun adds the logical origin itself; the fill
  // above had to add it on its own.
  const RECT* clip = (options & ETO_CLIPPED) != 0 && rect != nullptr ? &area : nullptr;
  // With ETO_OPAQUE the cell behind the text is not filled, even in OPAQUE mode; the rectangle
  // given with the flag serves as the background.
  const bool fillCell = dc->state.bkMode == OPAQUE && (options & ETO_OPAQUE) == 0;
  DrawTextRun(dc, *font, Sane(x), Sane(y), std::string_view(text == nullptr ? "" : text, length), clip, dx, fillCell);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC handle, LPCSTR text, int length, SIZE* size) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || size == nullptr || length < 0 || (text == nullptr && length != 0)) return FALSE;
  FontInstance* font = CurrentFont(dc);
  if (font == nullptr) return FALSE;
  // Sums the same advances DrawTextRun uses when no `dx` is given, so measured and drawn widths
  // agree at each scale. The height is that of the font, even for empty text.
  size->cx = TextWidth(*font, std::string_view(text == nullptr ? "" : text, static_cast<std::size_t>(length)));
  size->cy = font->Metrics().Height();
  return TRUE;
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || metrics == nullptr) return FALSE;
  FontInstance* font = CurrentFont(dc);
  if (font == nullptr) return FALSE;
  const FontMetrics& m = font->Metrics();
  *metrics = TEXTMETRIC{};
  metrics->tmHeight = m.Height();
  metrics->tmAscent = m.ascent;
  metrics->tmDescent = m.descent;
  metrics->tmInternalLeading = m.internalLeading;
  metrics->tmExternalLeading = m.externalLeading;
  metrics->tmAveCharWidth = m.aveCharWidth;
  metrics->tmMaxCharWidth = m.maxCharWidth;
  const LOGFONT& style = dc->state.font->logFont;
  // A weight of zero or less means no preference in the LOGFONT, so the normal weight is reported
  // in its place.
  metrics->tmWeight = style.lfWeight <= 0 ? FW_NORMAL : style.lfWeight;
  metrics->tmItalic = style.lfItalic != 0 ? 1 : 0;
  metrics->tmUnderlined = style.lfUnderline != 0 ? 1 : 0;
  metrics->tmStruckOut = style.lfStrikeOut != 0 ? 1 : 0;
  metrics->tmDigitizedAspectX = 96;
  metrics->tmDigitizedAspectY = 96;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFF;
  metrics->tmDefaultChar = '?';
  metrics->tmBreakChar = ' ';
  metrics->tmPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  metrics->tmCharSet = TURKISH_CHARSET;
  return TRUE;
}
