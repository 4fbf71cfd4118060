// The loader's text routines: fields, rectangles, folders and the profile reader.
#include <string>

#include "skin/skin_file.h"
#include "skinfile_fixture.h"

namespace skinfile_test {
namespace {

struct SplitCase {
  const char* text;
  const char* field;
  const char* rest;
};

TEST(SplitField, TakesTheTextUpToTheCommaAndTrimsTheRest) {
  // Only the rest is trimmed: "A , b " gives "A " with its blank and leaves "b". Without a comma
  // the whole text is the field and also stays as the rest, whereas "a," leaves an empty rest.
  const SplitCase cases[] = {
      {"PLAY,20,40", "PLAY", "20,40"}, {"A , b ", "A ", "b"}, {",x", "", "x"},
      {"last", "last", "last"},        {"", "", ""},          {"a,", "a", ""},
  };
  for (const SplitCase& c : cases) {
    // SplitField shortens its argument in place, so one variable serves for both the field and the
    // rest.
    CString text = c.text;
    EXPECT_EQ(SplitField(text), c.field) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(SplitField, RepeatsTheLastFieldOnceNoCommaIsLeft) {
  CString text = "NAME,7";
  EXPECT_EQ(SplitField(text), "NAME");
  EXPECT_EQ(SplitField(text), "7");
  EXPECT_EQ(SplitField(text), "7");
}

TEST(SplitField, ReadsNoMoreThanTheFirst255CharactersOfAValue) {
  // The comma comes after 280 letters, beyond the limit of 255, so it is cut off along with the
  // tail. What is left has no comma, so field and rest are the same 255 letters.
  CString text = CString(std::string(280, 'N').c_str()) + ",tail";
  const CString field = SplitField(text);
  EXPECT_EQ(field.GetLength(), kFieldTextLimit);
  EXPECT_EQ(text.GetLength(), kFieldTextLimit);
  EXPECT_EQ(text.Find("tail"), -1);
}

TEST(ParseRect, MakesEdgesFromPositionAndSize) {
  CString text = "20, 40,24,16,Start playing";
  // Four fields are consumed, which leaves the text at the one that follows the rectangle.
  const RECT rect = ParseRect(text);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.right, 44);
  EXPECT_EQ(rect.bottom, 56);
  EXPECT_EQ(text, "Start playing");
}

TEST(ParseRect, ReadsNumbersAsAtoiAndStopsAtTheLimitsOfInt) {
  CString words = "word";
  const RECT zero = ParseRect(words);
  // All four numbers repeat "word" and read as 0. The combined bits are 0 only if every edge is.
  EXPECT_EQ(zero.left | zero.top | zero.right | zero.bottom, 0);
  // Reading stops at the first character that is not a digit, so " +5px" is 5. The right edge, 5 +
  // 2147483647, is held at the largest int. The height is first held at that same value, and
  // adding the top of -3 gives 2147483644.
  CString signs = " +5px,-3,2147483647,99999999999";
  const RECT rect = ParseRect(signs);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, -3);
  EXPECT_EQ(rect.right, 2147483647);
  EXPECT_EQ(rect.bottom, 2147483644);
}

TEST(DirectoryOf, NamesTheFolderThatHoldsTheFile) {
  EXPECT_EQ(DirectoryOf("/skins/blue/blue"), "/skins/blue/");
  EXPECT_EQ(DirectoryOf("/blue"), "/");
  EXPECT_EQ(DirectoryOf("/skins/blue/"), "/skins/blue/");
  // The doubled slash and the "a/.." pair are resolved. The result keeps its closing slash, so a
  // file name can be appended directly.
  EXPECT_EQ(DirectoryOf("/skins//a/../blue.ini"), "/skins/");
  EXPECT_EQ(DirectoryOf("\\skins\\blue.ini"), "/skins/");
}

TEST(DirectoryOf, ResolvesARelativeNameAgainstTheCurrentFolder) {
  char current[512];
  ASSERT_NE(getcwd(current, sizeof current), nullptr);
  // The root already ends in a slash, so none is added to it.
  const std::string expected = std::string(current) == "/" ? "/" : std::string(current) + "/";
  EXPECT_EQ(DirectoryOf("skin.ini"), expected.c_str());
}

TEST(DirectoryOf, GivesNoFolderForAFullPathBeyondThePathLimit) {
  // This path has 1 + 240 + 9 = 250 characters and fits; the second, with 310, does not and gives
  // an empty string.
  const std::string fits = "/" + std::string(240, 'd') + "/skin.ini";
  EXPECT_EQ(DirectoryOf(fits.c_str()), ("/" + std::string(240, 'd') + "/").c_str());
  const std::string tooLong = "/" + std::string(300, 'd') + "/skin.ini";
  EXPECT_EQ(DirectoryOf(tooLong.c_str()), "");
}

TEST_F(SkinFileTest, ReaderListsKeysInFileOrderAndReadsValuesByAnyCase) {
  // Key 1 occurs twice: the key list keeps both, hence four entries, but a lookup returns the
  // first value, "one". Blanks around key and value are dropped.
  const ProfileReader reader(WriteText("skin.ini",
                                       "; a comment\r\n[Other]\r\nX=1\r\n[ButtonInfo]\r\n4=four\r\n1 = one \r\n"
                                       "B=bee\r\n1=second one\r\n[other]\r\nY=2\r\n")
                                 .c_str());
  CStringArray keys;
  ASSERT_TRUE(reader.ReadSectionKeys("BUTTONINFO", keys));
  ASSERT_EQ(keys.GetSize(), 4);
  EXPECT_EQ(keys[0], "4");
  EXPECT_EQ(keys[1], "1");
  EXPECT_EQ(keys[2], "B");
  EXPECT_EQ(reader.ReadProfileString("buttoninfo", "b", "none"), "bee");
  EXPECT_EQ(reader.ReadProfileString("BUTTONINFO", "1", "none"), "one");
  EXPECT_EQ(reader.ReadProfileString("BUTTONINFO", "2", "none"), "none");
  EXPECT_FALSE(reader.ReadSectionKeys("Missing", keys));
  EXPECT_EQ(keys.GetSize(), 0);
}

TEST_F(SkinFileTest, ASectionWhoseKeysOverflowTheKeyListIsCutAndSaysSo) {
  struct Case {
    int keys;
    bool cut;
  };
  // "1" to "3498" with their NULs take 16,383 bytes: with the closing NUL, the whole 16 KB list.
  for (const Case& c : {Case{3000, false}, Case{3498, false}, Case{3499, true}, Case{10000, true}}) {
    SCOPED_TRACE(c.keys);
    std::string text = "[BUTTONINFO]\n";
    for (int i = 1; i <= c.keys; ++i) text += std::to_string(i) + "=B" + std::to_string(i) + "\n";
    const ProfileReader reader(WriteText("many.ini", text).c_str());
    CStringArray keys;
    // A cut list still counts as read, so only SectionKeysCut tells that keys are missing.
    ASSERT_TRUE(reader.ReadSectionKeys("BUTTONINFO", keys));
    EXPECT_EQ(c.cut, reader.SectionKeysCut("BUTTONINFO"));
    if (c.cut) {
      EXPECT_LT(keys.GetSize(), c.keys);
      EXPECT_GT(keys.GetSize(), 3400);
    } else {
      EXPECT_EQ(keys.GetSize(), c.keys);
    }
  }
  const ProfileReader missing((folder_ / "absent.ini").c_str());
  EXPECT_FALSE(missing.SectionKeysCut("BUTTONINFO"));
}

TEST_F(SkinFileTest, ReaderOfAMissingFileHasOnlyDefaultsAndNoKeys) {
  const ProfileReader reader((folder_ / "absent.ini").c_str());
  CStringArray keys;
  // The stale entry shows that a failed read also empties the list.
  keys.Add("stale");
  EXPECT_FALSE(reader.ReadSectionKeys("Screen", keys));
  EXPECT_EQ(keys.GetSize(), 0);
  EXPECT_EQ(reader.ReadProfileString("Screen", "Main", "fallback"), "fallback");
}

TEST_F(SkinFileTest, ReaderCutsAValueAt2047Characters) {
  // The reader's limit for a value is separate from the 255 characters at which SplitField cuts.
  const ProfileReader reader(WriteText("long.ini", "[S]\nk=" + std::string(3000, 'v') + "\n").c_str());
  EXPECT_EQ(reader.ReadProfileString("S", "k", "").GetLength(), 2047);
}

}  // namespace
}  // namespace skinfile_test
