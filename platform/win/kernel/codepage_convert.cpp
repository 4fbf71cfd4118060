// Conversions between the ANSI code pages (1254, 1252), UTF-16 and UTF-8.
#include <array>

#include "platform/win/kernel.h"

namespace {

// Converts text by way of single code points: a decoder reads one character from a code page byte,
// UTF-8 or UTF-16, and an encoder writes it in the target form. The public functions first resolve
// CP_ACP, because the helpers compare against concrete code pages. Decoders report bad input as
// this character instead of failing, so a conversion runs to the end of its text. The encoder for
// single bytes searches through the byte decoder, which keeps both directions in step.
constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F of code page 1252; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 32> kWindows1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

UINT EffectiveCodePage(UINT codePage) { return codePage == CP_ACP ? kAnsiCodePage : codePage; }

// The character of one byte of a single-byte code page, or kReplacement.
char32_t DecodeByte(unsigned char byte, UINT codePage) {
  // Comes before the code page check so that ASCII survives an unknown code page.
  if (byte < 0x80) return byte;
  if (codePage != CP_WINDOWS_1252 && codePage != CP_WINDOWS_1254) return kReplacement;
  if (codePage == CP_WINDOWS_1254) {
    // Turkish replaces six Icelandic letters and drops the two Z-carons.
    switch (byte) {
      case 0x8E:
      case 0x9E:
        return kReplacement;
      case 0xD0:
        return 0x011E;
      case 0xDD:
        return 0x0130;
      case 0xDE:
        return 0x015E;
      case 0xF0:
        return 0x011F;
      case 0xFD:
        return 0x0131;
      case 0xFE:
        return 0x015F;
      default:
        break;
    }
  }
  // From 0xA0 up, the byte value is the code point, apart from the Turkish letters handled above.
  if (byte >= 0xA0) return byte;
  char16_t mapped = kWindows1252High[byte - 0x80];
  return mapped == 0 ? kReplacement : mapped;
}

// Expects a valid code point, which the decoders ensure; it does no checking itself. U+011E
// becomes C4 9E: 0xC0 | 4, then 0x80 | 0x1E.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed, overlong or surrogate forms give
// kReplacement and consume one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length; 0 marks a stray continuation byte or an impossible
  // lead.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  // The mask drops the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below 0x80,
  // so it is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

// Decodes one UTF-16 character at text[i], advancing i.
char32_t DecodeUtf16(std::u16string_view text, std::size_t& i) {
  char16_t unit = text[i++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  // A high surrogate without its partner consumes only itself, so the next unit is decoded on its
  // own.
  if (unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    char32_t low = text[i++];
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
  }
  return kReplacement;
}

// The byte of a single-byte code page for a character, or 0 when it has none.
unsigned char EncodeByte(char32_t c, UINT codePage) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // Undefined bytes decode to kReplacement, so without this test the search would match the first
  // of them, 0x81.
  if (c == kReplacement) return 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (DecodeByte(static_cast<unsigned char>(byte), codePage) == c) return static_cast<unsigned char>(byte);
  }
  return 0;
}

}  // namespace

std::string AnsiToUtf8(std::string_view text, UINT codePage) {
  codePage = EffectiveCodePage(codePage);
  std::string out;
  out.reserve(text.size());
  if (codePage == CP_UTF8) {
    // The loop has no step of its own; DecodeUtf8 moves i by at least one byte, even on bad input.
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, DecodeUtf8(text, i));
    return out;
  }
  for (char byte : text) AppendUtf8(out, DecodeByte(static_cast<unsigned char>(byte), codePage));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, DecodeUtf16(text, i));
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text, UINT codePage) {
  codePage = EffectiveCodePage(codePage);
  if (codePage == CP_UTF8) return Utf16ToUtf8(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = DecodeUtf16(text, i);
    // EncodeByte returns 0 for "no such character", so a real NUL is handled apart and kept
    // instead of becoming '?'. A surrogate pair is one character here and gives a single '?'.
    unsigned char byte = c == 0 ? 0 : EncodeByte(c, codePage);
    out += byte == 0 && c != 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}
