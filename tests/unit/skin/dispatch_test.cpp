/*
 * Checks how the dialog passes between control indexes, control names and the controls themselves,
 * and how it creates and deletes what a skin holds. The tests add recording controls to the
 * dialog's lists, call the dialog directly and compare the shared log line by line. Painting is
 * logged too, so a test that wants just the effect of its own calls first pumps the pending
 * messages and then clears the log.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/win/testing.h"
#include "resources/skin_test_ids.h"
#include "skin_fixture.h"
#include "tests/support/dib.h"

namespace skin_test {
namespace {

using Lines = std::vector<std::string>;
using test_support::MakeBitmap;

// Squares of 20 pixels: tests step x by 20, so neighbours touch but never overlap, and painting
// one leaves the others valid.
RECT At(int x) { return RECT{x, 10, x + 20, 30}; }

TEST_F(SkinDialogTest, IndexesTurnIntoTheNamesOfTheirOwnList) {
  CreateWindow();
  dialog_.Add<TestButton>(dialog_.m_buttons, "PLAY", At(0));
  dialog_.Add<TestButton>(dialog_.m_buttons, "Play", At(20));
  dialog_.Add<TestButton>(dialog_.m_buttons, "PLAY", At(40));
  dialog_.Add<TestTrackbar>(dialog_.m_trackbars, "POSITION", At(60));
  dialog_.Add<TestText>(dialog_.m_texts, "INFO", At(80));
  dialog_.Add<TestText>(dialog_.m_texts, "PLAY", At(100));
  dialog_.Add<TestProgress>(dialog_.m_progressBars, "VOLUME", At(120));
  Log().clear();

  // Index 1 is the second button and index 2 the third, which shares its name with the first. Each
  // list is indexed on its own: text 1 is PLAY although button 1 is Play.
  dialog_.ButtonClicked(1);
  dialog_.ButtonClicked(2);
  dialog_.TrackbarNotified(0, 4, 37);
  // A negative position has to come through with its sign.
  dialog_.TrackbarNotified(0, 8, -5);
  dialog_.TextClicked(1);
  dialog_.ProgressClicked(0);
  EXPECT_EQ((Lines{"button Play", "button PLAY", "trackbar POSITION 4 37", "trackbar POSITION 8 -5", "text PLAY",
                   "progress VOLUME"}),
            Log());
}

TEST_F(SkinDialogTest, TrackbarLookupsActOnTheFirstExactMatch) {
  CreateWindow();
  TestTrackbar* first = dialog_.Add<TestTrackbar>(dialog_.m_trackbars, "POSITION", At(0));
  TestTrackbar* second = dialog_.Add<TestTrackbar>(dialog_.m_trackbars, "POSITION", At(20));
  TestTrackbar* lower = dialog_.Add<TestTrackbar>(dialog_.m_trackbars, "position", At(40));
  first->position = 10;
  second->position = 20;
  lower->position = 30;
  // Adding the controls leaves paint messages pending; they have to run before the log is cleared
  // or they would appear among the lines checked at the end.
  platform::PumpPending();
  Log().clear();

  dialog_.SetTrackbarPos("POSITION", 55);
  EXPECT_EQ(55, first->position);
  EXPECT_EQ(20, second->position);
  EXPECT_EQ(30, lower->position);
  EXPECT_EQ(55, dialog_.GetTrackbarPos("POSITION"));
  EXPECT_EQ(30, dialog_.GetTrackbarPos("position"));
  // Names are compared with case, so this matches neither POSITION nor position, and a lookup that
  // finds nothing gives 0.
  EXPECT_EQ(0, dialog_.GetTrackbarPos("Position"));

  // An unknown name is ignored without touching any trackbar.
  dialog_.SetTrackbarPos("NOWHERE", 99);
  EXPECT_EQ(55, first->position);
  EXPECT_EQ(20, second->position);
  EXPECT_EQ(30, lower->position);

  // The position was set with redraw, and the trackbar alone was invalidated.
  platform::PumpPending();
  EXPECT_EQ((Lines{"setpos POSITION redraw 1", "paint POSITION"}), Log());
}

TEST_F(SkinDialogTest, SetTextGoesToTheFirstLabelOfThatNameOnly) {
  CreateWindow();
  // A button with the label's name shows that SetText searches the list of texts alone.
  dialog_.Add<TestButton>(dialog_.m_buttons, "SNG_TITLE", At(0));
  TestText* author = dialog_.Add<TestText>(dialog_.m_texts, "SNG_AUTHOR", At(20));
  TestText* first = dialog_.Add<TestText>(dialog_.m_texts, "SNG_TITLE", At(40));
  TestText* second = dialog_.Add<TestText>(dialog_.m_texts, "SNG_TITLE", At(60));
  platform::PumpPending();
  Log().clear();

  dialog_.SetText("SNG_TITLE", "Hello");
  dialog_.SetText("sng_title", "ignored");
  dialog_.SetText("", "ignored");
  // The button still reports its own name. Messages are not pumped before the log is compared, so
  // a repaint of the label does not show up in it.
  dialog_.ButtonClicked(0);
  EXPECT_STREQ("Hello", first->m_text.GetString());
  EXPECT_STREQ("", second->m_text.GetString());
  EXPECT_STREQ("", author->m_text.GetString());
  EXPECT_EQ((Lines{"button SNG_TITLE"}), Log());
}

TEST_F(SkinDialogTest, SettingWhatIsShownAlreadyLeavesTheControlAlone) {
  CreateWindow();
  TestTrackbar* bar = dialog_.Add<TestTrackbar>(dialog_.m_trackbars, "POSITION", At(0));
  TestText* info = dialog_.Add<TestText>(dialog_.m_texts, "INFO", At(20));
  const CString longText = "a line far longer than a twenty pixel label can show";
  dialog_.SetTrackbarPos("POSITION", 40);
  dialog_.SetText("INFO", longText);
  platform::PumpPending();
  // The rest of the test means something only if the text is wider than the label and therefore
  // scrolls.
  ASSERT_TRUE(info->m_scrolling);
  // Each tick of timer 1 moves the text on by one pixel, so two ticks leave the offset at 2, the
  // value that has to survive the repeated SetText below.
  info->SendMessage(WM_TIMER, 1, 0);
  info->SendMessage(WM_TIMER, 1, 0);
  platform::PumpPending();
  Log().clear();

  // A marquee that restarted on every repeat could never scroll.
  dialog_.SetTrackbarPos("POSITION", 40);
  dialog_.SetText("INFO", longText);
  platform::PumpPending();
  EXPECT_EQ(40, bar->position);
  EXPECT_EQ(2, info->m_scrollOffset);
  // Neither a setpos nor a paint line may appear: an equal value must stop before the control is
  // touched.
  EXPECT_EQ(Lines{}, Log());

  dialog_.SetTrackbarPos("POSITION", 41);
  dialog_.SetText("INFO", "short");
  platform::PumpPending();
  EXPECT_EQ(41, bar->position);
  // New text starts from offset 0, unlike the repeated text above.
  EXPECT_EQ(0, info->m_scrollOffset);
  EXPECT_EQ((Lines{"setpos POSITION redraw 1", "paint POSITION", "paint INFO"}), Log());
}

TEST_F(SkinDialogTest, TeardownDeletesEveryControlAndImageOnceAndEmptiesTheLists) {
  CreateWindow();
  // Counted as a baseline, since the window may already hold bitmaps of its own; the checks below
  // look at the difference.
  const int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);
  HWND button = dialog_.Add<TestButton>(dialog_.m_buttons, "B", At(0))->m_hWnd;
  // A null entry in a list has to be skipped by the teardown, which is why it adds no line to the
  // expected log.
  dialog_.m_buttons.Add(nullptr);
  HWND trackbar = dialog_.Add<TestTrackbar>(dialog_.m_trackbars, "T", At(20))->m_hWnd;
  HWND text = dialog_.Add<TestText>(dialog_.m_texts, "X", At(40))->m_hWnd;
  HWND progress = dialog_.Add<TestProgress>(dialog_.m_progressBars, "P", At(60))->m_hWnd;
  for (CBitmap* image : {&dialog_.m_mainImage, &dialog_.m_overImage, &dialog_.m_downImage, &dialog_.m_disabledImage}) {
    // Attach hands the bitmap to the CBitmap, so deleting it is now the dialog's task and the test
    // must not do it.
    image->Attach(MakeBitmap(2, 2, {0, 0, 0, 0}));
  }
  ASSERT_EQ(bitmapsBefore + 4, platform::LiveGdiObjects(OBJ_BITMAP));
  Log().clear();

  dialog_.RemoveAllControls();
  // The order is fixed: buttons, trackbars, texts, then progress bars. One line per control also
  // shows that none is deleted twice.
  EXPECT_EQ((Lines{"delete button B", "delete trackbar T", "delete text X", "delete progress P"}), Log());
  for (HWND window : {button, trackbar, text, progress}) EXPECT_FALSE(::IsWindow(window));
  for (const CPtrArray* list : {&dialog_.m_buttons, &dialog_.m_trackbars, &dialog_.m_texts, &dialog_.m_progressBars}) {
    EXPECT_EQ(0, list->GetSize());
  }
  for (const CBitmap* image :
       {&dialog_.m_mainImage, &dialog_.m_overImage, &dialog_.m_downImage, &dialog_.m_disabledImage}) {
    // The CBitmap objects are members and live on, so their handles have to be cleared as well as
    // deleted.
    EXPECT_EQ(nullptr, image->GetSafeHandle());
  }
  EXPECT_EQ(bitmapsBefore, platform::LiveGdiObjects(OBJ_BITMAP));

  Log().clear();
  // A second call finds empty lists and images without handles; it must delete nothing again.
  dialog_.RemoveAllControls();
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(bitmapsBefore, platform::LiveGdiObjects(OBJ_BITMAP));
}

TEST_F(SkinDialogTest, TheDestructorRemovesEverything) {
  {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SKIN));
    dialog.Add<TestButton>(dialog.m_buttons, "B", At(0));
    dialog.Add<TestText>(dialog.m_texts, "X", At(20));
    dialog.m_mainImage.Attach(MakeBitmap(1, 1, {0}));
    // Cleared as the last step of the scope, so the lines compared below come from the destructor
    // alone.
    Log().clear();
  }
  EXPECT_EQ((Lines{"delete button B", "delete text X"}), Log());
}

TEST_F(SkinDialogTest, InitialisationLoadsTheSkinOnlyWhenTheFileExists) {
  const std::string existing = testing::TempDir() + "skin_dialog_test.ini";
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // dialog looks for it.
  std::ofstream(existing) << "[SKIN]\n";
  struct Case {
    std::string file;
    bool loads;
  };
  // No name, a name without a file, and a file that exists: only the last may load.
  for (const Case& c : {Case{"", false}, Case{existing + ".missing", false}, Case{existing, true}}) {
    SCOPED_TRACE(c.file);
    TestDialog dialog;
    dialog.m_skinFile = c.file.c_str();
    Log().clear();
    ASSERT_TRUE(dialog.Create(IDD_SKIN));
    // Create itself runs the initialisation. The log is compared before OnInitDialog is called by
    // hand below, so the single line belongs to Create.
    EXPECT_EQ(c.loads ? Lines{"load skin"} : Lines{}, Log());
    EXPECT_TRUE(dialog.OnInitDialog());
    dialog.DestroyWindow();
  }
  std::filesystem::remove(existing);
}

}  // namespace
}  // namespace skin_test
