// The media controls library against a real client on the test's own session bus: every method
// reaches the window as its posted message, every property answers the state it was given, every
// change is announced, and the name has one holder at a time.
#include "platform/bus/media_controls.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "tests/unit/bus/bus_fixture.h"

namespace bus_test {
namespace {

// Drives the media controls from both ends in one process: the fixture owns a window and the
// controls opened under kName, and its Client calls the player object over the bus. Commands come
// back as messages posted to that window, which RecordingProc stores in Received() once Take()
// pumps the queue on the test's thread. State travels the other way, from SetMediaPlayerState to
// the properties and signals the client reads. Most tests therefore act on one side and check the
// other.
constexpr const char* kName = "quaseltest";
// Both numbers lie in the WM_APP range, which is kept for applications, so neither can clash with
// the WM_APPCOMMAND and WM_SYSCOMMAND recorded beside them.
constexpr UINT kSeek = WM_APP + 7;
constexpr UINT kVolume = WM_APP + 8;

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Shared by the whole program because a window procedure is a plain function and cannot reach the
// fixture. SetUp clears it and Take() empties it, so that one test's messages do not count in
// another.
std::vector<Posted>& Received() {
  static std::vector<Posted> received;
  return received;
}

// The recorded messages stop here, so SC_RESTORE or a media command has no further effect on the
// window. The rest must reach DefWindowProc, on which window creation depends.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APPCOMMAND || message == WM_SYSCOMMAND || message == kSeek || message == kVolume) {
    Received().push_back(Posted{message, wParam, lParam});
    return TRUE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Builds a 60-second track out of 14. The two flags follow the number: track 1 has only a next
// one, track 14 only a previous one, and those between have both.
MEDIA_PLAYER_STATE State(DWORD status, DWORD track, LONGLONG position) {
  MEDIA_PLAYER_STATE state{};
  state.status = status;
  state.trackNumber = track;
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the 'a'
  // of "ate" would become part of \xFE.
  std::strcpy(state.title,
              "Pi\xFE"
              "ate [3 kb]");  // a letter of the Turkish code page
  std::strcpy(state.artist, "Someone");
  state.lengthMicroseconds = 60'000'000;
  state.positionMicroseconds = position;
  state.canGoNext = track < 14;
  state.canGoPrevious = track > 1;
  state.volume = 100;
  return state;
}

class MediaControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::InstallMemoryBackend();
    // The static makes the registration run once for the program, while SetUp runs for each test;
    // a class name already registered cannot be registered again.
    static const bool registered = [] {
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = RecordingProc;
      windowClass.lpszClassName = "BusTestWindow";
      return RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowEx(0, "BusTestWindow", "player", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    controls_ = OpenMediaControls(kName, "Quasel Test", "quaseltest");
    ASSERT_NE(controls_, nullptr);
    ASSERT_TRUE(SetMediaControlsWindow(controls_, window_, kSeek));
    // What set-up or an earlier test left behind must not show up in the first Take() of this one.
    Received().clear();
  }
  void TearDown() override {
    // The controls post to window_, so they are closed while it still exists.
    CloseMediaControls(controls_);
    DestroyWindow(window_);
    platform::InstallMemoryBackend();
  }
  // What reached the window, taken from its queue on this thread.
  std::vector<Posted> Take() {
    // Pumping dispatches the posted messages to RecordingProc, and the swap leaves the shared list
    // empty, so each call returns only what came since the one before. Tests call it right after a
    // client call returns, and so count on the message being posted before the reply goes out.
    platform::PumpPending();
    std::vector<Posted> taken;
    taken.swap(Received());
    return taken;
  }
  static std::string Utf8(const char* ansi) { return AnsiToUtf8(ansi); }

  HWND window_ = nullptr;
  HMEDIACONTROLS controls_ = nullptr;
  // Constructed with the fixture, thus before SetUp claims the name, and destroyed after TearDown
  // has closed the controls.
  Client client_{kName};
};

TEST_F(MediaControlsTest, EachMethodReachesTheWindowAsItsMessage) {
  const struct {
    const char* interface;
    const char* method;
    UINT message;
    short command;  // WM_APPCOMMAND's; for WM_SYSCOMMAND its wParam
  } cases[] = {
      {kPlayer, "Play", WM_APPCOMMAND, APPCOMMAND_MEDIA_PLAY},
      {kPlayer, "Pause", WM_APPCOMMAND, APPCOMMAND_MEDIA_PAUSE},
      {kPlayer, "PlayPause", WM_APPCOMMAND, APPCOMMAND_MEDIA_PLAY_PAUSE},
      {kPlayer, "Stop", WM_APPCOMMAND, APPCOMMAND_MEDIA_STOP},
      {kPlayer, "Next", WM_APPCOMMAND, APPCOMMAND_MEDIA_NEXTTRACK},
      {kPlayer, "Previous", WM_APPCOMMAND, APPCOMMAND_MEDIA_PREVIOUSTRACK},
      {kRoot, "Quit", WM_APPCOMMAND, APPCOMMAND_CLOSE},
      {kRoot, "Raise", WM_SYSCOMMAND, static_cast<short>(SC_RESTORE)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(client_.Call(c.interface, c.method)) << c.method;
    const std::vector<Posted> got = Take();
    ASSERT_EQ(got.size(), 1u) << c.method;
    EXPECT_EQ(got[0].message, c.message) << c.method;
    if (c.message == WM_APPCOMMAND) {
      // The high word of lParam holds the command and the device bits together, so the two are
      // taken apart and checked separately.
      EXPECT_EQ(GET_APPCOMMAND_LPARAM(got[0].lParam), c.command) << c.method;
      EXPECT_EQ(GET_DEVICE_LPARAM(got[0].lParam), FAPPCOMMAND_OEM) << c.method;
      EXPECT_EQ(got[0].wParam, reinterpret_cast<WPARAM>(window_)) << c.method;
    } else {
      // SC_RESTORE is 0xF120, which turns negative in the table's short, so the constant itself is
      // compared and not c.command.
      EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(SC_RESTORE));
    }
  }
  EXPECT_FALSE(client_.Call(kPlayer, "NoSuchMethod"));
  // Taking the window away must not make the desktop's call fail: Play still succeeds, and simply
  // posts nothing.
  ASSERT_TRUE(SetMediaControlsWindow(controls_, nullptr, 0));
  ASSERT_TRUE(client_.Call(kPlayer, "Play"));
  EXPECT_TRUE(Take().empty()) << "posted with no window";
}

TEST_F(MediaControlsTest, PropertiesAnswerTheStateGiven) {
  EXPECT_EQ(client_.String(kRoot, "Identity"), "Quasel Test");
  EXPECT_EQ(client_.String(kRoot, "DesktopEntry"), "quaseltest");
  EXPECT_TRUE(client_.Bool(kRoot, "CanRaise"));
  EXPECT_TRUE(client_.Bool(kRoot, "CanQuit"));
  EXPECT_EQ(client_.String(kPlayer, "PlaybackStatus"), "Stopped");

  // Track 14 is the upper edge of State(), with a previous track and no next one. Paused, its
  // position can be compared exactly.
  MEDIA_PLAYER_STATE state = State(MEDIA_PLAYBACK_PAUSED, 14, 7'000'000);
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  EXPECT_EQ(client_.String(kPlayer, "PlaybackStatus"), "Paused");
  EXPECT_EQ(client_.Metadata("mpris:trackid"), "/quaseltest/track/14");
  EXPECT_EQ(client_.Metadata("xesam:title"), Utf8(state.title));
  // The check above uses the library's own conversion on both sides; this one spells out the
  // bytes, 0xFE becoming C5 9F, so a wrong conversion cannot agree with itself.
  EXPECT_EQ(client_.Metadata("xesam:title"),
            "Pi\xC5\x9F"
            "ate [3 kb]");
  EXPECT_EQ(client_.Metadata("xesam:artist"), "Someone");
  EXPECT_EQ(client_.Metadata("xesam:trackNumber"), "14");
  EXPECT_EQ(client_.Metadata("mpris:length"), "60000000");
  EXPECT_EQ(client_.Metadata("mpris:artUrl"), "(none)") << "no icon is installed beside the test";
  EXPECT_FALSE(client_.Bool(kPlayer, "CanGoNext"));
  EXPECT_TRUE(client_.Bool(kPlayer, "CanGoPrevious"));
  EXPECT_EQ(client_.Position(), 7'000'000);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(client_.Position(), 7'000'000) << "paused, it holds";

  state.status = MEDIA_PLAYBACK_PLAYING;
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // While playing, the time since the state was set is added to its position: 7,000,000 plus at
  // least 60 ms gives 7,060,000 or more. The upper bound leaves 940 ms of slack for a slow
  // machine.
  const std::int64_t running = client_.Position();
  EXPECT_GE(running, 7'060'000);
  EXPECT_LT(running, 8'000'000);
  // One millisecond before the end: after 20 ms an uncapped sum would be at least 60,019,000, so
  // only a cap at the length gives 60,000,000.
  state.positionMicroseconds = 59'999'000;
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(client_.Position(), 60'000'000) << "never past the track's end";
}

TEST_F(MediaControlsTest, EveryChangeOfStatusAndTrackIsAnnouncedAndEverySeek) {
  // Listening starts before the first state is set, or its announcement would be missed.
  client_.Listen();
  MEDIA_PLAYER_STATE state = State(MEDIA_PLAYBACK_PLAYING, 1, 0);
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  EXPECT_EQ(client_.Heard(300), "PlaybackStatus\nMetadata\nCanGoNext\nCanGoPrevious\n");
  state.positionMicroseconds = 5'000'000;
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  EXPECT_EQ(client_.Heard(200), "") << "the position is asked for, not announced";
  state.status = MEDIA_PLAYBACK_PAUSED;
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  EXPECT_EQ(client_.Heard(300), "PlaybackStatus\n");
  // CanGoNext is true for both track 1 and track 2, yet it is expected here: a new track announces
  // the metadata and both flags together, changed or not.
  state.trackNumber = 2;
  state.canGoPrevious = TRUE;
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  EXPECT_EQ(client_.Heard(300), "Metadata\nCanGoNext\nCanGoPrevious\n");
  // The jump to 5,000,000 above produced no Seeked signal, so a seek has to be reported by this
  // separate call.
  ASSERT_TRUE(NotifyMediaPlayerSeeked(controls_, 12'345'678));
  EXPECT_EQ(client_.Heard(300), "Seeked 12345678\n");
  state.volume = 40;
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  EXPECT_EQ(client_.Heard(300), "Volume\n");
}

TEST_F(MediaControlsTest, VolumeReadsTheStatesLevelAndASetComesAsTheVolumeMessage) {
  EXPECT_EQ(client_.Volume(), 1.0) << "full before the player says otherwise";
  EXPECT_FALSE(client_.SetVolume(0.5)) << "read-only without a volume message";
  EXPECT_TRUE(Take().empty());
  ASSERT_TRUE(SetMediaControlsVolumeMessage(controls_, kVolume));
  // The level is held to 0.0 to 1.0 and sent as a whole percentage in lParam: 0.334 gives 33, -2.0
  // gives 0 and 7.5 gives 100.
  const std::pair<double, LPARAM> sets[] = {{0.5, 50}, {0.0, 0}, {1.0, 100}, {0.334, 33}, {-2.0, 0}, {7.5, 100}};
  for (const auto& [wanted, percent] : sets) {
    ASSERT_TRUE(client_.SetVolume(wanted)) << wanted;
    const std::vector<Posted> got = Take();
    ASSERT_EQ(got.size(), 1u) << wanted;
    EXPECT_EQ(got[0].message, kVolume);
    EXPECT_EQ(got[0].lParam, percent) << wanted;
  }
  // Not a number has no place in the range, so holding it to the limits cannot help: the call is
  // accepted, but no message is posted.
  ASSERT_TRUE(client_.SetVolume(std::nan("")));
  EXPECT_TRUE(Take().empty()) << "what is no number sets nothing";
  // The level is the window's: it answers once the window has taken it.
  EXPECT_EQ(client_.Volume(), 1.0);
  MEDIA_PLAYER_STATE state = State(MEDIA_PLAYBACK_PLAYING, 1, 0);
  state.volume = 35;
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  EXPECT_DOUBLE_EQ(client_.Volume(), 0.35);
}

TEST_F(MediaControlsTest, SeeksWithinTheTrackComeAsTheSeekMessage) {
  // Every offset below counts from 10 seconds: the state is paused, and the recording window never
  // answers a seek by setting a new one.
  MEDIA_PLAYER_STATE state = State(MEDIA_PLAYBACK_PAUSED, 3, 10'000'000);
  ASSERT_TRUE(SetMediaPlayerState(controls_, &state));
  // The target is 10,000,000 plus the offset. Below zero it becomes 0; 50,000,000 lands exactly on
  // the end and is still a seek; one microsecond more asks for the next track instead. The two
  // INT64 extremes must end the same way, although adding to INT64_MAX would overflow.
  const struct {
    std::int64_t offset;
    UINT message;
    LPARAM lParam;
  } seeks[] = {
      {5'000'000, kSeek, 15'000'000},
      {-20'000'000, kSeek, 0},
      {INT64_MIN, kSeek, 0},
      {50'000'000, kSeek, 60'000'000},
      {50'000'001, WM_APPCOMMAND, MAKELPARAM(0, APPCOMMAND_MEDIA_NEXTTRACK | FAPPCOMMAND_OEM)},
      {INT64_MAX, WM_APPCOMMAND, MAKELPARAM(0, APPCOMMAND_MEDIA_NEXTTRACK | FAPPCOMMAND_OEM)},
  };
  for (const auto& s : seeks) {
    ASSERT_TRUE(client_.Seek(s.offset));
    const std::vector<Posted> got = Take();
    ASSERT_EQ(got.size(), 1u) << s.offset;
    EXPECT_EQ(got[0].message, s.message) << s.offset;
    EXPECT_EQ(got[0].lParam, s.lParam) << s.offset;
  }
  // Unlike Seek, this takes an absolute time together with the id of the track it is meant for,
  // here the one in the state.
  ASSERT_TRUE(client_.SetPosition("/quaseltest/track/3", 30'000'000));
  std::vector<Posted> got = Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, kSeek);
  EXPECT_EQ(got[0].lParam, 30'000'000);
  // Another track's id, or a time outside the track, is ignored.
  ASSERT_TRUE(client_.SetPosition("/quaseltest/track/4", 30'000'000));
  // These two times miss the track by one microsecond at either end. The calls still succeed, so
  // only the empty queue shows that they were ignored.
  ASSERT_TRUE(client_.SetPosition("/quaseltest/track/3", -1));
  ASSERT_TRUE(client_.SetPosition("/quaseltest/track/3", 60'000'001));
  EXPECT_TRUE(Take().empty());
}

TEST_F(MediaControlsTest, TheNameHasOneHolderWhichASecondStartRaises) {
  EXPECT_EQ(OpenMediaControls(kName, "again", "again"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // This is what a second start does after the refusal: it asks the holder to show itself, and the
  // request arrives as the same message as a client's Raise.
  EXPECT_TRUE(RaiseMediaPlayer(kName));
  const std::vector<Posted> got = Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_SYSCOMMAND);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(SC_RESTORE));
  EXPECT_FALSE(RaiseMediaPlayer("nobodyholdsthis"));
  CloseMediaControls(controls_);
  // Kept in controls_ so that TearDown closes the new handle and not the one already closed.
  controls_ = OpenMediaControls(kName, "again", "again");
  EXPECT_NE(controls_, nullptr) << "closing gave the name up";
}

TEST_F(MediaControlsTest, WithoutASessionBusThereAreNoControlsAndNoError) {
  // The environment belongs to the whole process and other tests need the bus, so both variables
  // are copied before they change and put back at the end. The checks between are EXPECTs, since
  // an ASSERT would return before the restoring.
  const std::string address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = runtime != nullptr ? runtime : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // Clearing the address is not enough, because sd-bus then looks for a bus socket in the runtime
  // directory.
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  EXPECT_EQ(OpenMediaControls("other", "Other", "other"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_CONNECTED));
  // The fixture's controls still hold this name over their open connection; the call fails because
  // it cannot reach a bus itself.
  EXPECT_FALSE(RaiseMediaPlayer(kName));
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  if (runtime != nullptr) {
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

// Runs without the fixture, so there is no window here, and the controls at the end use a name of
// their own.
TEST(MediaControlsInputTest, BadInputGetsAHarmlessAnswer) {
  EXPECT_EQ(OpenMediaControls(nullptr, "a", "b"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseMediaControls(nullptr);
  MEDIA_PLAYER_STATE state{};
  EXPECT_FALSE(SetMediaPlayerState(nullptr, &state));
  EXPECT_FALSE(SetMediaControlsWindow(nullptr, nullptr, 0));
  EXPECT_FALSE(SetMediaControlsVolumeMessage(nullptr, 0));
  EXPECT_FALSE(NotifyMediaPlayerSeeked(nullptr, 0));
  EXPECT_FALSE(RaiseMediaPlayer(nullptr));
  HMEDIACONTROLS controls = OpenMediaControls("quaselinput", "Input", "input");
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(SetMediaPlayerState(controls, nullptr));
  // Text without its end is cut at its buffer, not read past it.
  std::memset(state.title, 'x', sizeof state.title);
  std::memset(state.artist, 'y', sizeof state.artist);
  EXPECT_TRUE(SetMediaPlayerState(controls, &state));
  Client client("quaselinput");
  // All sizeof state.title letters are expected: the last byte counts as text when it is not a
  // terminator.
  EXPECT_EQ(client.Metadata("xesam:title"), std::string(sizeof state.title, 'x'));
  CloseMediaControls(controls);
}

}  // namespace
}  // namespace bus_test
