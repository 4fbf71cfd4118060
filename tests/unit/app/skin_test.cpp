/*
 * These tests run the player dialog on an in-memory desktop and check what a user would see. After
 * the fixture opens the window, a test reads the player's control lists or looks up the backend's
 * copy of the window for its frame, shape, icons and presented pixels. Input goes in as mouse
 * events or window messages. Posted work has to be pumped before the result is read. The About
 * tests share a global counter, which each resets before it starts its timer.
 */
#include <string>
#include <vector>

#include "app/resources/resource.h"
#include "tests/support/player_fixture.h"

namespace app_test {
namespace {

// The list holds untyped pointers, so the caller must name the Kind that was really stored in it.
// Each control's own index is checked against its slot on the way.
template <typename Kind>
std::vector<std::string> NamesByIndex(const CPtrArray& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetSize(); ++i) {
    auto* control = static_cast<Kind*>(list.GetAt(i));
    EXPECT_EQ(i, control->m_index) << control->m_name.GetString();
    names.emplace_back(control->m_name.GetString());
  }
  return names;
}

// Finds the window by its exact title and gives null when none has it. The scale test looks it up
// again after every switch.
const platform::MemoryBackend::Window* PlayerNative(const platform::MemoryBackend& backend) {
  for (platform::NativeId id : backend.NativeWindows()) {
    const auto* window = backend.NativeWindow(id);
    if (window->title == "Quasel music dizk") return window;
  }
  return nullptr;
}

// A bitmap can be selected into only one device context at a time, so the old object goes back
// before the context is deleted and the image stays usable.
COLORREF ImagePixel(CBitmap& image, int x, int y) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, image.m_hObject);
  COLORREF colour = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return colour;
}

COLORREF PresentedPixel(const platform::MemoryBackend::Window& window, int x, int y) {
  // Rows are presentedWidth pixels long, with blue in the lowest byte. A value of 0x00F1C362 comes
  // out as RGB(0xF1, 0xC3, 0x62).
  std::uint32_t bgrx = window.presented[static_cast<std::size_t>(y) * window.presentedWidth + x];
  return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
}

TEST_F(PlayerTest, TheWindowTakesTheMasksSizeAndOutline) {
  Open();
  const auto* native = PlayerNative(*backend_);
  ASSERT_NE(nullptr, native);
  EXPECT_EQ(272, native->frame.right - native->frame.left);
  EXPECT_EQ(187, native->frame.bottom - native->frame.top);
  CRect client;
  player_.GetClientRect(&client);
  EXPECT_EQ(CRect(0, 0, 272, 187), client);
  ASSERT_TRUE(native->shape.has_value());
  long area = 0;
  // Adding up areas is right only for rectangles that do not overlap. The full frame is 272 × 187
  // = 50864 pixels, so the outline cuts away 5712 of them.
  for (const RECT& r : *native->shape) area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  EXPECT_EQ(45152, area);
  EXPECT_TRUE(native->visible);
}

TEST_F(PlayerTest, ControlsAreIndexedAndNamedInCreationOrder) {
  Open();
  EXPECT_EQ((std::vector<std::string>{"QUIT", "MINIMIZE", "NEXT", "STOP", "PAUSE", "PLAY", "PREV", "URL"}),
            NamesByIndex<SkinButton>(player_.m_buttons));
  EXPECT_EQ((std::vector<std::string>{"SNG_TITLE", "SNG_AUTHOR", "BASS_INFO"}),
            NamesByIndex<SkinText>(player_.m_texts));
  EXPECT_EQ((std::vector<std::string>{"POSITION"}), NamesByIndex<SkinTrackbar>(player_.m_trackbars));
  EXPECT_EQ(0, player_.m_progressBars.GetSize());

  auto* quit = static_cast<SkinButton*>(player_.m_buttons.GetAt(0));
  CRect rect;
  quit->GetWindowRect(&rect);
  // GetWindowRect answers in screen coordinates, so the rectangle is moved into the player's
  // client area before it is compared with the layout.
  player_.ScreenToClient(&rect);
  EXPECT_EQ(CRect(180, 109, 198, 127), rect);
  EXPECT_FALSE(quit->m_fixedImage);

  auto* position = static_cast<SkinTrackbar*>(player_.m_trackbars.GetAt(0));
  position->GetWindowRect(&rect);
  player_.ScreenToClient(&rect);
  EXPECT_EQ(CRect(6, 134, 200, 152), rect);
  EXPECT_EQ(0, position->GetRangeMin());
  EXPECT_EQ(100, position->GetRangeMax());
  EXPECT_EQ(18, position->GetThumbLength());
}

TEST_F(PlayerTest, LabelsUseArialAtTheirHeightsInTheSkinsColour) {
  Open();
  const struct {
    const char* name;
    // A negative font height asks for the height of the characters themselves, not of the whole
    // line cell.
    LONG height;
  } labels[] = {{"SNG_TITLE", -11}, {"SNG_AUTHOR", -11}, {"BASS_INFO", -10}};
  for (const auto& l : labels) {
    SkinText* label = Label(l.name);
    ASSERT_NE(nullptr, label) << l.name;
    EXPECT_EQ(RGB(0xF1, 0xC3, 0x62), label->m_textColor) << l.name;
    LOGFONT font{};
    ASSERT_NE(0, label->m_font.GetLogFont(&font)) << l.name;
    EXPECT_STREQ("Arial", font.lfFaceName) << l.name;
    EXPECT_EQ(l.height, font.lfHeight) << l.name;
    EXPECT_EQ(FW_NORMAL, font.lfWeight) << l.name;
    EXPECT_EQ(DEFAULT_CHARSET, font.lfCharSet) << l.name;
  }
}

TEST_F(PlayerTest, AHoveredButtonShowsTheOverImage) {
  Open();
  const auto* native = PlayerNative(*backend_);
  ASSERT_NE(nullptr, native);
  // The middle of PLAY (31, 77, 32 × 42).
  const int x = 47;
  const int y = 98;
  // If both images had the same colour here, the hover check below would pass even when nothing
  // was repainted.
  ASSERT_NE(ImagePixel(player_.m_mainImage, x, y), ImagePixel(player_.m_overImage, x, y));
  EXPECT_EQ(ImagePixel(player_.m_mainImage, x, y), PresentedPixel(*native, x, y));
  // The backend takes screen coordinates. The client area is as large as the frame, so adding the
  // frame's corner is enough.
  backend_->MoveMouse({native->frame.left + x, native->frame.top + y});
  platform::PumpPending();
  EXPECT_EQ(ImagePixel(player_.m_overImage, x, y), PresentedPixel(*native, x, y));
  backend_->PressButton(1);
  platform::PumpPending();
  EXPECT_EQ(ImagePixel(player_.m_downImage, x, y), PresentedPixel(*native, x, y));
  backend_->ReleaseButton(1);
  platform::PumpPending();
  // That was a click on PLAY while playing: nothing changes.
  EXPECT_EQ(Playing, player_.m_state);
}

TEST_F(PlayerTest, MinimizeIconifiesAndQuitEndsTheDialog) {
  Open();
  Click("MINIMIZE");
  EXPECT_TRUE(player_.IsIconic());
  EXPECT_TRUE(PlayerNative(*backend_)->minimized);
  // Without this check, two null icons would compare equal in the next one.
  ASSERT_NE(nullptr, player_.m_hIcon);
  EXPECT_EQ(player_.m_hIcon, reinterpret_cast<HICON>(player_.SendMessage(WM_QUERYDRAGICON)));
  Click("QUIT");
  EXPECT_FALSE(player_.IsWindowVisible());
}

// The desktop gets the program's icon in every size the icon group holds, with its see-through
// corners: the tile's rounded corner is clear, its middle opaque.
TEST_F(PlayerTest, TheDesktopShowsTheProgramsIconInEverySize) {
  Open();
  const auto* native = PlayerNative(*backend_);
  ASSERT_NE(nullptr, native);
  std::vector<int> sizes;
  for (const platform::NativeIcon& icon : native->icons) {
    sizes.push_back(icon.width);
    ASSERT_EQ(icon.width, icon.height);
    ASSERT_EQ(static_cast<std::size_t>(icon.width * icon.height), icon.argb.size());
    // Alpha is the top byte of each pixel. Index 0 is a corner; for the 16-pixel icon the middle
    // is 16 × 8 + 8 = 136.
    EXPECT_EQ(0u, icon.argb[0] >> 24) << icon.width;
    EXPECT_EQ(255u, icon.argb[icon.width * (icon.height / 2) + icon.width / 2] >> 24) << icon.width;
  }
  EXPECT_EQ((std::vector<int>{16, 32, 48, 64, 128, 256}), sizes);
}

// A timer callback gets no pointer to the test, so the count has to be a global.
int g_aboutBoxesClosed = 0;

// Runs inside the About box's modal loop: ends the box the way its OK button does.
void CloseAboutBox(HWND, UINT, UINT_PTR, DWORD) {
  // Ticks that find no box do nothing, so the timer can keep running before and after the box is
  // up.
  if (HWND about = ::FindWindow(nullptr, "About QMZ")) {
    ++g_aboutBoxesClosed;
    ::PostMessage(about, WM_COMMAND, IDOK, 0);
  }
}

TEST_F(PlayerTest, SystemCommandsOfTheAboutRangeOpenTheAboutBox) {
  Open();
  g_aboutBoxesClosed = 0;
  // The timer must be running before the command is sent: SendMessage returns only once the modal
  // box has ended, and this callback is what ends it.
  player_.SetTimer(77, 50, &CloseAboutBox);
  // Windows keeps the low four bits of a system command for itself, so 0x0013 counts as 0x0010.
  // The 0x0020 below is already another command and opens nothing.
  player_.SendMessage(WM_SYSCOMMAND, 0x0013, 0);
  EXPECT_EQ(1, g_aboutBoxesClosed);
  player_.SendMessage(WM_SYSCOMMAND, 0x0020, 0);
  // This spans four periods of the 50 ms timer, enough to find and count a box left open.
  platform::AdvanceTime(200);
  EXPECT_EQ(1, g_aboutBoxesClosed);
  // SC_CLOSE gets the default handling, which closes the player through WM_CLOSE.
  player_.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  platform::PumpPending();
  EXPECT_EQ(0.0f, Loudness(200));
  player_.KillTimer(77);
}

// The right-click menu: the player names it before its window exists, and its first submenu holds
// About, a separator, Double size, Minimize and Quit.
TEST_F(PlayerTest, TheRightClickMenuOffersAboutDoubleSizeMinimizeAndQuit) {
  EXPECT_EQ(static_cast<UINT>(IDR_PLAYER_MENU), player_.m_menuId);
  HMENU menu = ::LoadMenu(::GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_PLAYER_MENU));
  ASSERT_NE(nullptr, menu);
  // The submenu belongs to the loaded menu and is destroyed along with it.
  HMENU popup = ::GetSubMenu(menu, 0);
  ASSERT_NE(nullptr, popup);
  std::vector<UINT> ids;
  for (int i = 0; i < ::GetMenuItemCount(popup); ++i) ids.push_back(::GetMenuItemID(popup, i));
  // GetMenuItemID gives 0 for a separator, hence the 0 in second place.
  EXPECT_EQ((std::vector<UINT>{ID_PLAYER_ABOUT, 0, ID_PLAYER_DOUBLE_SIZE, ID_PLAYER_MINIMIZE, ID_PLAYER_QUIT}), ids);
  ::DestroyMenu(menu);
}

// Double size switches 1x and 2x as Ctrl+D does; the menu, as it pops up, is checked at 2x only.
TEST_F(PlayerTest, DoubleSizeTogglesTheScaleAndIsCheckedAtDoubleSize) {
  Open();
  HMENU menu = ::LoadMenu(::GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_PLAYER_MENU));
  ASSERT_NE(nullptr, menu);
  HMENU popup = ::GetSubMenu(menu, 0);
  // Sends the message that comes before a popup is shown, so the player's handler sets the check
  // mark, and then reads it. No menu has to appear on screen.
  const auto checked = [&] {
    player_.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    return (::GetMenuState(popup, ID_PLAYER_DOUBLE_SIZE, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  // From 1 the command goes to 2; from 2 and also from 3 it goes back to 1. The native width is
  // 272 times the scale, so 544 at 2.
  const struct {
    int scaleBefore;
    int scaleAfter;
    int nativeWidth;
  } steps[] = {{1, 2, 544}, {2, 1, 272}, {3, 1, 272}};
  for (const auto& step : steps) {
    ASSERT_TRUE(::SetDeviceScale(step.scaleBefore));
    // The new scale has to reach the window before the command toggles it.
    platform::PumpPending();
    EXPECT_EQ(step.scaleBefore == 2, checked()) << step.scaleBefore;
    player_.SendMessage(WM_COMMAND, ID_PLAYER_DOUBLE_SIZE, 0);
    platform::PumpPending();
    EXPECT_EQ(step.scaleAfter, ::GetDeviceScale());
    EXPECT_EQ(step.scaleAfter == 2, checked()) << step.scaleBefore;
    const auto* native = PlayerNative(*backend_);
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(step.nativeWidth, native->frame.right - native->frame.left);
  }
  ::DestroyMenu(menu);
}

TEST_F(PlayerTest, TheMenusCommandsOpenTheAboutBoxMinimizeAndQuit) {
  Open();
  g_aboutBoxesClosed = 0;
  player_.SetTimer(77, 50, &CloseAboutBox);
  player_.SendMessage(WM_COMMAND, ID_PLAYER_ABOUT, 0);
  EXPECT_EQ(1, g_aboutBoxesClosed);
  player_.KillTimer(77);
  player_.SendMessage(WM_COMMAND, ID_PLAYER_MINIMIZE, 0);
  EXPECT_TRUE(player_.IsIconic());
  // Quit is sent while the window is still minimized, so it has to work from there too.
  player_.SendMessage(WM_COMMAND, ID_PLAYER_QUIT, 0);
  EXPECT_FALSE(player_.IsWindowVisible());
}

}  // namespace
}  // namespace app_test
