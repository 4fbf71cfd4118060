// A read-only stream over a movable memory block. The block is locked only while bytes are copied
// out of it, so its owner may still move or grow it between reads.
#include <cstring>
#include <new>

#include "platform/picture/picture.h"
#include "platform/win/kernel.h"

namespace {

class HGlobalStream final : public IStream {
 public:
  HGlobalStream(HGLOBAL memory, bool deleteOnRelease) : memory_(memory), deleteOnRelease_(deleteOnRelease) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IStream derives singly from IUnknown, so one pointer serves both identifiers.
    if (iid == IID_IUnknown || iid == IID_IStream) {
      *object = static_cast<IStream*>(this);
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
      // Without this flag the block outlives the stream and stays the caller's to free.
      if (deleteOnRelease_) GlobalFree(memory_);
      delete this;
    }
    return left;
  }

  HRESULT Read(void* buffer, ULONG count, ULONG* bytesRead) override {
    if (bytesRead != nullptr) *bytesRead = 0;
    if (buffer == nullptr && count > 0) return E_POINTER;
    // The size is asked for on each call, because the owner may have resized the block since the
    // last read.
    const std::size_t size = GlobalSize(memory_);
    // Seek may leave the position past the end, where a plain subtraction would wrap. At position
    // 12 of a 10-byte block nothing is available, and the read succeeds with 0 bytes.
    const std::size_t available = position_ < size ? size - position_ : 0;
    const std::size_t copied = count < available ? count : available;
    if (copied > 0) {
      const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(memory_));
      if (bytes == nullptr) return E_FAIL;
      std::memcpy(buffer, bytes + position_, copied);
      GlobalUnlock(memory_);
      position_ += copied;
    }
    if (bytesRead != nullptr) *bytesRead = static_cast<ULONG>(copied);
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    std::int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET:
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<std::int64_t>(position_);
        break;
      case STREAM_SEEK_END:
        base = static_cast<std::int64_t>(GlobalSize(memory_));
        break;
      default:
        return E_INVALIDARG;
    }
    // Checked before adding, since signed overflow is undefined; base is never negative, so only a
    // positive move can overflow. From the end of 10 bytes a move of -10 gives position 0, while
    // -11 is refused and leaves the position alone.
    if ((move.QuadPart > 0 && base > INT64_MAX - move.QuadPart) || base + move.QuadPart < 0) return E_INVALIDARG;
    position_ = static_cast<std::uint64_t>(base + move.QuadPart);
    if (newPosition != nullptr) newPosition->QuadPart = position_;
    return S_OK;
  }

 private:
  HGLOBAL memory_;
  bool deleteOnRelease_;
  // Starts at 1: the creator's pointer is already a counted reference.
  ULONG references_ = 1;
  std::uint64_t position_ = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = nullptr;
  if (memory == nullptr) return E_INVALIDARG;
  auto* created = new (std::nothrow) HGlobalStream(memory, deleteOnRelease != FALSE);
  // On this failure the block is not freed, even with deleteOnRelease, so it still belongs to the
  // caller.
  if (created == nullptr) return E_OUTOFMEMORY;
  *stream = created;
  return S_OK;
}
