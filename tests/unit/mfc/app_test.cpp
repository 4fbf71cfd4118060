/*
 * Checks the application object: how it registers itself, runs the message loop, receives
 * commands, loads icons and supplies the caption of message boxes. Each test constructs its own
 * TestApp, since AfxGetApp returns the live object and null once it is gone.
 */
#include "resources/mfc_test_ids.h"
#include "window_fixture.h"

namespace mfc_test {
namespace {

class TestApp : public CWinApp {
 public:
  int exits = 0;
  // The first call returns 41, which Run hands back, so the test can tell that this override ran
  // once.
  int ExitInstance() override { return ++exits + 40; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

using AppTest = WindowTest;

TEST_F(AppTest, TheApplicationObjectRegistersItselfAndRunsUntilQuit) {
  {
    TestApp app;
    EXPECT_EQ(&app, AfxGetApp());
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, kProbeClass, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &main;
    EXPECT_EQ(&main, AfxGetMainWnd());
    EXPECT_TRUE(AfxEnableControlContainer());
    EXPECT_TRUE(app.Enable3dControls());
    ::PostQuitMessage(0);
    EXPECT_EQ(41, app.Run());
    // main is declared after app and is destroyed first, so the pointer is cleared before it can
    // dangle.
    app.m_pMainWnd = nullptr;
  }
  EXPECT_EQ(nullptr, AfxGetApp());
}

TEST_F(AppTest, AHelpCommandThatNoWindowHandlesReachesTheApplicationMap) {
  TestApp app;
  CDialog dialog;
  struct alignas(4) {
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } dialogTemplate = {{WS_POPUP, 0, 0, 0, 0, 40, 20}, 0, 0, 0};
  ASSERT_TRUE(dialog.CreateIndirect(&dialogTemplate));
  std::size_t beeps = backend_->Beeps().size();
  // The dialog has no handler for ID_HELP, and the extra beep shows that OnHelp ran.
  dialog.SendMessage(WM_COMMAND, ID_HELP, 0);
  EXPECT_EQ(beeps + 1, backend_->Beeps().size());
}

TEST_F(AppTest, IconsLoadFromTheResourceModuleAndDrawThroughADC) {
  TestApp app;
  HICON icon = app.LoadIcon(IDI_SMALL);
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(nullptr, app.LoadIcon(9999));
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap canvas;
  ASSERT_TRUE(canvas.CreateCompatibleBitmap(&memory, 40, 40));
  CBitmap* previous = memory.SelectObject(&canvas);
  EXPECT_TRUE(memory.DrawIcon(CPoint(4, 4), icon));
  // The icon's corner is at (4, 4), so (10, 10) shows its colour and (2, 2) stays black.
  EXPECT_EQ(RGB(0x80, 0x40, 0x20), memory.GetPixel(10, 10));
  EXPECT_EQ(RGB(0, 0, 0), memory.GetPixel(2, 2));
  memory.SelectObject(previous);
  ::DestroyIcon(icon);
}

TEST_F(AppTest, MessageBoxesOfTheLibraryReachTheDesktop) {
  TestApp app;
  app.m_pszAppName = "Quasel";
  // The answer must be queued first, because AfxMessageBox returns it within the same call.
  backend_->ScriptMessageBoxAnswers({IDCANCEL});
  EXPECT_EQ(IDCANCEL, AfxMessageBox("Hata", MB_OKCANCEL));
  ASSERT_EQ(1u, backend_->MessageBoxes().size());
  EXPECT_EQ("Hata", backend_->MessageBoxes()[0].textUtf8);
  EXPECT_EQ("Quasel", backend_->MessageBoxes()[0].captionUtf8);
}

}  // namespace
}  // namespace mfc_test
