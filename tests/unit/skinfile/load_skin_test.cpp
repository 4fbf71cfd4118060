// LoadSkin on whole skin files: the example skin result by result, and the edge cases of the format.
#include <functional>
#include <string>
#include <vector>

#include "skinfile_fixture.h"

namespace skinfile_test {
namespace {

// Written as 0x00RRGGBB. Each picture of the example has its own colour, so a single pixel tells
// which file an image came from.
constexpr std::uint32_t kFace = 0xC00000;
constexpr std::uint32_t kLit = 0x00C000;
constexpr std::uint32_t kDown = 0x0000C0;
constexpr std::uint32_t kKnob = 0xC0C000;
constexpr std::uint32_t kKnobDown = 0x00C0C0;

// There is deliberately no key for a disabled picture, and the outline is smaller than the other
// pictures; the example test depends on both.
const char kExample[] =
    "[Screen]\n"
    "Main=face.bmp\n"
    "Mask=outline.bmp\n"
    "Over=face_lit.bmp\n"
    "Down=face_down.bmp\n"
    "[BUTTONINFO]\n"
    "1=PLAY,20,40,24,16,Start playing,F\n"
    "2=LOGO,200,4,60,20,Visit us,T\n"
    "[TEXTINFO]\n"
    "1=TITLE,Tahoma,T,N,11,16777215,20,8,200,14,Nothing loaded\n"
    "[TRACKBARINFO]\n"
    "1=SEEK,knob.bmp,knob_down.bmp,20,64,200,12,H,0\n"
    "[PROGRESSINFO]\n"
    "1=LEVEL,Volume,240,20,8,100,H\n";

class LoadSkinTest : public SkinFileTest {
 protected:
  // The example's pictures: images of 280 × 130, an outline of 270 × 125 with a white corner.
  void WriteExamplePictures(const std::string& subfolder = "") {
    WriteBmp(subfolder + "face.bmp", 280, 130, kFace);
    // At 270 × 125 against 280 × 130 for the face, the window's size shows which of the two
    // pictures shaped it. The white 10-pixel corner is the part to be cut away.
    WriteBmp(subfolder + "outline.bmp", 270, 125, 0x000000, 10);
    WriteBmp(subfolder + "face_lit.bmp", 280, 130, kLit);
    WriteBmp(subfolder + "face_down.bmp", 280, 130, kDown);
    WriteBmp(subfolder + "knob.bmp", 6, 12, kKnob);
    WriteBmp(subfolder + "knob_down.bmp", 6, 12, kKnobDown);
  }
  // The names of the list's controls, checking that each one's index is its position.
  template <typename Kind>
  std::vector<std::string> NamesOf(CPtrArray& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i) {
      EXPECT_EQ(At<Kind>(list, i).m_index, i);
      names.push_back(At<Kind>(list, i).m_name.str());
    }
    return names;
  }
  CRect WindowRect() {
    CRect rect;
    dialog_.GetWindowRect(&rect);
    return rect;
  }
  int ChildCount() {
    int count = 0;
    // Walks the direct children only: the first child, then its siblings until the handle is null.
    for (HWND child = ::GetWindow(dialog_.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
  }
  bool InOutline(int x, int y) {
    // GetWindowRgn copies into a region that must already exist, hence the empty one made here.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // ERROR means that the window has no region, so the answer is then false even for a point
    // within the window's rectangle.
    const bool inside = ::GetWindowRgn(dialog_.m_hWnd, region) != ERROR && ::PtInRegion(region, x, y);
    ::DeleteObject(region);
    return inside;
  }
};

TEST_F(LoadSkinTest, ExampleSkinGivesEveryResultOfItsTable) {
  WriteExamplePictures();
  Load(WriteText("example.ini", kExample));

  EXPECT_EQ(Pixel(dialog_.m_mainImage, 0, 0), kFace);
  EXPECT_EQ(Pixel(dialog_.m_overImage, 0, 0), kLit);
  EXPECT_EQ(Pixel(dialog_.m_downImage, 0, 0), kDown);
  // The example names no disabled picture, so the main image takes its place.
  EXPECT_EQ(Pixel(dialog_.m_disabledImage, 0, 0), kFace);

  // The size is that of the outline picture, not the 280 × 130 of the main image.
  EXPECT_EQ(WindowRect().Width(), 270);
  EXPECT_EQ(WindowRect().Height(), 125);
  // The point 3,3 lies in the outline's white 10 × 10 corner, which is cut out of the window;
  // 30,30 lies in the black part, which stays.
  EXPECT_FALSE(InOutline(3, 3));
  EXPECT_TRUE(InOutline(30, 30));

  ASSERT_EQ(NamesOf<SkinButton>(dialog_.m_buttons), (std::vector<std::string>{"PLAY", "LOGO"}));
  SkinButton& play = At<SkinButton>(dialog_.m_buttons, 0);
  // The entry gives position and size, the rectangle holds edges: 20 + 24 = 44 and 40 + 16 = 56.
  EXPECT_EQ(RectOf(play), CRect(20, 40, 44, 56));
  EXPECT_EQ(TooltipOf(play), "Start playing");
  EXPECT_FALSE(play.m_fixedImage);
  EXPECT_EQ(Pixel(play.m_overBitmap, 0, 0), kLit);
  EXPECT_EQ(Pixel(play.m_downBitmap, 0, 0), kDown);
  SkinButton& logo = At<SkinButton>(dialog_.m_buttons, 1);
  EXPECT_TRUE(logo.m_fixedImage);
  EXPECT_EQ(TooltipOf(logo), "Visit us");

  ASSERT_EQ(NamesOf<SkinText>(dialog_.m_texts), (std::vector<std::string>{"TITLE"}));
  SkinText& title = At<SkinText>(dialog_.m_texts, 0);
  LOGFONT font{};
  ASSERT_NE(title.m_font.GetLogFont(&font), 0);
  EXPECT_STREQ(font.lfFaceName, "Tahoma");
  // The entry's flags are T and N. T makes the face bold, and as only F asks for italic, N leaves
  // it upright.
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_FALSE(font.lfItalic);
  EXPECT_EQ(font.lfHeight, 11);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  // The entry writes the colour in decimal: 16777215 is 0x00FFFFFF.
  EXPECT_EQ(title.m_textColor, 0x00FFFFFFu);
  EXPECT_EQ(title.m_text, "Nothing loaded");
  EXPECT_EQ(RectOf(title), CRect(20, 8, 220, 22));

  ASSERT_EQ(NamesOf<SkinTrackbar>(dialog_.m_trackbars), (std::vector<std::string>{"SEEK"}));
  SkinTrackbar& seek = At<SkinTrackbar>(dialog_.m_trackbars, 0);
  // H means horizontal for a trackbar, but the same letter makes the progress bar below vertical.
  EXPECT_EQ(seek.GetStyle() & TBS_VERT, 0u);
  EXPECT_EQ(seek.GetPos(), 0);
  EXPECT_EQ(Pixel(seek.m_thumbBitmap, 0, 0), kKnob);
  EXPECT_EQ(Pixel(seek.m_pressedThumbBitmap, 0, 0), kKnobDown);

  ASSERT_EQ(NamesOf<SkinProgress>(dialog_.m_progressBars), (std::vector<std::string>{"LEVEL"}));
  SkinProgress& level = At<SkinProgress>(dialog_.m_progressBars, 0);
  EXPECT_TRUE(level.m_vertical);
  EXPECT_EQ(RectOf(level), CRect(240, 20, 248, 120));
  EXPECT_EQ(TooltipOf(level), "Volume");
}

struct EntriesCase {
  const char* what;
  const char* section;
  std::vector<std::string> names;
};

TEST_F(LoadSkinTest, ReadsEntriesOneToTheKeyCountSkippingEmptyOnes) {
  // The loader tries as many numbers as the section has keys. Keys 1, 2 and 4 make three, so it
  // looks up 1, 2 and 3 and never reaches D; keys A and B make two, but neither 1 nor 2 exists. An
  // empty entry leaves no gap in the list, so C gets index 1.
  const EntriesCase cases[] = {
      {"keys 1, 2 and 4", "1=A,0,0,4,4\n2=B,5,0,4,4\n4=D,10,0,4,4\n", {"A", "B"}},
      {"keys named A and B", "A=X,0,0,4,4\nB=Y,5,0,4,4\n", {}},
      {"entry 2 empty", "1=A,0,0,4,4\n2=\n3=C,10,0,4,4\n", {"A", "C"}},
      {"a blank before a comma", "1=A ,0,0,4,4\n", {"A "}},
  };
  for (const EntriesCase& c : cases) {
    Load(WriteText("entries.ini", std::string("[BUTTONINFO]\n") + c.section));
    EXPECT_EQ(NamesOf<SkinButton>(dialog_.m_buttons), c.names) << c.what;
    // With no controls, the index below would be -1.
    if (c.names.empty()) continue;
    // The dialog is shared by all cases, so the clicks of earlier ones must go before the
    // comparison.
    dialog_.reported.clear();
    // The click goes by position in the list, not by key in the file: in the case of A and C,
    // index 1 must report C.
    dialog_.ButtonClicked(static_cast<int>(c.names.size()) - 1);
    EXPECT_EQ(dialog_.reported, (std::vector<std::string>{"button " + c.names.back()})) << c.what;
  }
}

struct ButtonCase {
  const char* value;
  CRect rect;
  const char* tooltip;
  BOOL fixed;
};

TEST_F(LoadSkinTest, MissingTrailingFieldsRepeatTheLastOneAndFlagsAreUpperCaseOnly) {
  // Once the commas run out, each further field repeats the last one. In "A,1,2,3,Tall" the word
  // serves as height, tooltip and flag: as a number it is 0, so the bottom edge is 2 + 0 = 2, and
  // its leading T sets the flag. "WORD" gives zeros throughout and no flag. Two closing commas
  // give an empty tooltip and an empty flag, which counts as false.
  const ButtonCase cases[] = {
      {"A,1,2,3,4", CRect(1, 2, 4, 6), "4", FALSE},         {"A,1,2,3,Tall", CRect(1, 2, 4, 2), "Tall", TRUE},
      {"WORD", CRect(0, 0, 0, 0), "WORD", FALSE},           {"Tword", CRect(0, 0, 0, 0), "Tword", TRUE},
      {"A,1,2,3,4,tip,t", CRect(1, 2, 4, 6), "tip", FALSE}, {"A,1,2,3,4,tip,True", CRect(1, 2, 4, 6), "tip", TRUE},
      {"A,1,2,3,4,,", CRect(1, 2, 4, 6), "", FALSE},
  };
  for (const ButtonCase& c : cases) {
    Load(WriteText("button.ini", std::string("[BUTTONINFO]\n1=") + c.value + "\n"));
    ASSERT_EQ(dialog_.m_buttons.GetSize(), 1) << c.value;
    SkinButton& button = At<SkinButton>(dialog_.m_buttons, 0);
    EXPECT_EQ(RectOf(button), c.rect) << c.value;
    EXPECT_EQ(TooltipOf(button), c.tooltip) << c.value;
    EXPECT_EQ(button.m_fixedImage, c.fixed) << c.value;
  }
}

struct FontCase {
  const char* bold;
  const char* italic;
  LONG weight;
  BYTE italicFlag;
};

TEST_F(LoadSkinTest, TextFlagsAreTForBoldAndFForItalic) {
  // Only the first letter counts, and only in upper case: "True" is bold and "Fancy" italic, while
  // "t" and "f" set nothing. A T in the italic field means upright.
  const FontCase cases[] = {
      {"T", "F", FW_BOLD, TRUE},
      {"F", "T", FW_NORMAL, FALSE},
      {"t", "f", FW_NORMAL, FALSE},
      {"True", "Fancy", FW_BOLD, TRUE},
  };
  for (const FontCase& c : cases) {
    // The face name of 40 characters is longer than a LOGFONT can hold, which is 31 and a closing
    // NUL. The field after "Hello there" must not become part of the text.
    Load(WriteText("text.ini", std::string("[TEXTINFO]\n1=T1,") + std::string(40, 'f') + "," + c.bold + "," + c.italic +
                                   ",-12,255,1,2,30,10,Hello there,unused\n"));
    ASSERT_EQ(dialog_.m_texts.GetSize(), 1);
    SkinText& label = At<SkinText>(dialog_.m_texts, 0);
    LOGFONT font{};
    ASSERT_NE(label.m_font.GetLogFont(&font), 0);
    EXPECT_EQ(font.lfWeight, c.weight) << c.bold;
    EXPECT_EQ(font.lfItalic, c.italicFlag) << c.italic;
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(std::string(font.lfFaceName), std::string(LF_FACESIZE - 1, 'f')) << "the face is cut to fit";
    EXPECT_EQ(label.m_textColor, 255u);
    CString windowText;
    label.GetWindowText(windowText);
    EXPECT_EQ(windowText, "Hello there");
    EXPECT_EQ(label.m_text, "Hello there");
  }
}

TEST_F(LoadSkinTest, TrackbarIsHorizontalOnlyForHAndProgressBarVerticalOnlyForH) {
  WriteExamplePictures();
  // The lower-case h of T2 is not H, so that trackbar is vertical, while for P2 the same letter
  // leaves the bar horizontal. P3 shows that a word starting with H is enough.
  Load(WriteText("h.ini",
                 "[TRACKBARINFO]\n1=T1,knob.bmp,knob_down.bmp,0,0,12,80,V,37\n2=T2,knob.bmp,knob.bmp,0,0,80,12,h,5\n"
                 "[PROGRESSINFO]\n1=P1,tip,0,0,80,8,V\n2=P2,tip,0,0,8,80,h\n3=P3,tip,0,0,8,80,Height\n"));
  ASSERT_EQ(dialog_.m_trackbars.GetSize(), 2);
  EXPECT_NE(At<SkinTrackbar>(dialog_.m_trackbars, 0).GetStyle() & TBS_VERT, 0u);
  EXPECT_EQ(At<SkinTrackbar>(dialog_.m_trackbars, 0).GetPos(), 37);
  EXPECT_NE(At<SkinTrackbar>(dialog_.m_trackbars, 1).GetStyle() & TBS_VERT, 0u);
  ASSERT_EQ(dialog_.m_progressBars.GetSize(), 3);
  EXPECT_FALSE(At<SkinProgress>(dialog_.m_progressBars, 0).m_vertical);
  EXPECT_FALSE(At<SkinProgress>(dialog_.m_progressBars, 1).m_vertical);
  EXPECT_TRUE(At<SkinProgress>(dialog_.m_progressBars, 2).m_vertical);
}

TEST_F(LoadSkinTest, MissingScreenKeysFallBackToTheMainImage) {
  WriteBmp("main.bmp", 120, 90, kFace, 8);
  // The section and key are in lower case with blanks around the equals sign, and must still be
  // found.
  Load(WriteText("main_only.ini", "[screen]\nmain = main.bmp\n[BUTTONINFO]\n1=B,10,10,20,20,tip,F\n"));
  EXPECT_EQ(WindowRect().Width(), 120);
  EXPECT_EQ(WindowRect().Height(), 90);
  // With no Mask key the main image also gives the outline, so its own white 8-pixel corner is cut
  // away.
  EXPECT_FALSE(InOutline(2, 2));
  EXPECT_TRUE(InOutline(50, 50));
  ASSERT_EQ(dialog_.m_buttons.GetSize(), 1);
  SkinButton& button = At<SkinButton>(dialog_.m_buttons, 0);
  // The button starts at 10,10, clear of the white corner, so the face colour is expected in all
  // four looks.
  for (CBitmap* look : {&button.m_normalBitmap, &button.m_overBitmap, &button.m_downBitmap, &button.m_disabledBitmap}) {
    EXPECT_EQ(Pixel(*look, 0, 0), kFace);
  }
}

TEST_F(LoadSkinTest, ImagesComeFromTheFolderThatHoldsTheSkinFileEvenWhenNamedLikeIt) {
  WriteExamplePictures("blue/");
  // A decoy: this face.bmp lies one folder above the skin file, and loading it by mistake would
  // show kLit instead of kFace.
  WriteBmp("face.bmp", 280, 130, kLit);
  // File and folder are both called "blue", so a loader that removed the name wherever it occurs
  // would damage the folder's path too.
  Load(WriteText("blue/blue", kExample));
  EXPECT_EQ(Pixel(dialog_.m_mainImage, 0, 0), kFace);
  EXPECT_EQ(WindowRect().Width(), 270);
}

TEST_F(LoadSkinTest, PictureNamesMayHoldSubfoldersWithEitherSeparator) {
  WriteBmp("art/main.bmp", 50, 40, kFace);
  WriteBmp("art/lit/over.bmp", 50, 40, kLit);
  // After C++ escaping the file holds a single backslash in the first name, which has to lead to
  // the same folder as the forward slash.
  Load(WriteText("nested.ini", "[Screen]\nMain=art\\main.bmp\nOver=art/lit/over.bmp\n"));
  EXPECT_EQ(Pixel(dialog_.m_mainImage, 0, 0), kFace);
  EXPECT_EQ(Pixel(dialog_.m_overImage, 0, 0), kLit);
}

TEST_F(LoadSkinTest, ASecondLoadLeavesNothingOfTheFirst) {
  WriteExamplePictures();
  Load(WriteText("example.ini", kExample));
  // Two buttons, a text, a trackbar and a progress bar.
  ASSERT_EQ(ChildCount(), 5);
  WriteBmp("other.bmp", 60, 40, kDown);
  Load(WriteText("other.ini", "[Screen]\nMain=other.bmp\n[BUTTONINFO]\n1=ONLY,0,0,10,10,tip,F\n"));
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_EQ(NamesOf<SkinButton>(dialog_.m_buttons), (std::vector<std::string>{"ONLY"}));
  EXPECT_EQ(dialog_.m_texts.GetSize() + dialog_.m_trackbars.GetSize() + dialog_.m_progressBars.GetSize(), 0);
  // The second skin has no Over key, so its main image stands in. A leftover of the first skin
  // would show kLit.
  EXPECT_EQ(Pixel(dialog_.m_overImage, 0, 0), kDown);
  EXPECT_EQ(WindowRect().Width(), 60);
}

TEST_F(LoadSkinTest, AMissingFileGivesNoControlsAndKeepsTheWindowSize) {
  Load(WriteText("first.ini", "[BUTTONINFO]\n1=B,0,0,10,10\n"));
  // Taken after the first load, because it is that call which creates the window.
  const CRect before = WindowRect();
  Load((folder_ / "absent.ini").string());
  EXPECT_EQ(dialog_.m_buttons.GetSize(), 0);
  EXPECT_EQ(dialog_.m_mainImage.GetSafeHandle(), nullptr);
  EXPECT_EQ(WindowRect(), before);
  EXPECT_FALSE(backend_->MessageBoxes().empty());
}

TEST_F(LoadSkinTest, ASkinPathBeyondThePathLimitLoadsControlsWithoutPictures) {
  std::string deep;
  // Six folder names of 50 letters, each with its slash, add 306 characters, which is beyond the
  // path limit although each name by itself is legal.
  for (int i = 0; i < 6; ++i) deep += std::string(50, 'a' + i) + "/";
  WriteExamplePictures(deep);
  Load(WriteText(deep + "example.ini", kExample));
  // The skin file itself still opens by its full path, so the controls appear. Only the folder for
  // the pictures cannot be worked out, which leaves the images without handles.
  EXPECT_EQ(dialog_.m_buttons.GetSize(), 2);
  EXPECT_EQ(dialog_.m_mainImage.GetSafeHandle(), nullptr);
  EXPECT_EQ(At<SkinTrackbar>(dialog_.m_trackbars, 0).m_thumbBitmap.GetSafeHandle(), nullptr);
}

TEST_F(LoadSkinTest, AValueLineLongerThan255CharactersIsCutThere) {
  // The cut falls within the 300 letters, so the comma and the numbers are lost and the 255
  // letters that remain are all taken as the name.
  Load(WriteText("long.ini", "[BUTTONINFO]\n1=" + std::string(300, 'N') + ",1,2,3,4\n"));
  ASSERT_EQ(dialog_.m_buttons.GetSize(), 1);
  EXPECT_EQ(At<SkinButton>(dialog_.m_buttons, 0).m_name.GetLength(), 255);
}

}  // namespace
}  // namespace skinfile_test
