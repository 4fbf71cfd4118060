/*
 * Pins down the conversions between code page bytes, UTF-16 and UTF-8, above all for the Turkish
 * letters. Input that has no counterpart is replaced, not dropped.
 */
#include <gtest/gtest.h>

#include "platform/win/kernel.h"

namespace {

struct AnsiCase {
  const char* bytes;
  UINT codePage;
  const char* utf8;
};

class AnsiToUtf8Test : public testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiToUtf8Test, ConvertsFromItsCodePage) {
  EXPECT_EQ(AnsiToUtf8(GetParam().bytes, GetParam().codePage), GetParam().utf8);
}

// 0x8E is a letter in 1252 but unassigned in 1254, where it becomes U+FFFD. Broken UTF-8 gives one
// U+FFFD for each bad byte here, so the cut-off pair E2 82 gives two.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiToUtf8Test,
    testing::Values(
        // The two outline failure messages, as their code page 1254 bytes.
        AnsiCase{"Resimden Region Olu\xFEturulamad\xFD", 1254, "Resimden Region Olu\u015Fturulamad\u0131"},
        AnsiCase{"Region Olu\xFEturulamad\xFD", CP_ACP, "Region Olu\u015Fturulamad\u0131"},
        AnsiCase{"\xD0\xDD\xDE\xF0\xFD\xFE", 1254, "\u011E\u0130\u015E\u011F\u0131\u015F"},
        AnsiCase{"\xD0\xDD\xDE\xF0\xFD\xFE", 1252, "\u00D0\u00DD\u00DE\u00F0\u00FD\u00FE"},
        AnsiCase{"\x80\x8A\x9F\xE7\xF6\xFC", 1254, "\u20AC\u0160\u0178\u00E7\u00F6\u00FC"},
        AnsiCase{"\x8E\x9E", 1252, "\u017D\u017E"}, AnsiCase{"a\x8E_\x81", 1254, "a\uFFFD_\uFFFD"},
        AnsiCase{"ok \xC3\xA7 \xE2\x82", CP_UTF8, "ok \u00E7 \uFFFD\uFFFD"},
        AnsiCase{"\xC0\xAF", CP_UTF8, "\uFFFD\uFFFD"}, AnsiCase{"plain \xE7", 437, "plain \uFFFD"}));

TEST(Utf16ToAnsiTest, RoundTripsTheTurkishLettersAndMarksTheRest) {
  EXPECT_EQ(Utf16ToAnsi(u"Olu\u015Fturulamad\u0131 \u20AC"), "Olu\xFEturulamad\xFD \x80");
  EXPECT_EQ(Utf16ToAnsi(u"\u015F\u0416", 1252), "??");
  // The surrogate pair becomes one character, while the lone 0xD800 becomes U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600 \xD800x"), "\U0001F600 \uFFFDx");
}

}  // namespace
