/*
 * Checks how the window meets the desktop around it: where a move snaps, and which program opens a
 * web address. Snapping is tested by sending proposed positions against a chosen work area and
 * reading back the corrected ones. For addresses, an observer records the command lines the player
 * tries, while the search path and the registry are under the test's control, so the order of
 * attempts can be compared exactly.
 */
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/testing.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

constexpr RECT kScreen = {0, 0, 1024, 768};

struct SnapCase {
  const char* taskbar;
  RECT workArea;
  POINT proposed;
  POINT expected;
};

// The window is 272 × 187 and both snap distances are 15.
const SnapCase kSnapCases[] = {
    {"bottom", {0, 0, 1024, 738}, {400, 545}, {400, 551}},
    {"bottom", {0, 0, 1024, 738}, {400, 520}, {400, 520}},
    {"bottom", {0, 0, 1024, 738}, {10, 300}, {0, 300}},
    {"bottom", {0, 0, 1024, 738}, {745, 300}, {752, 300}},
    {"top", {0, 30, 1024, 768}, {400, 5}, {400, 30}},
    {"top", {0, 30, 1024, 768}, {400, -15}, {400, 30}},
    {"top", {0, 30, 1024, 768}, {400, -16}, {400, -16}},
    {"left", {60, 0, 1024, 768}, {50, 300}, {60, 300}},
    {"left", {60, 0, 1024, 768}, {20, 300}, {20, 300}},
    {"right", {0, 0, 964, 768}, {698, 300}, {692, 300}},
    {"none", kScreen, {-10, 12}, {0, 0}},
    {"none", kScreen, {500, 590}, {500, 581}},
};

// Bottom taskbar, y 545: the lower edge is at 545 + 187 = 732, 6 short of 738, so y becomes 738 -
// 187 = 551; from 520 the gap is 31 and nothing moves. With the taskbar on top, 5 and -15 both
// land on 30 though farther than 15 from it, as they lie within 15 of the screen's own edge; -16
// does not.
TEST_F(PlayerTest, MovesSnapToTheScreenEdgesAndTheTaskbar) {
  Open();
  for (const SnapCase& c : kSnapCases) {
    backend_->SetScreen(kScreen, c.workArea);
    // A size of 123 x 45 is not the window's own: the expected places follow from 272 x 187, and
    // the size and flags must come back as sent.
    WINDOWPOS pos{player_.m_hWnd, nullptr, c.proposed.x, c.proposed.y, 123, 45, SWP_NOZORDER};
    player_.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    std::string where =
        std::string(c.taskbar) + " " + std::to_string(c.proposed.x) + "," + std::to_string(c.proposed.y);
    EXPECT_EQ(c.expected.x, pos.x) << where;
    EXPECT_EQ(c.expected.y, pos.y) << where;
    EXPECT_EQ(123, pos.cx) << where;
    EXPECT_EQ(45, pos.cy) << where;
    EXPECT_EQ(static_cast<UINT>(SWP_NOZORDER), pos.flags) << where;
  }
}

TEST_F(PlayerTest, DraggingTheWindowLandsItOnTheTaskbarsEdge) {
  Open();
  backend_->SetScreen(kScreen, {0, 0, 1024, 738});
  player_.SetWindowPos(nullptr, 400, 545, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CRect rect;
  player_.GetWindowRect(&rect);
  EXPECT_EQ(CRect(400, 551, 672, 738), rect);
}

// The shell fails (no opener on PATH) and the registry is the test's own.
class OpenUrlTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    // With no opener to be found, ShellExecute fails and the player has to fall back on the
    // registry. The old PATH is kept so that TearDown can put it back for later tests.
    setenv("PATH", "/nonexistent", 1);
    platform::SetCommandLineObserver([this](std::string_view line) { started_.emplace_back(line); });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it has to be cleared before the fixture
    // goes.
    platform::SetCommandLineObserver(nullptr);
    platform::SetRegistryTree(nullptr);
    setenv("PATH", savedPath_.c_str(), 1);
    PlayerTest::TearDown();
  }
  void RegisterBrowser(const char* openCommand) {
    auto tree = std::make_shared<platform::RegistryTree>();
    tree->SetDefault(HKEY_CLASSES_ROOT, ".htm", "htmlfile");
    if (openCommand) {
      tree->SetDefault(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", openCommand);
    } else {
      tree->AddKey(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command");
    }
    platform::SetRegistryTree(tree);
  }

  std::string savedPath_;
  std::vector<std::string> started_;
};

// What the shell runs first, and fails to find.
constexpr const char* kShellTry = "xdg-open https://a.example/";

struct CommandCase {
  const char* openCommand;
  const char* commandLine;
};

// The command is cut where the placeholder starts, its opening quote included, and a space and the
// address are added; the space before the placeholder stays, hence two. Whatever followed, such as
// -new, is lost. In the last case the cut is at the quoted %1, and the bare one before it remains.
TEST_F(OpenUrlTest, TheBrowserCommandIsCutAtItsPlaceholderAndGivenTheAddress) {
  const CommandCase cases[] = {
      {R"(C:\Browser\b.exe -nohome %1)", R"(C:\Browser\b.exe -nohome  https://a.example/)"},
      {R"(C:\Browser\b.exe -nohome "%1")", R"(C:\Browser\b.exe -nohome  https://a.example/)"},
      {R"(C:\Browser\b.exe)", R"(C:\Browser\b.exe https://a.example/)"},
      {R"(C:\Browser\b.exe %1 -new)", R"(C:\Browser\b.exe  https://a.example/)"},
      {R"(C:\Browser\b.exe %1 -x "%1")", R"(C:\Browser\b.exe %1 -x  https://a.example/)"},
  };
  for (const CommandCase& c : cases) {
    RegisterBrowser(c.openCommand);
    started_.clear();
    // The program does not exist, so the start fails and gives 0.
    EXPECT_EQ(0, player_.OpenUrl("https://a.example/", SW_SHOW)) << c.openCommand;
    EXPECT_EQ((std::vector<std::string>{kShellTry, c.commandLine}), started_) << c.openCommand;
  }
}

TEST_F(OpenUrlTest, WithoutAnOpenCommandTheShellsFailureIsTheResult) {
  RegisterBrowser(nullptr);
  // Asks the shell directly for its failure code, at most 32 by ShellExecute's convention; this
  // call is recorded too, hence the clear below.
  auto shell = static_cast<int>(
      reinterpret_cast<INT_PTR>(::ShellExecute(nullptr, "open", "https://a.example/", nullptr, nullptr, SW_SHOW)));
  ASSERT_LE(shell, 32);
  started_.clear();
  EXPECT_EQ(shell, player_.OpenUrl("https://a.example/", SW_SHOW));
  EXPECT_EQ(std::vector<std::string>{kShellTry}, started_);
}

TEST_F(OpenUrlTest, AStartedBrowserIsSuccessAndAFailedLaunchSaysSo) {
  // This program can be started, so the result is above 32 even though the shell failed first.
  RegisterBrowser("/bin/true --flag \"%1\"");
  EXPECT_GT(player_.OpenUrl("https://a.example/", SW_SHOW), 32);
  EXPECT_EQ((std::vector<std::string>{kShellTry, "/bin/true --flag  https://a.example/"}), started_);

  Open();
  RegisterBrowser(nullptr);
  started_.clear();
  Click("URL");
  EXPECT_TRUE(backend_->Beeps().empty());
  ASSERT_EQ(1u, backend_->MessageBoxes().size());
  const auto& box = backend_->MessageBoxes().front();
  // The box names the page the desktop was asked for, so that the user can open it some other way.
  ASSERT_EQ(1u, started_.size());
  const std::string page = started_.front().substr(std::string("xdg-open ").size());
  EXPECT_EQ(0u, page.rfind("file:///", 0)) << page;
  EXPECT_NE(std::string::npos, page.find("/share/quasel/index.html")) << page;
  EXPECT_NE(std::string::npos, box.textUtf8.find(page)) << box.textUtf8;
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), box.type);
}

TEST_F(OpenUrlTest, ARegistryValueTooLongLeavesTheDestinationAlone) {
  auto tree = std::make_shared<platform::RegistryTree>();
  // The buffer holds 260 chars with the terminating null, so 259 characters are the longest value
  // that fits; a failed read must not write even a part.
  tree->SetDefault(HKEY_CLASSES_ROOT, "long", std::string(260, 'x'));
  tree->SetDefault(HKEY_CLASSES_ROOT, "fits", std::string(259, 'y'));
  platform::SetRegistryTree(tree);
  char dest[260] = "untouched";
  EXPECT_NE(ERROR_SUCCESS, PlayerDialog::ReadRegistryDefault(HKEY_CLASSES_ROOT, "long", dest));
  EXPECT_STREQ("untouched", dest);
  EXPECT_NE(ERROR_SUCCESS, PlayerDialog::ReadRegistryDefault(HKEY_CLASSES_ROOT, "missing", dest));
  EXPECT_STREQ("untouched", dest);
  EXPECT_EQ(ERROR_SUCCESS, PlayerDialog::ReadRegistryDefault(HKEY_CLASSES_ROOT, "fits", dest));
  EXPECT_EQ(std::string(259, 'y'), dest);
}

}  // namespace
}  // namespace app_test
