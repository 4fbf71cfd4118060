/*
 * Drives CDialog through its modal loop, its modeless form and the application's loop.
 * ScriptedDialog posts a prepared list of messages from OnInitDialog; the loop then takes them
 * from the queue, and handlers write to a log that the test compares after DoModal returns. Other
 * dialogs look at closing, at the order of PreTranslateMessage calls, at ending before the loop
 * starts and at the release of temporary wrappers. A script must be filled before DoModal, as it
 * is read once during initialisation.
 */
#include <string>

#include "resources/mfc_test_ids.h"
#include "window_fixture.h"

namespace mfc_test {
namespace {

// Both ids lie in the range from WM_APP up, which Windows leaves to applications for private
// messages.
constexpr UINT kEndWith = WM_APP + 10;
constexpr UINT kSwallowed = WM_APP + 11;

// A scripted dialog: OnInitDialog posts the messages the test asks for, so that they travel through
// the modal loop as real input would.
class ScriptedDialog : public CDialog {
 public:
  using CDialog::CDialog;
  std::vector<MSG> script;
  std::vector<std::string> log;
  HWND ownerDuringLoop = nullptr;
  // Starts as true so that the owner test fails if OnEndWith never runs.
  bool ownerEnabledDuringLoop = true;
  CWnd label;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    log.push_back("init");
    label.SubclassDlgItem(IDC_MESSAGE, this);
    // A null hwnd in the script means the dialog itself, whose handle does not exist yet when the
    // test fills the list.
    for (MSG msg : script) ::PostMessage(msg.hwnd ? msg.hwnd : m_hWnd, msg.message, msg.wParam, msg.lParam);
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    // Returning TRUE ends the handling here, so the message is not dispatched and OnSwallowed adds
    // nothing to the log.
    if (msg->message == kSwallowed) {
      log.push_back(msg->hwnd == m_hWnd ? "dialog saw own" : "dialog saw child's");
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }

 protected:
  // Samples the owner before EndDialog, while the modal loop still holds it disabled. A dialog
  // without an owner records false.
  LRESULT OnEndWith(WPARAM result, LPARAM) {
    ownerDuringLoop = ::GetWindow(m_hWnd, GW_OWNER);
    ownerEnabledDuringLoop = ownerDuringLoop && ::IsWindowEnabled(ownerDuringLoop);
    EndDialog(static_cast<int>(result));
    return 0;
  }
  LRESULT OnSwallowed(WPARAM, LPARAM) {
    log.push_back("dispatched");
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptedDialog, CDialog)
  ON_MESSAGE(kEndWith, OnEndWith)
  ON_MESSAGE(kSwallowed, OnSwallowed)
END_MESSAGE_MAP()

// The label records what its PreTranslateMessage sees, then lets its parents look.
class RecordingLabel : public CWnd {
 public:
  std::vector<std::string>* log = nullptr;
  // Returning FALSE lets the walk go on to the parent, even after the message has been logged.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == kSwallowed && log) log->push_back("label saw");
    return FALSE;
  }
};

// A null target is replaced by the dialog's own handle when the script is posted.
MSG Post(UINT message, WPARAM wParam = 0, HWND target = nullptr) { return MSG{target, message, wParam, 0, 0, {}}; }

using DialogTest = WindowTest;

TEST_F(DialogTest, DoModalReturnsWhatEndDialogWasGivenAndDestroysTheWindow) {
  ScriptedDialog dialog(IDD_CONFIRM);
  dialog.script = {Post(kEndWith, 42)};
  EXPECT_EQ(42, dialog.DoModal());
  EXPECT_EQ((std::vector<std::string>{"init"}), dialog.log);
  // Both C++ objects outlive their windows, so their handles must be null again once DoModal has
  // returned.
  EXPECT_EQ(nullptr, dialog.m_hWnd);
  EXPECT_EQ(nullptr, dialog.label.m_hWnd);
}

TEST_F(DialogTest, EscapeGivesCancelAndEnterTheDefaultButton) {
  ScriptedDialog cancelled(IDD_CONFIRM);
  // No handler in ScriptedDialog looks at keys; the translation of Escape and Return happens in
  // the dialog's own message processing.
  cancelled.script = {Post(WM_KEYDOWN, VK_ESCAPE)};
  EXPECT_EQ(IDCANCEL, cancelled.DoModal());

  ScriptedDialog accepted(IDD_CONFIRM);
  accepted.script = {Post(WM_KEYDOWN, VK_RETURN)};
  EXPECT_EQ(IDOK, accepted.DoModal());
}

TEST_F(DialogTest, ClosingTheWindowCancels) {
  ScriptedDialog dialog(IDD_CONFIRM);
  dialog.script = {Post(WM_CLOSE)};
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

// Stops its work on WM_CLOSE, then lets the default processing end it as cancelled.
class ClosingDialog : public ScriptedDialog {
 public:
  using ScriptedDialog::ScriptedDialog;

 protected:
  // Logs before calling the base, which is the call that ends the dialog with IDCANCEL.
  void OnClose() {
    log.push_back("close");
    CDialog::OnClose();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClosingDialog, ScriptedDialog)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST_F(DialogTest, TheCloseSystemCommandReachesOnCloseWhoseDefaultCancels) {
  ClosingDialog dialog(IDD_CONFIRM);
  // SC_CLOSE is a system command and not WM_CLOSE itself; default processing turns one into the
  // other, and the log shows that OnClose was reached.
  dialog.script = {Post(WM_SYSCOMMAND, SC_CLOSE)};
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ((std::vector<std::string>{"init", "close"}), dialog.log);
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheLoopRunsAndEnabledAfter) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, kProbeClass, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  ScriptedDialog dialog(IDD_CONFIRM, &owner);
  dialog.script = {Post(kEndWith, IDOK)};
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(owner.m_hWnd, dialog.ownerDuringLoop);
  EXPECT_FALSE(dialog.ownerEnabledDuringLoop);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, TheLoopWalksPreTranslateMessageFromTheTargetUpThroughItsParents) {
  class LabelledDialog : public ScriptedDialog {
   public:
    using ScriptedDialog::ScriptedDialog;
    RecordingLabel recorder;
    // Replaces the scripted version without calling it, so "init" is not logged and IDC_MESSAGE is
    // left for recorder instead of label.
    BOOL OnInitDialog() override {
      recorder.log = &log;
      recorder.SubclassDlgItem(IDC_MESSAGE, this);
      ::PostMessage(recorder.m_hWnd, kSwallowed, 0, 0);
      ::PostMessage(m_hWnd, kEndWith, IDOK, 0);
      return TRUE;
    }
  } dialog(IDD_CONFIRM);
  EXPECT_EQ(IDOK, dialog.DoModal());
  // The label comes first as the target and the dialog second as its parent. "dispatched" is
  // absent because the dialog returned TRUE.
  EXPECT_EQ((std::vector<std::string>{"label saw", "dialog saw child's"}), dialog.log);
}

TEST_F(DialogTest, RunsATemplateBuiltInMemory) {
  // DIALOG form: header, then empty menu, class and title, and no controls.
  struct alignas(4) {
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } dialogTemplate = {{WS_POPUP | WS_CAPTION, 0, 0, 10, 10, 80, 40}, 0, 0, 0};
  ScriptedDialog dialog;
  ASSERT_TRUE(dialog.InitModalIndirect(&dialogTemplate));
  dialog.script = {Post(WM_KEYDOWN, VK_ESCAPE)};
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ((std::vector<std::string>{"init"}), dialog.log);
}

TEST_F(DialogTest, EndDialogDuringInitialisationEndsWithoutALoop) {
  class EndsAtOnce : public CDialog {
   public:
    using CDialog::CDialog;
    BOOL OnInitDialog() override {
      // The result 7 is set before any loop exists, so DoModal must remember it and return without
      // waiting for a message.
      EndDialog(7);
      return TRUE;
    }
  } dialog(IDD_CONFIRM);
  EXPECT_EQ(7, dialog.DoModal());
  EXPECT_EQ(nullptr, dialog.m_hWnd);
}

// Takes a temporary in one message and looks again once the loop has been idle (a timer later).
class IdleDialog : public CDialog {
 public:
  using CDialog::CDialog;
  HWND other = nullptr;
  // Both counts start at -1, a value no real count has, so a handler that did not run shows up in
  // the test.
  int duringHandler = -1;
  int afterIdle = -1;

  BOOL OnInitDialog() override {
    // In this class kEndWith is mapped to OnTakeTemporary and does not end the dialog.
    PostMessage(kEndWith);
    return TRUE;
  }

 protected:
  LRESULT OnTakeTemporary(WPARAM, LPARAM) {
    // The window has no C++ object of its own, so FromHandle makes a temporary one. The 10 ms
    // timer then leaves the queue empty for a while, giving the loop an idle pass before the
    // second count.
    FromHandle(other);
    duringHandler = mfc::TemporaryCount();
    SetTimer(1, 10);
    return 0;
  }
  void OnTimer(UINT_PTR id) {
    KillTimer(id);
    afterIdle = mfc::TemporaryCount();
    EndDialog(IDOK);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleDialog, CDialog)
  ON_MESSAGE(kEndWith, OnTakeTemporary)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DialogTest, TheModalLoopFreesTemporariesWhenIdle) {
  HWND plain = ::CreateWindowEx(0, kProbeClass, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  IdleDialog dialog(IDD_CONFIRM);
  dialog.other = plain;
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(1, dialog.duringHandler);
  EXPECT_EQ(0, dialog.afterIdle);
  ::DestroyWindow(plain);
}

TEST_F(DialogTest, AMissingTemplateGivesMinusOne) {
  ScriptedDialog dialog(9999);
  EXPECT_EQ(-1, dialog.DoModal());
  // An empty log shows that OnInitDialog was not reached, so -1 comes from the failed creation and
  // not from a handler.
  EXPECT_TRUE(dialog.log.empty());
}

TEST_F(DialogTest, ModelessCreateAndEndDialog) {
  ScriptedDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_CONFIRM));
  EXPECT_EQ((std::vector<std::string>{"init"}), dialog.log);
  CWnd* ok = dialog.GetDlgItem(IDOK);
  ASSERT_NE(nullptr, ok);
  CString text;
  ok->GetWindowText(text);
  EXPECT_STREQ("OK", text);
  // Without a modal loop EndDialog just hides the window. It still exists, so DestroyWindow has to
  // follow and succeeds.
  dialog.EndDialog(IDOK);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.DestroyWindow());
}

TEST_F(DialogTest, AModelessDialogUnderTheApplicationLoopTakesEscape) {
  class CancelRecorder : public CDialog {
   public:
    int cancels = 0;
    void OnCancel() override {
      ++cancels;
      CDialog::OnCancel();
    }
  } dialog;
  CWinApp app;
  ASSERT_TRUE(dialog.Create(IDD_CONFIRM));
  dialog.ShowWindow(SW_SHOW);
  // Both messages are queued before Run starts. WM_QUIT is delivered after the posted messages, so
  // Escape is still handled before the loop ends.
  dialog.PostMessage(WM_KEYDOWN, VK_ESCAPE);
  ::PostQuitMessage(0);
  app.Run();
  EXPECT_EQ(1, dialog.cancels);
  // The override calls the base OnCancel, which hides the dialog; without that call the window
  // would stay visible.
  EXPECT_FALSE(dialog.IsWindowVisible());
}

}  // namespace
}  // namespace mfc_test
