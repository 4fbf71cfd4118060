// Streams over movable memory and the picture objects decoded from them.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/picture/picture.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/testing.h"
#include "tests/support/dib.h"
#include "tests/unit/picture/bmp_builder.h"
#include "tests/unit/picture/encoders.h"

namespace picture_test {
namespace {

// Returns an unlocked block that the caller owns, until a stream created with TRUE takes it over.
HGLOBAL MakeBlock(const std::vector<std::uint8_t>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  void* memory = GlobalLock(block);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!bytes.empty()) std::memcpy(memory, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// TRUE hands the block to the stream, so the caller has just the stream to release. A failure is
// recorded but doesn't stop the test, as the function has to return a value.
IStream* StreamOver(const std::vector<std::uint8_t>& bytes) {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(MakeBlock(bytes), TRUE, &stream), S_OK);
  return stream;
}

// 3 x 2, bottom-up 24 bits: top row red green blue, bottom row white black grey.
std::vector<std::uint8_t> SmallBmp() {
  // Three pixels of three bytes make 9, padded to 12 for each row, so the 24 bytes hold two rows
  // with the bottom one first. Colours are stored blue first: 0, 0, 0xFF is red.
  return MakeBmpFile(
      {.width = 3, .height = 2, .bitCount = 24, .bits = {0xFF, 0xFF, 0xFF, 0, 0,    0, 0x80, 0x80, 0x80, 0, 0, 0,
                                                         0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0,    0,    0, 0, 0}});
}
// The same pixels from the top row down, the order in which PixelsOf returns them.
const std::vector<std::uint32_t> kSmallBmpPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};

// The handle is borrowed: the picture deletes its bitmap on the final Release, so don't delete it,
// and read from it while the picture is alive.
HBITMAP HandleOf(IPicture* picture) {
  OLE_HANDLE handle = 0;
  EXPECT_EQ(picture->get_Handle(&handle), S_OK);
  return reinterpret_cast<HBITMAP>(handle);
}

std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, int width, int height) {
  // A negative height asks GetDIBits for rows from the top down. With a positive one the rows
  // would come bottom first and the comparisons would fail.
  BITMAPINFO info = test_support::Dib32Header(width, -height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS), height);
  return pixels;
}

TEST(HGlobalStream, ReadsSeeksAndFreesItsBlockOnRelease) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7};
  HGLOBAL block = MakeBlock(bytes);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  std::uint8_t buffer[16] = {};
  ULONG got = 0;
  ASSERT_EQ(stream->Read(buffer, 3, &got), S_OK);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(buffer[2], 3);
  ULARGE_INTEGER position{};
  // One before the end of seven bytes is position 6, so the next read finds a single byte, the 7.
  ASSERT_EQ(stream->Seek(LARGE_INTEGER{-1}, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 6u);
  ASSERT_EQ(stream->Read(buffer, 16, &got), S_OK);
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(buffer[0], 7);
  // Reading at the end still succeeds. The count of 0, not the result code, tells the caller that
  // nothing is left.
  ASSERT_EQ(stream->Read(buffer, 16, &got), S_OK);
  EXPECT_EQ(got, 0u);
  // The position is 7 here, so moving by -8 would put it before the start of the block.
  EXPECT_EQ(stream->Seek(LARGE_INTEGER{-8}, STREAM_SEEK_CUR, nullptr), E_INVALIDARG);
  // 7 is not one of the three seek origins, which are 0, 1 and 2.
  EXPECT_EQ(stream->Seek(LARGE_INTEGER{0}, 7, nullptr), E_INVALIDARG);
  ASSERT_EQ(stream->Seek(LARGE_INTEGER{4}, STREAM_SEEK_SET, &position), S_OK);
  ASSERT_EQ(stream->Read(buffer, 1, &got), S_OK);
  EXPECT_EQ(buffer[0], 5);
  EXPECT_EQ(GlobalSize(block), bytes.size());
  EXPECT_EQ(stream->Release(), 0u);
  // The handle is only queried now, not locked; a size of 0 is how the freed block shows.
  EXPECT_EQ(GlobalSize(block), 0u) << "the block should be freed with the stream";
}

TEST(HGlobalStream, KeepsTheBlockWithoutDeleteOnRelease) {
  HGLOBAL block = MakeBlock({9, 9});
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  // The extra reference makes two. Release returns the number left, so the first call gives 1 and
  // the second, which destroys the stream, gives 0.
  stream->AddRef();
  EXPECT_EQ(stream->Release(), 1u);
  EXPECT_EQ(stream->Release(), 0u);
  EXPECT_EQ(GlobalSize(block), 2u);
  // With FALSE the block still belongs to the test, which has to free it. GlobalFree returns null
  // on success.
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(HGlobalStream, RefusesMissingArguments) {
  // A pointer that isn't null, and is not dereferenced, so that the check below proves the call
  // cleared it.
  IStream* stream = reinterpret_cast<IStream*>(1);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), E_INVALIDARG);
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
}

TEST(OleLoadPicture, GivesABitmapOfTheRightSizeAndPixels) {
  // Live bitmaps are compared with this starting count rather than with 0, so bitmaps that exist
  // already don't matter.
  const int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);
  const std::vector<std::uint8_t> bmp = SmallBmp();
  IStream* stream = StreamOver(bmp);
  IPicture* picture = nullptr;
  ASSERT_EQ(
      OleLoadPicture(stream, static_cast<LONG>(bmp.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)),
      S_OK);
  // The stream, and with it the block, goes before the picture is used: the picture must not
  // depend on either.
  stream->Release();
  ASSERT_NE(picture, nullptr);
  SHORT type = PICTYPE_NONE;
  EXPECT_EQ(picture->get_Type(&type), S_OK);
  EXPECT_EQ(type, PICTYPE_BITMAP);
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  EXPECT_EQ(picture->get_Width(&width), S_OK);
  EXPECT_EQ(picture->get_Height(&height), S_OK);
  EXPECT_EQ(width, 79);  // 3 px at 96 per inch, in hundredths of a millimetre
  // An inch is 2540 hundredths of a millimetre. 3 * 2540 / 96 = 79.4 gives 79 and 2 * 2540 / 96 =
  // 52.9 gives 53, so the sizes are rounded to the nearest unit, not cut off.
  EXPECT_EQ(height, 53);

  HBITMAP bitmap = HandleOf(picture);
  BITMAP description{};
  ASSERT_NE(GetObject(bitmap, sizeof description, &description), 0);
  EXPECT_EQ(description.bmWidth, 3);
  EXPECT_EQ(description.bmHeight, 2);
  EXPECT_EQ(PixelsOf(bitmap, 3, 2), kSmallBmpPixels);
  EXPECT_EQ(platform::LiveGdiObjects(OBJ_BITMAP), bitmapsBefore + 1);

  EXPECT_EQ(picture->Release(), 0u);
  EXPECT_EQ(GetObjectType(bitmap), 0u) << "the final Release deletes the picture's bitmap";
  EXPECT_EQ(platform::LiveGdiObjects(OBJ_BITMAP), bitmapsBefore);
}

TEST(OleLoadPicture, ReadsAtMostSizeBytesFromTheCurrentPosition) {
  // Three bytes of filler before the picture: a load that went back to the start of the stream
  // would find no BMP signature.
  std::vector<std::uint8_t> bytes = {0xEE, 0xEE, 0xEE};
  const std::vector<std::uint8_t> bmp = SmallBmp();
  bytes.insert(bytes.end(), bmp.begin(), bmp.end());
  IStream* stream = StreamOver(bytes);
  for (LONG size : {static_cast<LONG>(bmp.size()), LONG{0}, static_cast<LONG>(bmp.size() - 1)}) {
    // Each round sets the position again, since the load before has read from the stream.
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{3}, STREAM_SEEK_SET, nullptr), S_OK);
    IPicture* picture = nullptr;
    const HRESULT result = OleLoadPicture(stream, size, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    if (size == static_cast<LONG>(bmp.size() - 1)) {
      EXPECT_EQ(result, CTL_E_INVALIDPICTURE) << "one byte short of the picture";
      EXPECT_EQ(picture, nullptr);
      continue;
    }
    ASSERT_EQ(result, S_OK) << size;
    EXPECT_EQ(PixelsOf(HandleOf(picture), 3, 2), kSmallBmpPixels);
    picture->Release();
  }
  stream->Release();
}

TEST(OleLoadPicture, DecodesJpegAndGifToo) {
  const std::vector<std::uint32_t> grey(16 * 8, 0x808080);
  GifFields gif{.width = 5, .height = 4, .indices = std::vector<std::uint8_t>(20, 1), .globalMap = {0, 0x00FF00}};
  for (const auto& bytes : {EncodeJpeg(16, 8, grey, JpegKind::kBaseline), EncodeGif(gif)}) {
    IStream* stream = StreamOver(bytes);
    IUnknown* object = nullptr;
    ASSERT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
    stream->Release();
    IPicture* picture = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK);
    // Pointing the variable at itself gives it a value other than null, so the null check shows
    // that a failed query clears it.
    void* none = &none;
    EXPECT_EQ(object->QueryInterface(IID_IStream, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // QueryInterface added a reference to the one from OleLoadPicture. Dropping the first leaves
    // 1, and `picture` keeps the object alive.
    EXPECT_EQ(object->Release(), 1u);
    BITMAP description{};
    ASSERT_NE(GetObject(HandleOf(picture), sizeof description, &description), 0);
    // A GIF file begins with the letter G and a JPEG file with 0xFF, so the first byte tells which
    // size to expect.
    EXPECT_EQ(description.bmWidth, bytes[0] == 'G' ? 5 : 16);
    EXPECT_EQ(description.bmHeight, bytes[0] == 'G' ? 4 : 8);
    EXPECT_EQ(picture->Release(), 0u);
  }
}

TEST(OleLoadPicture, FailuresGiveTheirResultAndNoObject) {
  const int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);
  const std::vector<std::uint8_t> bmp = SmallBmp();
  // It opens with the BMP signature, so the first two bytes alone don't give it away; the header
  // after them is nonsense.
  const std::vector<std::uint8_t> junk = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* bytes;
    LONG size;
    const IID* iid;
    HRESULT expected;
  };
  const Case cases[] = {
      {"junk", &junk, 0, &IID_IPicture, CTL_E_INVALIDPICTURE},
      {"size 0 reads to the end", &bmp, 0, &IID_IPicture, S_OK},
      {"negative size", &bmp, -1, &IID_IPicture, E_INVALIDARG},
      {"not a picture interface", &bmp, 0, &IID_IStream, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    IStream* stream = StreamOver(*c.bytes);
    // Starts as something other than null, so that the failing cases can show the output was
    // cleared.
    void* object = &object;
    EXPECT_EQ(OleLoadPicture(stream, c.size, FALSE, *c.iid, &object), c.expected) << c.name;
    if (c.expected == S_OK) {
      static_cast<IPicture*>(object)->Release();
    } else {
      EXPECT_EQ(object, nullptr) << c.name;
    }
    stream->Release();
  }
  void* object = &object;
  EXPECT_EQ(OleLoadPicture(nullptr, 0, FALSE, IID_IPicture, &object), E_POINTER);
  EXPECT_EQ(object, nullptr);
  IStream* stream = StreamOver(bmp);
  EXPECT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPicture, nullptr), E_POINTER);
  stream->Release();
  // Covers all the calls above: the failures leave no bitmap behind, and the one success gave its
  // bitmap up on Release.
  EXPECT_EQ(platform::LiveGdiObjects(OBJ_BITMAP), bitmapsBefore);
}

// A caller that keeps the picture's bitmap copies it into a DIB section of its own (GetObject for the
// size, GetDIBits for the pixels) and then releases the picture.
TEST(OleLoadPicture, ACopyOfTheBitmapOutlivesThePicture) {
  const int bitmapsBefore = platform::LiveGdiObjects(OBJ_BITMAP);
  IStream* stream = StreamOver(SmallBmp());
  IPicture* picture = nullptr;
  ASSERT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK);
  stream->Release();
  BITMAP description{};
  ASSERT_NE(GetObject(HandleOf(picture), sizeof description, &description), 0);
  const test_support::Dib copy = test_support::MakeDib(description.bmWidth, description.bmHeight);
  ASSERT_NE(copy.bitmap, nullptr);
  // The negative height has the rows written into the copy from the top down.
  BITMAPINFO info = test_support::Dib32Header(description.bmWidth, -description.bmHeight);
  ASSERT_EQ(GetDIBits(nullptr, HandleOf(picture), 0, description.bmHeight, copy.pixels, &info, DIB_RGB_COLORS), 2);
  // The picture and its bitmap go first, so the pixels read next can come only from the copy.
  EXPECT_EQ(picture->Release(), 0u);
  EXPECT_EQ(PixelsOf(copy.bitmap, 3, 2), kSmallBmpPixels);
  // No picture owns this bitmap, so the test deletes it; the live count would otherwise stay one
  // too high.
  EXPECT_TRUE(DeleteObject(copy.bitmap));
  EXPECT_EQ(platform::LiveGdiObjects(OBJ_BITMAP), bitmapsBefore);
}

}  // namespace
}  // namespace picture_test
