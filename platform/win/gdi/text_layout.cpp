// DrawText: mnemonic prefixes, line breaks, word wrapping, tabs, end ellipses and alignment in a
// rectangle, by the platform's rules: vertical centring and bottom alignment act only on a single
// line, and the result is the height of the text (or, when aligned that way, the offset of its
// bottom from the rectangle's top).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/gdi/text_render.h"

using namespace platform::win;

namespace {

// Lays out text in a rectangle and draws it one line at a time. DrawText builds a string without
// prefix marks, cuts it into lines, may shorten those lines, and then either reports their size or
// places and draws them. LineMeasure supplies the widths for wrapping, shortening, alignment and
// tab gaps alike, so all these steps must share the same instance to agree on where text ends. Tab
// stops count from the start of the line, which is why widths are built up from a pen position
// rather than summed per character.
constexpr int kTabStopChars = 8;
constexpr std::string_view kEllipsis = "...";

// A doubled mark yields one '&' and a single one vanishes, even at the end: "Save && E&xit"
// becomes "Save & Exit".
std::string StripPrefixes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

class LineMeasure {
 public:
  // A tab width of 0 means tabs are not expanded and advance like other characters. The max keeps
  // the width positive when expansion is on, whatever average the font reports.
  LineMeasure(FontInstance& font, bool expandTabs)
      : font_(font), tabWidth_(expandTabs ? kTabStopChars * std::max(1, font.Metrics().aveCharWidth) : 0) {}

  int Width(std::string_view line) const {
    int x = 0;
    for (char c : line) x = Next(x, c);
    return x;
  }
  // The pen position after `c` drawn at x.
  int Next(int x, char c) const {
    // Moves to the next stop strictly right of x: with stops every 56, both 56 and 60 go to 112.
    if (c == '\t' && tabWidth_ > 0) return (x / tabWidth_ + 1) * tabWidth_;
    return x + font_.Advance(static_cast<unsigned char>(c));
  }
  bool ExpandsTabs() const { return tabWidth_ > 0; }

 private:
  FontInstance& font_;
  int tabWidth_;
};

std::vector<std::string> SplitParagraphs(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break, while a lone CR or LF also ends a line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Greedy wrapping at spaces; a word wider than the line stays whole on a line of its own. Widths
// grow with the line, so a long paragraph costs its length once.
void WrapInto(const std::string& paragraph, int width, const LineMeasure& measure, std::vector<std::string>& out) {
  std::string line;
  int lineWidth = 0;
  const auto trimmed = [](std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  std::size_t i = 0;
  while (i < paragraph.size()) {
    std::size_t wordEnd = paragraph.find(' ', i);
    if (wordEnd == std::string::npos) wordEnd = paragraph.size();
    const std::string_view word(paragraph.data() + i, wordEnd - i);
    int withWord = lineWidth;
    // Continues from the current pen, since a tab inside the word depends on where the word
    // starts.
    for (char c : word) withWord = measure.Next(withWord, c);
    // The check for an empty line keeps an overlong first word from pushing a blank line ahead of
    // itself.
    if (!line.empty() && withWord > width) {
      out.push_back(trimmed(line));
      line = word;
      // Measured afresh from 0 because the word now starts a line and its tabs land on other
      // stops.
      lineWidth = measure.Width(word);
    } else {
      line += word;
      lineWidth = withWord;
    }
    if (wordEnd < paragraph.size()) {
      line += ' ';
      lineWidth = measure.Next(lineWidth, ' ');
    }
    // Steps over the space. After the last word this passes the end, which only stops the loop.
    i = wordEnd + 1;
  }
  // Runs for an empty paragraph too, so a blank line keeps its height. Trailing spaces go only if
  // they push the line past the width.
  out.push_back(lineWidth > width ? trimmed(line) : line);
}

// The longest start of the line that fits with "..." after it, in one pass.
std::string WithEndEllipsis(const std::string& line, int width, const LineMeasure& measure) {
  if (measure.Width(line) <= width) return line;
  std::size_t kept = 0;
  int pen = 0;
  // Tries each prefix length k with the dots behind it. With every character 10 wide and a width
  // of 70, eight characters keep four: 40 + 30 fits, 50 + 30 does not. If even the dots are too
  // wide, they are returned alone.
  for (std::size_t k = 0; k <= line.size(); ++k) {
    int end = pen;
    for (char c : kEllipsis) end = measure.Next(end, c);
    if (end > width) break;
    kept = k;
    if (k < line.size()) pen = measure.Next(pen, line[k]);
  }
  return line.substr(0, kept) + std::string(kEllipsis);
}

void DrawLine(HDC__* dc, FontInstance& font, const LineMeasure& measure, int x, int y, const std::string& line,
              const RECT* clip, bool fillCell) {
  if (!measure.ExpandsTabs()) {
    DrawTextRun(dc, font, x, y, line, clip, nullptr, fillCell);
    return;
  }
  int pen = 0;
  std::size_t start = 0;
  // Runs one step past the last character so that the text after the final tab is drawn as well.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] != '\t') continue;
    const std::string_view run(line.data() + start, i - start);
    DrawTextRun(dc, font, x + pen, y, run, clip, nullptr, fillCell);
    pen += TextWidth(font, run);
    // The pen is relative to the line's start, not to x, so the stops match those used in
    // measuring an aligned line.
    if (i < line.size()) pen = measure.Next(pen, '\t');
    start = i + 1;
  }
}

}  // namespace

int DrawText(HDC handle, LPCSTR text, int length, LPRECT rectangle, UINT format) {
  HDC__* dc = LookupDC(handle);
  if (dc == nullptr || rectangle == nullptr || text == nullptr) return 0;
  RECT sane = Sane(*rectangle);
  // Layout works on this adjusted copy; the caller's rectangle is written only for DT_CALCRECT.
  RECT* rect = &sane;
  FontInstance* font = CurrentFont(dc);
  if (font == nullptr) return 0;
  const std::string_view raw(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
  const std::string content = (format & DT_NOPREFIX) != 0 ? std::string(raw) : StripPrefixes(raw);
  const LineMeasure measure(*font, (format & DT_EXPANDTABS) != 0);
  const int width = rect->right - rect->left;
  const bool single = (format & DT_SINGLELINE) != 0;

  std::vector<std::string> lines;
  if (single) {
    lines.push_back(content);
  } else {
    for (const std::string& paragraph : SplitParagraphs(content)) {
      if ((format & DT_WORDBREAK) != 0) {
        WrapInto(paragraph, width, measure, lines);
      } else {
        lines.push_back(paragraph);
      }
    }
  }
  if ((format & DT_END_ELLIPSIS) != 0) {
    // Done before measuring, so both DT_CALCRECT and the alignment see the shortened lines.
    for (std::string& line : lines) line = WithEndEllipsis(line, width, measure);
  }

  const int lineHeight = font->Metrics().Height();
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  if ((format & DT_CALCRECT) != 0) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, measure.Width(line));
    rectangle->right = rect->left + widest;
    rectangle->bottom = rect->top + textHeight;
    return textHeight;
  }

  int y = rect->top;
  // Centring wins when both flags are set. With top 10, bottom 50 and a line height of 16, y is 22
  // and the function returns 22 + 16 - 10 = 28.
  if (single && (format & DT_VCENTER) != 0) {
    y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  } else if (single && (format & DT_BOTTOM) != 0) {
    y = rect->bottom - lineHeight;
  }
  const RECT* clip = (format & DT_NOCLIP) != 0 ? nullptr : rect;
  const bool fillCell = dc->state.bkMode == OPAQUE;
  for (const std::string& line : lines) {
    const int lineWidth = measure.Width(line);
    int x = rect->left;
    if ((format & DT_CENTER) != 0) {
      // A line wider than the rectangle gives a negative offset and sticks out on both sides.
      x = rect->left + (width - lineWidth) / 2;
    } else if ((format & DT_RIGHT) != 0) {
      x = rect->right - lineWidth;
    }
    DrawLine(dc, *font, measure, x, y, line, clip, fillCell);
    y += lineHeight;
  }
  return y - rect->top;
}
