// Fonts and text: faces and metrics through fontconfig and FreeType, DrawText's layout rules, and
// the colours of the pixels that text leaves.
#include <cmath>
#include <cstring>
#include <string>

#include "platform/win/gdi/font_face.h"
#include "tests/unit/gdi/gdi_test_support.h"

namespace {

using gdi_test::Canvas;

// Draws or measures short strings on small white canvases and checks the result through text
// metrics, extents and the bounding box of the pixels that are no longer white. Most fonts are
// handed to a canvas that selects them and later deletes them, so a test deletes only the fonts it
// selects by hand. Expected positions are mostly derived from metrics read from the same DC, not
// from fixed numbers. Where drawings are compared, each gets a canvas of its own, because ink adds
// up.
HFONT MakeFont(LONG height, const char* face, LONG weight = FW_NORMAL) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  // Copying one character less than the array holds leaves the zeroed last byte as terminator;
  // longer names are cut.
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&font);
}

// A canvas with a font selected, white, drawing black text transparently.
class TextCanvas : public Canvas {
 public:
  // Takes ownership of the font. The base class is built first, so the DC is ready for the fill
  // and the selection here.
  TextCanvas(int width, int height, HFONT font) : Canvas(width, height), font_(font) {
    Fill(RGB(255, 255, 255));
    old_ = SelectObject(dc(), font_);
    SetBkMode(dc(), TRANSPARENT);
  }
  // Runs before the base destructor, so the DC still exists. The font is swapped out before it is
  // deleted.
  ~TextCanvas() {
    SelectObject(dc(), old_);
    DeleteObject(font_);
  }
  // The bounding box of every pixel that is not white.
  RECT Ink(int width, int height) const {
    // Starts inside out so that the first inked pixel sets all four edges. A blank canvas returns
    // it unchanged, with right and bottom 0, and callers can tell from that that nothing was
    // drawn.
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (At(x, y) == RGB(255, 255, 255)) continue;
        // One is added on the right and at the bottom because those edges are exclusive.
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
               std::max<LONG>(box.bottom, y + 1)};
      }
    }
    return box;
  }

 private:
  HFONT font_;
  HGDIOBJ old_;
};

TEST(Font, ArialIsLiberationSansAndItsWIsTenPixelsWideAtElevenPixels) {
  HFONT font = MakeFont(-11, "Arial");
  ASSERT_NE(font, nullptr);
  LOGFONT back{};
  ASSERT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, -11);
  EXPECT_STREQ(back.lfFaceName, "Arial");
  TextCanvas c(40, 20, font);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "W", 1, &size));
  EXPECT_EQ(size.cx, 10);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
  EXPECT_EQ(size.cy, tm.tmHeight);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  // A negative height sets the cell without its internal leading, so taking the leading off gives
  // 11 again.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  EXPECT_GT(tm.tmAveCharWidth, 3);
  EXPECT_LT(tm.tmAveCharWidth, 8);
  // Looks the face up from the description read back above: the font object still says Arial,
  // while the face found is another family.
  auto instance = platform::win::FontInstance::ForLogFont(back);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->FamilyName(), "Liberation Sans");
}

TEST(Font, PositiveHeightIsTheCellAndBoldIsWider) {
  HFONT cell = MakeFont(20, "Arial");
  TextCanvas c(10, 10, cell);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
  // A positive height includes the internal leading, unlike the negative one in the test before.
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_GT(tm.tmInternalLeading, 0);
  SIZE regular{};
  SIZE bold{};
  const char* text = "Wide words";
  GetTextExtentPoint32(c.dc(), text, static_cast<int>(std::strlen(text)), &regular);
  // This font is not owned by the canvas, so it has to be swapped out and deleted here.
  HFONT heavy = MakeFont(20, "Arial", FW_BOLD);
  HGDIOBJ old = SelectObject(c.dc(), heavy);
  GetTextExtentPoint32(c.dc(), text, static_cast<int>(std::strlen(text)), &bold);
  SelectObject(c.dc(), old);
  DeleteObject(heavy);
  EXPECT_GT(bold.cx, regular.cx);
}

// An upright stroke leans right in an italic font: its ink sits further right at the top than at the bottom.
TEST(Font, ItalicSlantsTheStrokes) {
  // Returns how much further right the stroke's centre lies near its top than near its bottom, in
  // pixels. An upright stroke gives about 0.
  const auto lean = [](BYTE italic) {
    LOGFONT logFont{};
    logFont.lfHeight = -40;
    logFont.lfItalic = italic;
    std::strncpy(logFont.lfFaceName, "Arial", LF_FACESIZE - 1);
    TextCanvas c(40, 50, CreateFontIndirect(&logFont));
    TextOut(c.dc(), 10, 0, "l", 1);
    const RECT ink = c.Ink(40, 50);
    const auto inkCentre = [&](int y) {
      int sum = 0;
      int count = 0;
      for (int x = 0; x < 40; ++x) {
        // The comma joins both updates under the condition, so only inked pixels count towards the
        // average.
        if (c.At(x, y) != RGB(255, 255, 255)) sum += x, ++count;
      }
      // A row without ink would otherwise divide by zero.
      return count == 0 ? 0.0 : static_cast<double>(sum) / count;
    };
    // Both rows lie two in from the ends of the stroke: bottom is exclusive, so the last inked row
    // is bottom - 1 and bottom - 3 is two above it.
    return inkCentre(ink.top + 2) - inkCentre(ink.bottom - 3);
  };
  EXPECT_LT(std::abs(lean(FALSE)), 1.0);
  EXPECT_GT(lean(TRUE), 3.0);
}

TEST(DrawText, VerticalCentringActsOnlyOnASingleLine) {
  const int w = 60, h = 40;
  RECT top{}, centred{}, ignored{};
  int centredResult = 0, ignoredResult = 0, topResult = 0;
  {
    // Each variant gets its own scope and canvas, so its ink box holds nothing from the others.
    TextCanvas c(w, h, MakeFont(-11, "Arial"));
    RECT r{0, 0, w, h};
    topResult = DrawText(c.dc(), "Hg", -1, &r, DT_SINGLELINE);
    top = c.Ink(w, h);
  }
  {
    TextCanvas c(w, h, MakeFont(-11, "Arial"));
    RECT r{0, 0, w, h};
    ignoredResult = DrawText(c.dc(), "Hg", -1, &r, DT_VCENTER);
    ignored = c.Ink(w, h);
  }
  TextCanvas c(w, h, MakeFont(-11, "Arial"));
  RECT r{0, 0, w, h};
  centredResult = DrawText(c.dc(), "Hg", -1, &r, DT_VCENTER | DT_SINGLELINE);
  centred = c.Ink(w, h);
  TEXTMETRIC tm{};
  GetTextMetrics(c.dc(), &tm);
  // Makes sure that text was drawn at all; otherwise blank boxes would agree with each other
  // below.
  ASSERT_LT(top.top, top.bottom);
  EXPECT_EQ(ignored.top, top.top);
  EXPECT_EQ(ignored.bottom, top.bottom);
  EXPECT_EQ(centred.top - top.top, (h - tm.tmHeight) / 2);
  EXPECT_EQ(topResult, tm.tmHeight);
  EXPECT_EQ(ignoredResult, tm.tmHeight);
  // The result is measured from the top of the rectangle to the bottom of the text, so centring
  // adds the offset to the line height.
  EXPECT_EQ(centredResult, (h - tm.tmHeight) / 2 + tm.tmHeight);
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
  TextCanvas c(100, 100, MakeFont(-11, "Arial"));
  TEXTMETRIC tm{};
  GetTextMetrics(c.dc(), &tm);
  SIZE extent{};
  GetTextExtentPoint32(c.dc(), "Play list", 9, &extent);
  // A start away from the origin shows that left and top are kept and only right and bottom are
  // set from the text.
  RECT r{5, 7, 100, 100};
  EXPECT_EQ(DrawText(c.dc(), "Play list", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 5 + extent.cx);
  EXPECT_EQ(r.bottom, 7 + tm.tmHeight);
  // Word wrapping in a narrow rectangle: one word a line.
  RECT narrow{0, 0, extent.cx - 1, 0};
  EXPECT_EQ(DrawText(c.dc(), "Play list", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
  EXPECT_LT(narrow.right, extent.cx);
  RECT lines{0, 0, 100, 0};
  // The carriage return and line feed count as one break, so the string makes three lines, not
  // four.
  EXPECT_EQ(DrawText(c.dc(), "a\nb\r\nc", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(c.Ink(100, 100).right, 0);  // nothing drawn
}

TEST(DrawText, PrefixesEllipsesAndTabs) {
  TextCanvas c(10, 10, MakeFont(-11, "Arial"));
  // Measures without drawing, so a 10 x 10 canvas is enough. The rectangle starts at 0, which
  // makes its right edge the width.
  const auto width = [&c](const char* text, UINT format) {
    RECT r{0, 0, 1000, 0};
    DrawText(c.dc(), text, -1, &r, DT_CALCRECT | DT_SINGLELINE | format);
    return r.right;
  };
  // A single ampersand marks the next letter and takes no room, a doubled one gives one ampersand,
  // and DT_NOPREFIX keeps it as ordinary text.
  EXPECT_EQ(width("&File", 0), width("File", 0));
  EXPECT_EQ(width("A&&B", 0), width("A&B", DT_NOPREFIX));
  EXPECT_GT(width("&File", DT_NOPREFIX), width("File", 0));
  TEXTMETRIC tm{};
  GetTextMetrics(c.dc(), &tm);
  // Tab stops lie eight average characters apart. The letter before the tab is narrower than that,
  // so the one after it starts exactly at the first stop.
  EXPECT_EQ(width("a\tb", DT_EXPANDTABS), 8 * tm.tmAveCharWidth + width("b", 0));
  RECT r{0, 0, 40, 0};
  DrawText(c.dc(), "A title far too long to fit", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(r.right, 40);
  // Wider than the dots alone, so some of the title was kept in front of them.
  EXPECT_GT(r.right, width("...", 0));
}

TEST(TextOut, PixelsTakeTheTextColourWithBlendedEdgesOverTheBackground) {
  TextCanvas c(40, 20, MakeFont(-16, "Arial"));
  SetTextColor(c.dc(), RGB(255, 0, 0));
  ASSERT_TRUE(TextOut(c.dc(), 2, 2, "HW", 2));
  int solid = 0, blended = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const COLORREF p = c.At(x, y);
      if (p == RGB(255, 255, 255)) continue;
      // Every pixel lies between white and red: full red, green and blue falling together.
      ASSERT_EQ(GetRValue(p), 255) << x << "," << y;
      // Equal green and blue mean that a pixel's coverage acts on both channels alike, with no
      // coloured fringes.
      ASSERT_EQ(GetGValue(p), GetBValue(p)) << x << "," << y;
      (p == RGB(255, 0, 0) ? solid : blended) += 1;
    }
  }
  // Both counts matter: full red shows that strokes reach the text colour, the others that edges
  // are smoothed.
  EXPECT_GT(solid, 10);
  EXPECT_GT(blended, 5);
}

TEST(TextOut, OpaqueModeFillsTheCellWithTheBackgroundColour) {
  TextCanvas c(40, 30, MakeFont(-11, "Arial"));
  SetBkMode(c.dc(), OPAQUE);
  SetBkColor(c.dc(), RGB(0, 0, 255));
  SIZE extent{};
  GetTextExtentPoint32(c.dc(), "ii", 2, &extent);
  ASSERT_TRUE(TextOut(c.dc(), 3, 4, "ii", 2));
  // The first two checks are opposite corners just inside the cell; the next three are the pixels
  // just outside its right, bottom and left sides.
  EXPECT_EQ(c.At(3, 4), RGB(0, 0, 255));
  EXPECT_EQ(c.At(3 + extent.cx - 1, 4 + extent.cy - 1), RGB(0, 0, 255));
  EXPECT_EQ(c.At(3 + extent.cx, 4), RGB(255, 255, 255));
  EXPECT_EQ(c.At(3, 4 + extent.cy), RGB(255, 255, 255));
  EXPECT_EQ(c.At(2, 4), RGB(255, 255, 255));
}

TEST(ExtTextOut, ClippedTextStaysInsideItsRectangle) {
  TextCanvas c(40, 20, MakeFont(-16, "Arial"));
  // Three of these letters are much wider than 6 pixels, so the clip has to cut something off.
  const RECT clip{0, 0, 6, 20};
  ASSERT_TRUE(ExtTextOut(c.dc(), 0, 0, ETO_CLIPPED, &clip, "WWW", 3, nullptr));
  const RECT ink = c.Ink(40, 20);
  // Without this check a blank canvas would pass, as its right edge is 0.
  EXPECT_LT(ink.left, ink.right);
  EXPECT_LE(ink.right, 6);
}

TEST(Text, CodePage1254CharactersReachTheirGlyphs) {
  EXPECT_EQ(platform::win::AnsiToCodePoint(0xFD), U'\u0131');  // dotless i
  EXPECT_EQ(platform::win::AnsiToCodePoint(0xDE), U'\u015E');  // S cedilla
  EXPECT_EQ(platform::win::AnsiToCodePoint('A'), U'A');
  TextCanvas c(10, 10, MakeFont(-11, "Arial"));
  SIZE dotless{}, missing{};
  GetTextExtentPoint32(c.dc(), "\xFD", 1, &dotless);
  GetTextExtentPoint32(c.dc(), "\x81", 1, &missing);  // undefined in the code page
  EXPECT_GT(dotless.cx, 0);
  // A different width shows that the dotless i has a glyph of its own and does not fall back to
  // whatever the undefined character gets.
  EXPECT_NE(dotless.cx, missing.cx);
}

}  // namespace

namespace {

TEST(TextOut, UnderlinedFontsDrawALineBelowTheBaselineAcrossTheText) {
  LOGFONT font{};
  font.lfHeight = -16;
  std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
  // The fonts differ only in the underline flag, so any difference in ink comes from the line.
  TextCanvas plain(40, 24, CreateFontIndirect(&font));
  font.lfUnderline = 1;
  TextCanvas underlined(40, 24, CreateFontIndirect(&font));
  TextOut(plain.dc(), 2, 2, "iii", 3);
  TextOut(underlined.dc(), 2, 2, "iii", 3);
  TEXTMETRIC tm{};
  GetTextMetrics(underlined.dc(), &tm);
  EXPECT_EQ(tm.tmUnderlined, 1);
  const RECT a = plain.Ink(40, 24);
  const RECT b = underlined.Ink(40, 24);
  // The letter has no part below the baseline, so only the underline can push the ink further
  // down.
  EXPECT_GT(b.bottom, a.bottom);
  EXPECT_LE(b.bottom, 2 + tm.tmHeight);
  // The line is unbroken between the letters.
  for (int x = b.left + 1; x < b.right - 1; ++x) EXPECT_NE(underlined.At(x, b.bottom - 1), RGB(255, 255, 255)) << x;
}

}  // namespace

namespace {

TEST(DrawText, HorizontalAlignmentPlacesTheLineInTheRectangle) {
  struct Case {
    UINT format;
    int wantLeft;  // where the text's advance box starts
  };
  const int w = 60;
  TextCanvas probe(w, 20, MakeFont(-11, "Arial"));
  SIZE extent{};
  GetTextExtentPoint32(probe.dc(), "HH", 2, &extent);
  for (const Case& c : {Case{DT_LEFT, 0}, Case{DT_CENTER, (w - extent.cx) / 2}, Case{DT_RIGHT, w - extent.cx}}) {
    TextCanvas canvas(w, 20, MakeFont(-11, "Arial"));
    RECT r{0, 0, w, 20};
    DrawText(canvas.dc(), "HH", 2, &r, c.format | DT_SINGLELINE);
    // The same text placed by TextOut at the expected position serves as reference. Ink is
    // compared with ink because a glyph's own side margins keep its pixels away from the edges of
    // the advance box.
    TextCanvas reference(w, 20, MakeFont(-11, "Arial"));
    TextOut(reference.dc(), c.wantLeft, 0, "HH", 2);
    EXPECT_EQ(canvas.Ink(w, 20).left, reference.Ink(w, 20).left) << c.format;
    EXPECT_EQ(canvas.Ink(w, 20).right, reference.Ink(w, 20).right) << c.format;
  }
}

}  // namespace
