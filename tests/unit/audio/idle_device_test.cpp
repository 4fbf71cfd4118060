// The real device, through SDL's disk driver (which writes what it plays to a file and truncates
// the file whenever it is opened): the device closes while the output stays silent and opens again
// when something may sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/audio/bass.h"

namespace audio_test {
namespace {

using namespace std::chrono_literals;

std::vector<char> ReadTrack() {
  std::ifstream file(QUASEL_MUSIC_DIR "/00_neon_harbour.xm", std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class IdleDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/idle_device_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = name;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", name, 1);
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr));
    track_ = ReadTrack();
    ASSERT_FALSE(track_.empty());
    music_ = BASS_MusicLoad(TRUE, track_.data(), 0, static_cast<DWORD>(track_.size()), BASS_MUSIC_RAMP);
    ASSERT_NE(0u, music_);
  }
  void TearDown() override {
    BASS_Free();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(path_);
  }

  std::uintmax_t Written() const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    return error ? 0 : size;
  }
  // The device writes every buffer (about 23 ms); a file that keeps its size much longer is closed.
  bool WaitUntilStill() const {
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
      const std::uintmax_t before = Written();
      std::this_thread::sleep_for(250ms);
      if (Written() == before) return true;
    }
    return false;
  }
  bool WaitUntilGrowing() const {
    const std::uintmax_t before = Written();
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(20ms);
      if (Written() > before) return true;
    }
    return false;
  }

  std::filesystem::path path_;
  std::vector<char> track_;
  HMUSIC music_ = 0;
};

TEST_F(IdleDeviceTest, AStoppedOutputClosesTheDeviceAndStartingOpensItAgain) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  ASSERT_TRUE(WaitUntilGrowing());
  ASSERT_TRUE(BASS_Stop());
  EXPECT_TRUE(WaitUntilStill());
  const std::uintmax_t beforeRestart = Written();

  ASSERT_TRUE(BASS_Start());
  ASSERT_TRUE(BASS_MusicPlayEx(music_, 0, -1, TRUE));
  EXPECT_TRUE(WaitUntilGrowing());
  std::this_thread::sleep_for(300ms);
  // Opened anew: the file was started again, and it holds the music.
  std::ifstream file(path_, std::ios::binary);
  std::vector<char> played((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_LT(played.size(), beforeRestart + 44100 * 8 / 2);
  EXPECT_NE(played.end(), std::find_if(played.begin(), played.end(), [](char byte) { return byte != 0; }));
}

TEST_F(IdleDeviceTest, AStopAndAStartAMomentApartKeepTheDevice) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  ASSERT_TRUE(WaitUntilGrowing());
  ASSERT_TRUE(BASS_Stop());
  std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(BASS_Start());
  ASSERT_TRUE(BASS_MusicPlayEx(music_, 0, -1, TRUE));
  // A reopened device would have truncated the file.
  std::uintmax_t last = Written();
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(25ms);
    const std::uintmax_t now = Written();
    ASSERT_GE(now, last) << "after " << i * 25 << " ms";
    last = now;
  }
}

// As after a track change while paused: the output is started, but no module plays.
TEST_F(IdleDeviceTest, AStartedOutputWithNothingPlayingClosesTooAndPlayingOpensIt) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  ASSERT_TRUE(WaitUntilGrowing());
  ASSERT_TRUE(BASS_Stop());
  ASSERT_TRUE(BASS_Start());
  EXPECT_TRUE(WaitUntilStill());
  ASSERT_TRUE(BASS_MusicPlayEx(music_, 0, -1, TRUE));
  EXPECT_TRUE(WaitUntilGrowing());
}

TEST_F(IdleDeviceTest, APauseThatClosesTheDeviceResumesWhereItPaused) {
  ASSERT_TRUE(BASS_MusicPlay(music_));
  ASSERT_TRUE(WaitUntilGrowing());
  std::this_thread::sleep_for(400ms);
  ASSERT_TRUE(BASS_Pause());
  ASSERT_TRUE(WaitUntilStill());
  const DWORD paused = BASS_ChannelGetPosition(music_);
  EXPECT_NE(0u, paused);
  ASSERT_TRUE(BASS_Start());
  EXPECT_EQ(paused, BASS_ChannelGetPosition(music_));
  EXPECT_TRUE(WaitUntilGrowing());
}

}  // namespace
}  // namespace audio_test
