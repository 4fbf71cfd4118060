// Picture objects: a stream's bytes decoded into a DIB section that the picture owns.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/decoders/picture.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_allowance.h"
#include "platform/win/gdi.h"

namespace {

constexpr LONG kHimetricPerInch = 2540;
constexpr LONG kPixelsPerInch = 96;
constexpr ULONG kReadChunk = 64 * 1024;

// One per thread, so loads running on different threads do not overwrite each other's reason.
thread_local std::string lastFailure;

// Stores the reason and passes the code through, so an error exit is a single return statement.
HRESULT Failed(HRESULT result, std::string why) {
  lastFailure = std::move(why);
  return result;
}

// Takes over the bitmap and deletes it on the final Release. Width and height are kept in pixels
// and converted only when asked for.
class BitmapPicture final : public IPicture {
 public:
  BitmapPicture(HBITMAP bitmap, int width, int height) : bitmap_(bitmap), width_(width), height_(height) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPicture) {
      *object = static_cast<IPicture*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  ULONG AddRef() override { return ++references_; }

  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      DeleteObject(bitmap_);
      delete this;
    }
    return left;
  }

  HRESULT get_Handle(OLE_HANDLE* handle) override {
    if (handle == nullptr) return E_POINTER;
    *handle = reinterpret_cast<OLE_HANDLE>(bitmap_);
    return S_OK;
  }

  HRESULT get_Type(SHORT* type) override {
    if (type == nullptr) return E_POINTER;
    *type = PICTYPE_BITMAP;
    return S_OK;
  }

  HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override {
    if (width == nullptr) return E_POINTER;
    *width = ToHimetric(width_);
    return S_OK;
  }

  HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override {
    if (height == nullptr) return E_POINTER;
    *height = ToHimetric(height_);
    return S_OK;
  }

 private:
  // Adding half the divisor rounds to the nearest unit: 96 pixels give 2540, and 100 give 254048 /
  // 96 = 2646. The 64-bit product keeps large widths from overflowing.
  static LONG ToHimetric(int pixels) {
    return static_cast<LONG>((static_cast<std::int64_t>(pixels) * kHimetricPerInch + kPixelsPerInch / 2) /
                             kPixelsPerInch);
  }

  HBITMAP bitmap_;
  int width_;
  int height_;
  ULONG references_ = 1;
};

// Reads `size` bytes (0: up to the end) from the stream's position; fewer when the stream ends.
HRESULT ReadStream(IStream* stream, LONG size, std::vector<std::uint8_t>& bytes) {
  try {
    for (;;) {
      // Bytes already in the vector count towards `size`, so the caller passes it in empty. A size
      // of 100000 is read as 65536 and then 34464 bytes.
      const std::size_t have = bytes.size();
      ULONG want = kReadChunk;
      if (size > 0) {
        const std::size_t left = static_cast<std::size_t>(size) - have;
        if (left == 0) return S_OK;
        if (left < want) want = static_cast<ULONG>(left);
      }
      bytes.resize(have + want);
      ULONG got = 0;
      const HRESULT result = stream->Read(bytes.data() + have, want, &got);
      if (FAILED(result)) return result;
      // Trims the unfilled tail after a short read. Capping at `want` keeps the length within
      // `size`, so the subtraction above cannot wrap.
      bytes.resize(have + (got < want ? got : want));
      // Only a read of 0 bytes means the end; a short read just leads to another round.
      if (got == 0) return S_OK;
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HBITMAP CreateBitmapFrom(const platform::DecodedImage& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  // A negative height makes the DIB top-down, so its first row in memory is the image's top row.
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  // Rows of 32-bit pixels need no padding to reach DWORD alignment, so the whole image goes over
  // in one copy.
  std::copy(image.pixels.begin(), image.pixels.end(), static_cast<std::uint32_t*>(bits));
  return bitmap;
}

}  // namespace

HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, REFIID iid, void** object) {
  static_cast<void>(runMode);  // only bitmaps are made, and they need no running state
  if (object == nullptr) return Failed(E_POINTER, "no place for the picture");
  *object = nullptr;
  if (stream == nullptr) return Failed(E_POINTER, "no stream");
  if (size < 0) return Failed(E_INVALIDARG, "a negative size");
  // Arguments are checked before the first read, so a call refused here leaves the stream's
  // position unmoved.
  if (!(iid == IID_IPicture || iid == IID_IUnknown)) return Failed(E_NOINTERFACE, "an interface pictures lack");

  std::vector<std::uint8_t> bytes;
  const HRESULT read = ReadStream(stream, size, bytes);
  if (FAILED(read)) return Failed(read, "the stream could not be read");
  platform::DecodedImage image;
  platform::Decoding decoding;
  platform::PictureAllowance* allowance = platform::PictureAllowance::Current();
  // An allowance can only tighten the decoder's own limit, never raise it; one that is overdrawn
  // counts as 0.
  if (allowance != nullptr)
    decoding.allowance = std::min(decoding.allowance, std::max<std::int64_t>(allowance->Left(), 0));
  if (!platform::DecodeAnyPicture(bytes.data(), bytes.size(), image, decoding)) {
    return Failed(CTL_E_INVALIDPICTURE, decoding.failure);
  }
  // Frees the encoded bytes before the bitmap is allocated, to lower the peak memory; clear()
  // would keep the capacity.
  std::vector<std::uint8_t>().swap(bytes);

  HBITMAP bitmap = CreateBitmapFrom(image);
  if (bitmap == nullptr) return Failed(E_OUTOFMEMORY, "no memory for its bitmap");
  auto* picture = new (std::nothrow) BitmapPicture(bitmap, image.width, image.height);
  if (picture == nullptr) {
    // No picture took ownership, so the bitmap has to be deleted here.
    DeleteObject(bitmap);
    return Failed(E_OUTOFMEMORY, "no memory for the picture");
  }
  // Charged only once the picture exists, so failed loads cost nothing. The cast makes the
  // multiplication 64-bit.
  if (allowance != nullptr) allowance->Charge(static_cast<std::int64_t>(image.width) * image.height);
  lastFailure.clear();
  *object = static_cast<IPicture*>(picture);
  return S_OK;
}

// The reference is to the thread's live string, so a later load on that thread changes it; copy it
// to keep it.
const std::string& platform::LastPictureFailure() { return lastFailure; }
