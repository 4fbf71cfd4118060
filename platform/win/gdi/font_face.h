// A font at one pixel size: the face fontconfig picks for a LOGFONT, opened with FreeType, with
// its cell metrics and a cache of rendered glyphs. Private to the window system.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/gdi.h"

namespace platform::win {

// A hinted, antialiased glyph: coverage 0..255, `left` and `top` from the pen position on the
// baseline (top upwards).
struct Glyph {
  std::vector<std::uint8_t> coverage;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int advance = 0;
};

struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int underlineOffset = 1;  // top of the underline, below the baseline
  int underlineThickness = 1;
  int strikeoutOffset = 0;  // top of the stroke, above the baseline
  int strikeoutThickness = 1;
  int Height() const { return ascent + descent; }
};

class FontInstance {
 public:
  // Shared among all fonts that resolve to the same face, size and style; of the instances no font
  // holds any more, only a few recent ones stay open. Null when no face can be found at all. At
  // `scale` the font is that many times as large, metrics and glyphs alike.
  static std::shared_ptr<FontInstance> ForLogFont(const LOGFONT& font, int scale = 1);
  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }
  // The glyph of an ANSI (code page 1254) character; control characters are empty and take no
  // room. The reference stays valid for the instance's life.
  const Glyph& GlyphFor(unsigned char ansi);
  int Advance(unsigned char ansi) { return GlyphFor(ansi).advance; }
  const std::string& FamilyName() const { return family_; }

 private:
  FontInstance() = default;
  bool Open(const std::string& file, int index, double lfHeight, int deviceScale, bool embolden, bool oblique);

  void* face_ = nullptr;  // FT_Face; kept opaque so that users need no FreeType headers
  std::string family_;
  bool embolden_ = false;
  bool oblique_ = false;
  FontMetrics metrics_;
  std::mutex mutex_;
  std::unordered_map<unsigned char, Glyph> glyphs_;
};

// The code page 1254 character for a byte, as a Unicode code point.
char32_t AnsiToCodePoint(unsigned char byte);

}  // namespace platform::win
