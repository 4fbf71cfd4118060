// Picture loading from a memory stream: streams over movable memory blocks, and picture objects
// that own the bitmap decoded from a stream (BMP, JPEG or GIF).
#pragma once

#include "platform/win/types.h"

// ---- Results ----
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// The stream's bytes are no picture we can decode.
constexpr HRESULT CTL_E_INVALIDPICTURE = static_cast<HRESULT>(0x800A01E1u);

constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

// ---- Interface identifiers ----
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
using IID = GUID;
using REFIID = const IID&;

constexpr bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return true;
}

inline constexpr IID IID_IUnknown = {0x5a1b0001, 0x7c3e, 0x4f21, {0x9d, 0x40, 0x51, 0x75, 0x61, 0x73, 0x65, 0x6c}};
inline constexpr IID IID_IStream = {0x5a1b0002, 0x7c3e, 0x4f21, {0x9d, 0x40, 0x51, 0x75, 0x61, 0x73, 0x65, 0x6c}};
inline constexpr IID IID_IPicture = {0x5a1b0003, 0x7c3e, 0x4f21, {0x9d, 0x40, 0x51, 0x75, 0x61, 0x73, 0x65, 0x6c}};

// ---- Interfaces ----
// Objects count their references and delete themselves on the final Release.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

struct IStream : IUnknown {
  // Reads up to `count` bytes from the current position; S_OK with fewer bytes at the end.
  virtual HRESULT Read(void* buffer, ULONG count, ULONG* bytesRead) = 0;
  // A position before the start fails with E_INVALIDARG; one past the end is allowed.
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;

 protected:
  ~IStream() = default;
};

// Wide enough for our handles, which are pointers.
using OLE_HANDLE = UINT_PTR;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;

constexpr SHORT PICTYPE_UNINITIALIZED = -1;
constexpr SHORT PICTYPE_NONE = 0;
constexpr SHORT PICTYPE_BITMAP = 1;

struct IPicture : IUnknown {
  // The picture's bitmap (an HBITMAP): it belongs to the picture and is deleted with it.
  virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
  virtual HRESULT get_Type(SHORT* type) = 0;
  // The size in hundredths of a millimetre, at 96 pixels per inch.
  virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
  virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;

 protected:
  ~IPicture() = default;
};

// ---- Functions ----
// A read-only stream over the bytes of a movable memory block (required), read through GlobalLock.
// With `deleteOnRelease` the stream frees the block on its final Release.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream);

// Decodes `size` bytes (0: all that is left) from the stream's current position into a picture
// holding a 32-bit top-down DIB section. `iid` is IID_IPicture or IID_IUnknown. A picture that
// cannot be decoded gives CTL_E_INVALIDPICTURE and *object null; picture_allowance.h says why, and
// bounds what the pictures of a thread may hold.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, REFIID iid, void** object);
