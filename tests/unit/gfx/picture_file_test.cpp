/*
 * Loads picture files and checks the pixels and size handed back, what stays untouched on failure,
 * and that no bitmap or file handle is left behind. Each test works in a fresh temporary folder,
 * on bytes built by Bmp24, on solid pictures from an external converter or on a ready-made file
 * copied in. Bad files share one parameterised body, which creates the damage, loads over an
 * existing bitmap and compares the log with ReasonFor. Counts of live GDI bitmaps before and after
 * a load reveal leaks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gfx/bitmaps.h"
#include "gfx_test_support.h"
#include "platform/win/testing.h"
#include "tests/support/dib.h"

namespace {

using gfx_test::ColoursOf;

// A 24-bit bottom-up BMP of `width` × `height` from 0x00RRGGBB pixels given top row first.
std::string Bmp24(int width, int height, const std::vector<std::uint32_t>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and are stored as 12.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string rows;
  // The bottom row is written first, which is what the positive height in the header announces.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[y * width + x];
      row += static_cast<char>(p & 0xFF);
      row += static_cast<char>((p >> 8) & 0xFF);
      row += static_cast<char>((p >> 16) & 0xFF);
    }
    row.resize(rowBytes, '\0');
    rows += row;
  }
  // Writes the low byte first, as BMP fields need, whatever the byte order of the machine: le(54,
  // 4) gives 54, 0, 0, 0.
  auto le = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  };
  // The pixels follow the 14-byte file header and the 40-byte info header directly. A 3 × 2
  // picture is 54 + 2 * 12 = 78 bytes long.
  const std::uint32_t offset = 14 + 40;
  return "BM" + le(offset + rows.size(), 4) + le(0, 4) + le(offset, 4) + le(40, 4) + le(width, 4) + le(height, 4) +
         le(1, 2) + le(24, 2) + le(0, 4) + le(rows.size(), 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) + rows;
}

const std::vector<std::uint32_t> kBmpPixels = {0x00FF0000, 0x0000FF00, 0x000000FF,  //
                                               0x00123456, 0x00FFFFFF, 0x00000000};

class PictureFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/gfx_picture_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test opens the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A solid picture made by ImageMagick.
  std::string Convert(const std::string& name, const char* colour, int width, int height) {
    const std::string path = folder_ + "/" + name;
    const std::string command =
        "convert -size " + std::to_string(width) + "x" + std::to_string(height) + " xc:'" + colour + "' '" + path + "'";
    // Needs `convert` on the path. A failed command is reported here, but the path is still
    // returned, so the load that follows fails as well.
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    return path;
  }

  std::string folder_;
};

TEST_F(PictureFileTest, ABmpLoadsWithItsPixelsAndSize) {
  const std::string path = Write("three.bmp", Bmp24(3, 2, kBmpPixels));
  const int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);
  CBitmap bitmap;
  SIZE size{};
  LoadPictureFile(path.c_str(), bitmap, size);
  ASSERT_NE(nullptr, bitmap.GetSafeHandle());
  EXPECT_EQ(3, size.cx);
  EXPECT_EQ(2, size.cy);
  EXPECT_EQ(kBmpPixels, ColoursOf(bitmap));
  // Only the bitmap we were given is left: the picture and its own bitmap are gone.
  EXPECT_EQ(bitmapsBefore + 1, platform::LiveGdiObjects(OBJ_BITMAP));
}

TEST_F(PictureFileTest, JpegAndGifLoadToo) {
  struct Case {
    const char* name;
    int width;
    int height;
    // The largest difference accepted per colour byte. JPEG is lossy and may shift a solid colour
    // slightly; a GIF palette holds it exactly.
    int tolerance;
  };
  for (const Case& c : {Case{"solid.jpg", 16, 9, 6}, Case{"solid.gif", 7, 5, 0}}) {
    SCOPED_TRACE(c.name);
    const std::string path = Convert(c.name, "#3366CC", c.width, c.height);
    CBitmap bitmap;
    SIZE size{};
    LoadPictureFile(path.c_str(), bitmap, size);
    ASSERT_NE(nullptr, bitmap.GetSafeHandle());
    EXPECT_EQ(c.width, size.cx);
    EXPECT_EQ(c.height, size.cy);
    const std::vector<std::uint32_t> pixels = ColoursOf(bitmap);
    ASSERT_EQ(static_cast<std::size_t>(c.width * c.height), pixels.size());
    const std::uint32_t middle = pixels[pixels.size() / 2];
    EXPECT_NEAR(0x33, static_cast<int>((middle >> 16) & 0xFF), c.tolerance);
    EXPECT_NEAR(0x66, static_cast<int>((middle >> 8) & 0xFF), c.tolerance);
    EXPECT_NEAR(0xCC, static_cast<int>(middle & 0xFF), c.tolerance);
  }
}

TEST_F(PictureFileTest, ALoadReplacesAnEarlierImageAndDeletesIt) {
  CBitmap bitmap;
  SIZE size{};
  LoadPictureFile(Write("first.bmp", Bmp24(3, 2, kBmpPixels)).c_str(), bitmap, size);
  HGDIOBJ first = bitmap.GetSafeHandle();
  ASSERT_NE(nullptr, first);
  // Counted while the first image is alive, so an unchanged count after the second load means one
  // bitmap came and one went.
  const int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);

  LoadPictureFile(Convert("second.gif", "#FF0000", 4, 6).c_str(), bitmap, size);
  ASSERT_NE(nullptr, bitmap.GetSafeHandle());
  EXPECT_NE(first, bitmap.GetSafeHandle());
  // GetObjectType returns zero for a handle that no longer names an object.
  EXPECT_EQ(0u, GetObjectType(first));
  EXPECT_EQ(bitmapsBefore, platform::LiveGdiObjects(OBJ_BITMAP));
  EXPECT_EQ(4, size.cx);
  EXPECT_EQ(6, size.cy);
  EXPECT_EQ(std::vector<std::uint32_t>(24, 0x00FF0000), ColoursOf(bitmap));
}

// A new value needs its text in ReasonFor, its setup in the test's switch and an entry in the
// instantiation below, without which it does not run.
enum class Damage { Missing, Locked, Truncated, RandomBytes, Empty, Folder, Oversized, Bomb };

// What a failure log hears for each damage.
std::string ReasonFor(Damage damage) {
  switch (damage) {
    case Damage::Missing:
      return "file not found";
    case Damage::Locked:
      return "in use elsewhere";
    case Damage::Truncated:
      return "claims 3 x 2 pixels but holds 17 bytes";
    case Damage::RandomBytes:
      return "not a BMP, JPEG or GIF picture";
    case Damage::Empty:
      return "empty file";
    case Damage::Folder:
      return "not a readable file";
    case Damage::Oversized:
      return "larger than the " + std::to_string(kMaxPictureFileBytes) + " bytes a picture file may have";
    case Damage::Bomb:
      return "claims 8192 x 8192 pixels but holds 35 bytes";
  }
  return {};
}

// Joins the temporary folder and its helpers to a Damage parameter, so every kind of damage gets a
// folder of its own.
class BadFileTest : public PictureFileTest, public testing::WithParamInterface<Damage> {};

TEST_P(BadFileTest, LeavesTheBitmapAndTheSizeAsTheyWereAndReleasesTheFile) {
  const std::string bmp = Bmp24(3, 2, kBmpPixels);
  std::string path = folder_ + "/bad.bmp";
  HANDLE locker = INVALID_HANDLE_VALUE;
  switch (GetParam()) {
    case Damage::Missing:
      break;
    case Damage::Locked:
      Write("bad.bmp", bmp);
      // Share mode 0 refuses any other open of the file for as long as this handle exists.
      locker = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, locker);
      break;
    case Damage::Truncated:
      // The headers still promise two rows of 12 bytes, but only 24 - 7 = 17 bytes of pixels
      // remain. That is the number in the expected message.
      Write("bad.bmp", bmp.substr(0, bmp.size() - 7));
      break;
    case Damage::RandomBytes: {
      // The fixed seed gives the same noise on every run, so the outcome cannot vary.
      std::mt19937 random(5);
      std::string noise;
      for (int i = 0; i < 4096; ++i) noise += static_cast<char>(random() & 0xFF);
      Write("bad.bmp", noise);
      break;
    }
    case Damage::Empty:
      Write("bad.bmp", "");
      break;
    case Damage::Folder:
      path = folder_;
      break;
    case Damage::Oversized:
      // A good picture with a long tail: the file is refused before it is read.
      Write("bad.bmp", bmp);
      // One byte past the limit is the smallest size that must be refused.
      std::filesystem::resize_file(path, kMaxPictureFileBytes + 1u);
      break;
    case Damage::Bomb:
      std::filesystem::copy_file(QUASEL_BOMBS_DIR "/screen_8192.gif", path);
      break;
  }

  std::vector<std::string> heard;
  // Must exist before the load and outlive it, since it hears only what fails during its lifetime.
  const PictureFailureLog log(
      [&heard](LPCSTR failed, LPCSTR reason) { heard.push_back(std::string(failed) + ": " + reason); });
  CBitmap bitmap;
  // A recognisable bitmap and size are in place beforehand, so that clearing or overwriting either
  // one shows.
  HBITMAP earlier = test_support::MakeBitmap(1, 1, {0x00ABCDEF});
  bitmap.Attach(earlier);
  SIZE size{77, 88};
  const int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);
  LoadPictureFile(path.c_str(), bitmap, size);
  EXPECT_EQ(earlier, bitmap.GetSafeHandle());
  EXPECT_EQ((std::vector<std::uint32_t>{0x00ABCDEF}), ColoursOf(bitmap));
  EXPECT_EQ(77, size.cx);
  EXPECT_EQ(88, size.cy);
  EXPECT_EQ(bitmapsBefore, platform::LiveGdiObjects(OBJ_BITMAP));
  // Exactly one message is expected, naming the path as it was passed in.
  EXPECT_EQ(heard, std::vector<std::string>{path + ": " + ReasonFor(GetParam())});

  // Released first, or the test's own lock would make the exclusive open below fail.
  if (locker != INVALID_HANDLE_VALUE) CloseHandle(locker);
  // Our own file handle was closed: the file opens exclusively again.
  if (std::filesystem::is_regular_file(path)) {
    // Asking for no sharing makes this open fail if a handle from the load is still around. The
    // missing file and the folder have nothing to reopen.
    HANDLE again = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, again);
    if (again != INVALID_HANDLE_VALUE) CloseHandle(again);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         testing::Values(Damage::Missing, Damage::Locked, Damage::Truncated, Damage::RandomBytes,
                                         Damage::Empty, Damage::Folder, Damage::Oversized, Damage::Bomb));

TEST_F(PictureFileTest, OnlyTheInnermostLogHearsAndOnlyOfFailures) {
  std::vector<std::string> outer;
  std::vector<std::string> inner;
  const std::string good = Write("good.bmp", Bmp24(3, 2, kBmpPixels));
  const std::string missing = folder_ + "/missing.gif";
  CBitmap bitmap;
  SIZE size{};
  const PictureFailureLog outerLog([&outer](LPCSTR path, LPCSTR) { outer.push_back(path); });
  {
    const PictureFailureLog innerLog([&inner](LPCSTR path, LPCSTR) { inner.push_back(path); });
    LoadPictureFile(good.c_str(), bitmap, size);
    LoadPictureFile(missing.c_str(), bitmap, size);
  }
  // The inner log ended with its block, so the outer one hears again.
  LoadPictureFile(missing.c_str(), bitmap, size);
  // One entry in each list shows three things: the good load reported nothing, the nested failure
  // did not reach the outer log, and the later one did not reach the inner.
  EXPECT_EQ(inner, std::vector<std::string>{missing});
  EXPECT_EQ(outer, std::vector<std::string>{missing});
}

}  // namespace
