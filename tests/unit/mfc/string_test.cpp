/*
 * Runs CString through formatting, searching, comparing, trimming, slicing, editing, raw buffer
 * access and construction. Larger groups are tables walked by a loop that prints the failing case.
 * Text is treated as single bytes of a code page, so letters beyond ASCII are written as hex
 * escapes. Some cases load strings by resource id and depend on the test resources being present.
 */
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"
#include "resources/mfc_test_ids.h"

namespace {

// The actual text is produced while the table is being built, by lambdas that are called on the
// spot; the loop only compares.
struct FormatCase {
  const char* expected;
  CString actual;
};

TEST(CStringTest, FormatsLikePrintf) {
  CString name("disk");
  const FormatCase cases[] = {
      {"-> 007",
       [] {
         CString s;
         s.Format("-> %03d", 7);
         return s;
       }()},
      {"12 ff A 4000000000 -5",
       [] {
         CString s;
         s.Format("%d %x %c %u %ld", 12, 255, 'A', 4000000000u, -5L);
         return s;
       }()},
      {"name=disk!",
       [&] {
         CString s;
         // The CString is passed as it is, with no cast, and %s must still print its text.
         s.Format("name=%s!", name);
         return s;
       }()},
      {"100%",
       [] {
         CString s;
         s.Format("%d%%", 100);
         return s;
       }()},
      {"",
       [] {
         CString s("old");
         s.Format("");
         return s;
       }()},
      {"3 items",
       [] {
         CString s;
         // The cast selects the overload that takes a format string from the resources instead of
         // a pointer to text.
         s.Format(static_cast<UINT>(IDS_COUNT_FORMAT), 3);
         return s;
       }()},
      {"ab12",
       [] {
         CString s("ab");
         s.AppendFormat("%d", 12);
         return s;
       }()},
  };
  for (const FormatCase& c : cases) EXPECT_STREQ(c.expected, c.actual) << c.expected;
}

TEST(CStringTest, FormatMayUseItsOwnTextAsAnArgument) {
  CString s("abc");
  // The argument has to be read before the old text is overwritten, or the brackets would come out
  // empty.
  s.Format("[%s]", s);
  EXPECT_STREQ("[abc]", s);
}

TEST(CStringTest, PointerFormatsAsAnAddress) {
  int value = 0;
  CString s;
  s.Format("%p", static_cast<void*>(&value));
  char expected[32];
  // The text of %p differs between C libraries, so the expected value is made with the same
  // library instead of being written out.
  std::snprintf(expected, sizeof expected, "%p", static_cast<void*>(&value));
  EXPECT_STREQ(expected, s);
}

struct FindCase {
  const char* text;
  const char* needle;
  int start;
  int expected;
};

TEST(CStringTest, FindsSubstringsAndCharacters) {
  // A negative start counts as 0, and a start at the end finds nothing. In SNG_TITLE, searching
  // from 5 skips the T at 4 and finds the one at 6. The literal with \xfd is split because the b
  // after it would be read as another hex digit.
  const FindCase cases[] = {
      {"SNG_TITLE", "TITLE", 0, 4},
      {"SNG_TITLE", "T", 5, 6},
      {"SNG_TITLE", "X", 0, -1},
      {"abc", "", 0, 0},
      {"abc", "c", 3, -1},
      {"abc", "a", -4, 0},
      {"", "a", 0, -1},
      {"a\xfd"
       "b",
       "\xfd", 0, 1},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(c.expected, CString(c.text).Find(c.needle, c.start)) << c.text << " / " << c.needle;
    // Needles of one character are run again through the overload that takes a char, which must
    // give the same index.
    if (c.needle[0] && !c.needle[1]) {
      EXPECT_EQ(c.expected, CString(c.text).Find(c.needle[0], c.start)) << c.text << " / " << c.needle;
    }
  }
  // The last dot is at index 5; adding 1 gives the start of the text after it.
  EXPECT_EQ(6, CString("a.b.c.d").ReverseFind('.') + 1);
  EXPECT_EQ(-1, CString("abc").ReverseFind('x'));
}

struct CompareCase {
  const char* a;
  const char* b;
  int exact;   // sign of Compare
  int folded;  // sign of CompareNoCase
};

// Only the sign of a comparison is checked, so any positive or negative result is reduced to 1 or
// -1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(CStringTest, ComparesByUnsignedBytesAndFoldsCodePageLetters) {
  // With signed chars, 0xE7 would be negative and sort before "a". The pair 0xD7 and 0xF7 differs
  // by 0x20 just as letter pairs do, so folding by that distance alone would wrongly make them
  // equal.
  const CompareCase cases[] = {
      {"PLAY", "PLAY", 0, 0},
      {"Play", "PLAY", 1, 0},
      {"PLAY", "PLAYER", -1, -1},
      {"a", "\xe7", -1, -1},  // bytes above 0x7F sort after ASCII
      {"\xc7"
       "A",
       "\xe7"
       "a",
       -1, 0},                   // Ç and ç
      {"\xde", "\xfe", -1, 0},   // Ş and ş
      {"\xd7", "\xf7", -1, -1},  // × and ÷ are no letter pair
      {"", "", 0, 0},
  };
  for (const CompareCase& c : cases) {
    CString a(c.a);
    EXPECT_EQ(c.exact, Sign(a.Compare(c.b))) << c.a << " vs " << c.b;
    EXPECT_EQ(c.folded, Sign(a.CompareNoCase(c.b))) << c.a << " vs " << c.b;
    // The operators must agree with Compare, so they are checked against the same column.
    EXPECT_EQ(c.exact == 0, a == c.b);
    EXPECT_EQ(c.exact != 0, a != CString(c.b));
    EXPECT_EQ(c.exact < 0, a < CString(c.b));
  }
}

struct TrimCase {
  const char* text;
  const char* left;
  const char* right;
  const char* both;
};

TEST(CStringTest, TrimsWhiteSpaceAndGivenCharacters) {
  const TrimCase cases[] = {
      {"  a b \t\r\n", "a b \t\r\n", "  a b", "a b"},
      {"", "", "", ""},
      {" \t ", "", "", ""},
      {"x", "x", "x", "x"},
  };
  for (const TrimCase& c : cases) {
    // Each call gets a fresh string, so no trim works on the result of another.
    EXPECT_STREQ(c.left, CString(c.text).TrimLeft()) << '"' << c.text << '"';
    EXPECT_STREQ(c.right, CString(c.text).TrimRight()) << '"' << c.text << '"';
    EXPECT_STREQ(c.both, CString(c.text).Trim()) << '"' << c.text << '"';
  }
  EXPECT_STREQ("abc", CString("**abc**").Trim('*'));
  EXPECT_STREQ("abc", CString("-+abc+-").Trim("+-"));
  EXPECT_STREQ("", CString("+-+").TrimRight("+-"));
}

TEST(CStringTest, SlicesClampToTheString) {
  CString s("Quasel");
  EXPECT_STREQ("Qua", s.Left(3));
  EXPECT_STREQ("Quasel", s.Left(99));
  EXPECT_STREQ("", s.Left(-1));
  EXPECT_STREQ("sel", s.Mid(3));
  EXPECT_STREQ("as", s.Mid(2, 2));
  // A start beyond the six characters gives an empty string. In the next line, the start of -3 is
  // raised to 0 while the count stays 2, giving "Qu".
  EXPECT_STREQ("", s.Mid(10));
  EXPECT_STREQ("Qu", s.Mid(-3, 2));
  EXPECT_STREQ("el", s.Right(2));
  EXPECT_STREQ("Quasel", s.Right(40));
  EXPECT_EQ('Q', s[0]);
  // Index 6 is just past the last character; this and a negative index both read as a null
  // character.
  EXPECT_EQ('\0', s.GetAt(6));
  EXPECT_EQ('\0', s.GetAt(-1));
}

TEST(CStringTest, EditsInPlace) {
  CString s("a-b-c");
  // Returns the number of replacements. Inserted text is not searched again, or replacing "-" with
  // "--" would never end.
  EXPECT_EQ(2, s.Replace("-", "--"));
  EXPECT_STREQ("a--b--c", s);
  EXPECT_EQ(4, s.Remove('-'));
  EXPECT_STREQ("abc", s);
  // An empty search text matches nothing and leaves the string alone.
  EXPECT_EQ(0, s.Replace("", "x"));
  s.MakeUpper();
  EXPECT_STREQ("ABC", s);
  // Each of these bytes moves by 0x20 between the cases, for example 0xE7 to 0xC7, and lowering
  // restores the original. The i is kept in a literal of its own.
  CString turkish(
      "\xe7\xfe\xfd"
      "i");
  turkish.MakeUpper();
  EXPECT_STREQ(
      "\xc7\xde\xdd"
      "I",
      turkish);
  turkish.MakeLower();
  EXPECT_STREQ(
      "\xe7\xfe\xfd"
      "i",
      turkish);
  s.SetAt(1, 'x');
  // Index 9 is outside the three characters, so the write is ignored and the string does not grow.
  s.SetAt(9, 'y');
  EXPECT_STREQ("AxC", s);
  EXPECT_STREQ("AxC!", s + '!');
  EXPECT_STREQ(">AxC", ">" + s);
}

TEST(CStringTest, BufferAccessKeepsTheLengthRight) {
  CString s;
  char* buffer = s.GetBuffer(16);
  // GetBuffer(16) allows 16 characters plus the terminator, hence the size of 17.
  std::snprintf(buffer, 17, "%s", "written");
  // Without an argument the length is measured up to the terminator, here 7.
  s.ReleaseBuffer();
  EXPECT_EQ(7, s.GetLength());
  EXPECT_STREQ("written", s);
  buffer = s.GetBufferSetLength(3);
  buffer[0] = 'W';
  // The buffer was cut to "wri" beforehand; the explicit length sets the size without looking for
  // a terminator.
  s.ReleaseBuffer(3);
  EXPECT_STREQ("Wri", s);
}

TEST(CStringTest, ConstructionCoversNullCharsAndResourceIds) {
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_STREQ("---", CString('-', 3));
  EXPECT_STREQ("ab", CString("abc", 2));
  // The id is packed into a pointer value, so the constructor must recognise it and load the
  // resource instead of reading it as text.
  EXPECT_STREQ("Merhaba", CString(MAKEINTRESOURCE(IDS_GREETING)));
  CString longText(MAKEINTRESOURCE(IDS_LONG));
  // Long enough to expose a loader that cuts text at a small fixed buffer.
  ASSERT_EQ(600, longText.GetLength());
  EXPECT_STREQ("0123456789", longText.Right(10));
  CString missing("keep");
  // A failed load reports false and keeps the old text, while construction from an unknown id has
  // no old text and gives an empty string.
  EXPECT_FALSE(missing.LoadString(9999));
  EXPECT_STREQ("keep", missing);
  EXPECT_TRUE(CString(MAKEINTRESOURCE(9999)).IsEmpty());
}

}  // namespace
