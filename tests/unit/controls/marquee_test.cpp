// The marquee label: the visible-length estimate, the boundary between still and scrolling, the
// offset cycle with its separator, and clicks, checked against the pixels it paints.
#include <functional>
#include <vector>

#include "controls_fixture.h"
#include "tests/support/dib.h"

namespace controls_test {
namespace {

const RECT kTitle{10, 40, 110, 56};

// What a label's text is drawn over, as 0x00RRGGBB at a point of the dialog's client area.
using Background = std::function<std::uint32_t(int x, int y)>;

// The usual background: AddText gives its labels the main image, cut at their own place in the
// dialog.
std::uint32_t MainImage(int x, int y) { return SourcePixel(Image::Main, x, y); }

class MarqueeTest : public ControlsTest {
 protected:
  // The width of "W" in a label's own default device-context font.
  static int WidthOfW(const SkinText& label) {
    // No font is selected into this fresh context, so "W" is measured in the default font and not
    // in the label's m_font, which Rendered draws with.
    HDC dc = ::GetDC(label.m_hWnd);
    SIZE extent{};
    ::GetTextExtentPoint32(dc, "W", 1, &extent);
    ::ReleaseDC(label.m_hWnd, dc);
    return extent.cx;
  }

  // A string of `length` distinct-looking characters.
  static CString TextOfLength(int length) {
    CString text;
    // Runs through the alphabet and starts again, so 28 characters end in "ZAB". Neighbours always
    // differ, which lets a scroll that is one character off show in the pixels.
    for (int i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
    return text;
  }

  // `text` drawn as the label draws it: in its font and colour, transparently over `background`
  // under the label.
  static std::vector<std::uint32_t> Rendered(const SkinText& label, const RECT& rect, const CString& text, UINT format,
                                             const Background& background) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The bitmap is only as large as the label, while the background is asked for in dialog
    // coordinates: for kTitle, bitmap point (0, 0) is dialog point (10, 40).
    const test_support::Dib dib = test_support::MakeDib(
        width, height, [&rect, &background](int x, int y) { return background(rect.left + x, rect.top + y); });
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = ::SelectObject(dc, dib.bitmap);
    HGDIOBJ previousFont = ::SelectObject(dc, label.m_font.GetSafeHandle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, label.m_textColor);
    RECT client{0, 0, width, height};
    ::DrawText(dc, text.GetString(), -1, &client, format);
    ::SelectObject(dc, previousFont);
    ::SelectObject(dc, previousBitmap);
    ::DeleteDC(dc);
    // The pixels belong to the bitmap, so they are copied out before it is deleted. The top byte
    // is then cleared to match what Shown returns.
    std::vector<std::uint32_t> result(dib.pixels, dib.pixels + width * height);
    for (std::uint32_t& pixel : result) pixel &= 0x00FFFFFF;
    ::DeleteObject(dib.bitmap);
    return result;
  }

  // Compares the whole of kTitle with a fresh rendering, so it suits only a label placed at that
  // rectangle.
  testing::AssertionResult Draws(const SkinText& label, const CString& text, UINT format,
                                 const Background& background = MainImage) const {
    const std::vector<std::uint32_t> expected = Rendered(label, kTitle, text, format, background);
    const int width = kTitle.right - kTitle.left;
    bool anyText = false;
    for (int y = kTitle.top; y < kTitle.bottom; ++y) {
      for (int x = kTitle.left; x < kTitle.right; ++x) {
        const std::uint32_t want = expected[static_cast<std::size_t>((y - kTitle.top) * width + x - kTitle.left)];
        if (Shown(x, y) != want) {
          return testing::AssertionFailure()
                 << "at " << x << "," << y << " shown " << std::hex << Shown(x, y) << " expected " << want;
        }
        // Tracks whether the expected picture holds any text at all. Without this, a rendering
        // that drew nothing would match a label that drew nothing, and the check would pass.
        anyText = anyText || want != background(x, y);
      }
    }
    if (!text.IsEmpty() && !anyText) return testing::AssertionFailure() << "no text pixel to compare";
    return testing::AssertionSuccess();
  }

  // One marquee step: the clock moves on 100 ms and Pump delivers the timer that has come due.
  void Tick() {
    platform::AdvanceTime(100);
    Pump();
  }
};

TEST_F(MarqueeTest, VisibleCharsIsTwiceTheWidthOverTheWidthOfW) {
  for (int width : {100, 37, 2}) {
    SCOPED_TRACE(width);
    SkinText* label = AddText("TITLE", RECT{10, 40, 10 + width, 56}, "A");
    const int widthOfW = WidthOfW(*label);
    // The 2-pixel label needs this: 2 * 2 / W is 0 only when "W" is wider than 4. With a "W" of
    // 12, the three widths give 16, 6 and 0.
    ASSERT_GT(widthOfW, 4);
    EXPECT_EQ(2 * width / widthOfW, label->m_visibleChars);
    // Narrower than half a "W": even one character scrolls.
    EXPECT_EQ(label->m_visibleChars < 1, label->m_scrolling != FALSE);
    StartOver();
  }
}

TEST_F(MarqueeTest, ATextOfExactlyTheVisibleLengthStaysCentredAndOneMoreScrollsLeftAligned) {
  SkinText* label = AddText("TITLE", kTitle, "");
  const int visible = label->m_visibleChars;
  ASSERT_GT(visible, 4);
  struct Case {
    int length;
    BOOL scrolling;
    UINT format;
  };
  // The limit itself still fits; only a longer text scrolls. Left alignment is the absence of
  // DT_CENTER, as DT_LEFT is zero.
  for (const Case& c : {Case{visible, FALSE, DT_CENTER | DT_VCENTER}, Case{visible + 1, TRUE, DT_VCENTER}}) {
    SCOPED_TRACE(c.length);
    const CString text = TextOfLength(c.length);
    label->SetLabelText(text);
    Pump();
    EXPECT_EQ(c.scrolling, label->m_scrolling);
    EXPECT_EQ(0, label->m_scrollOffset);
    EXPECT_TRUE(Draws(*label, text, c.format));
  }
}

TEST_F(MarqueeTest, TheOffsetRunsFromZeroToTheLengthAndTheTextRepeatsBehindTheSeparator) {
  SkinText* label = AddText("TITLE", kTitle, "");
  const CString text = TextOfLength(label->m_visibleChars + 2);
  label->SetLabelText(text);
  Pump();
  // A text of n characters takes n + 1 steps to come round: offsets 1 to n here, then back to 0.
  // With 18 characters the 19th tick shows the start again.
  for (int expected = 1; expected <= text.GetLength(); ++expected) {
    Tick();
    ASSERT_EQ(expected, label->m_scrollOffset);
    if (expected == 3) {
      EXPECT_TRUE(Draws(*label, text.Mid(3) + " ** " + text, DT_VCENTER));
    }
  }
  // At an offset equal to the length nothing is left of the first copy, so the separator leads.
  EXPECT_TRUE(Draws(*label, " ** " + text, DT_VCENTER));
  Tick();
  EXPECT_EQ(0, label->m_scrollOffset);
  EXPECT_TRUE(Draws(*label, text, DT_VCENTER));
}

TEST_F(MarqueeTest, WithoutASliceEveryStepIsDrawnOnTheDialogsBackgroundColour) {
  // As when the skin's main picture did not load: no slice to cut.
  auto* label = new SkinText;
  // Built by hand because AddText always passes the main image as the background.
  label->Create("", WS_VISIBLE, kTitle, &dialog_, 0);
  label->SetBackground(kTitle.left, kTitle.top, kTitle.right, kTitle.bottom, nullptr);
  label->m_textColor = RGB(0xFF, 0xFF, 0x00);
  dialog_.m_texts.Add(label);
  label->SetLabelText("");
  const CString text = TextOfLength(label->m_visibleChars + 4);
  label->SetLabelText(text);
  Pump();
  const std::uint32_t face = GetSysColor(COLOR_BTNFACE);
  const Background faceColour = [face](int, int) {
    // GetSysColor returns 0x00BBGGRR while Shown gives 0x00RRGGBB, so red and blue change places:
    // 0x00C8D0D4 becomes 0x00D4D0C8.
    return (face & 0xFF) << 16 | (face & 0xFF00) | (face >> 16 & 0xFF);
  };
  EXPECT_TRUE(Draws(*label, text, DT_VCENTER, faceColour));
  Tick();
  Tick();
  ASSERT_EQ(2, label->m_scrollOffset);
  // Text is drawn transparently, so if a step did not fill the background first, the earlier
  // offsets would still show through and fail here.
  EXPECT_TRUE(Draws(*label, text.Mid(2) + " ** " + text, DT_VCENTER, faceColour));
}

TEST_F(MarqueeTest, AnEmptyTextNeverScrollsAndShowsOnlyTheBackground) {
  SkinText* label = AddText("TITLE", kTitle, "");
  // Gives a scroll timer, if one were running, the chance to move the offset.
  Tick();
  EXPECT_FALSE(label->m_scrolling);
  EXPECT_EQ(0, label->m_scrollOffset);
  EXPECT_TRUE(ShowsSlice(kTitle, Image::Main));
}

TEST_F(MarqueeTest, SettingTheSameTextAgainRestartsTheMarqueeWithOneTimer) {
  SkinText* label = AddText("TITLE", kTitle, "");
  const CString text = TextOfLength(label->m_visibleChars + 10);
  label->SetLabelText(text);
  Tick();
  Tick();
  Tick();
  ASSERT_EQ(3, label->m_scrollOffset);
  // Setting the text again must replace the running timer. If the first one stayed alive beside a
  // new one, the single tick below would move the offset to 2 instead of 1.
  label->SetLabelText(text);
  EXPECT_EQ(0, label->m_scrollOffset);
  EXPECT_TRUE(label->m_scrolling);
  Tick();
  EXPECT_EQ(1, label->m_scrollOffset);
  CString caption;
  label->GetWindowText(caption);
  // The window text stays the full string whatever the scroll offset is.
  EXPECT_EQ(text, caption);
}

TEST_F(MarqueeTest, AReleaseIsReportedWhereverItHappensAndMovesDoNoHoverTracking) {
  SkinText* label = AddText("TITLE", kTitle, "Author");
  MoveTo(20, 45);
  EXPECT_FALSE(label->m_hover);
  EXPECT_NE(label->m_hWnd, ::GetCapture());
  Press();
  // The release happens over the desktop, yet the click is still reported, where an image button
  // would drop it.
  MoveOutside();
  Release();
  EXPECT_EQ((Lines{"text TITLE"}), dialog_.notifications);
  // Dialog point (20, 45) less the label's corner (10, 40). Only the first entry is checked, as
  // the drag outside may add more.
  EXPECT_EQ("TITLE 10,5", dialog_.moves.front());
}

}  // namespace
}  // namespace controls_test
