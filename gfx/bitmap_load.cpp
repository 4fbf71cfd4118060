#include "gfx/bitmaps.h"
#include "platform/picture/picture.h"

namespace {

// Releases whatever the picture load acquired, on every path out of it.
struct FileHandle {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~FileHandle() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

struct MemoryBlock {
  HGLOBAL handle = nullptr;
  ~MemoryBlock() {
    if (handle) ::GlobalFree(handle);
  }
};

template <typename Interface>
struct Reference {
  Interface* object = nullptr;
  ~Reference() {
    if (object) object->Release();
  }
};

// The whole file in one movable block; null when it cannot be opened or read in full.
HGLOBAL ReadWholeFile(LPCSTR path, DWORD& length) {
  FileHandle file;
  file.handle = ::CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file.handle == INVALID_HANDLE_VALUE) return nullptr;
  DWORD lengthHigh = 0;
  length = ::GetFileSize(file.handle, &lengthHigh);
  if (length == INVALID_FILE_SIZE || length == 0 || lengthHigh != 0) return nullptr;

  MemoryBlock block;
  block.handle = ::GlobalAlloc(GMEM_MOVEABLE, length);
  if (!block.handle) return nullptr;
  void* bytes = ::GlobalLock(block.handle);
  if (!bytes) return nullptr;
  DWORD read = 0;
  const BOOL ok = ::ReadFile(file.handle, bytes, length, &read, nullptr);
  ::GlobalUnlock(block.handle);
  if (!ok || read != length) return nullptr;
  HGLOBAL whole = block.handle;
  block.handle = nullptr;
  return whole;
}

// A copy that outlives the picture: releasing the picture deletes the bitmap it decoded.
HBITMAP CopyOfPictureBitmap(HBITMAP decoded) {
  BITMAP description{};
  if (!::GetObject(decoded, sizeof(description), &description)) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = description.bmWidth;
  info.bmiHeader.biHeight = -description.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  void* bits = nullptr;
  HBITMAP copy = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (copy && ::GetDIBits(dc, decoded, 0, static_cast<UINT>(description.bmHeight), bits, &info, DIB_RGB_COLORS) !=
                  description.bmHeight) {
    ::DeleteObject(copy);
    copy = nullptr;
  }
  ::DeleteDC(dc);
  return copy;
}

}  // namespace

void LoadResourceBitmap(WORD id, CBitmap& bitmap, SIZE& size) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP);
  if (!bitmap.Attach(::LoadBitmap(module, MAKEINTRESOURCE(id)))) return;
  BITMAP description{};
  bitmap.GetObject(sizeof(description), &description);
  size.cx = description.bmWidth;
  size.cy = description.bmHeight;
}

void LoadPictureFile(LPCSTR path, CBitmap& bitmap, SIZE& size) {
  DWORD length = 0;
  MemoryBlock block;
  block.handle = ReadWholeFile(path, length);
  if (!block.handle) return;

  Reference<IStream> stream;
  if (FAILED(::CreateStreamOnHGlobal(block.handle, TRUE, &stream.object)) || !stream.object) return;
  block.handle = nullptr;  // the stream frees it now

  Reference<IPicture> picture;
  void* loaded = nullptr;
  const HRESULT decoded = ::OleLoadPicture(stream.object, static_cast<LONG>(length), FALSE, IID_IPicture, &loaded);
  picture.object = static_cast<IPicture*>(loaded);
  if (FAILED(decoded) || !picture.object) return;

  OLE_HANDLE handle = 0;
  if (FAILED(picture.object->get_Handle(&handle)) || !handle) return;
  HBITMAP copy = CopyOfPictureBitmap(reinterpret_cast<HBITMAP>(handle));
  if (!copy) return;

  bitmap.DeleteObject();
  bitmap.Attach(copy);
  BITMAP description{};
  bitmap.GetObject(sizeof(description), &description);
  size.cx = description.bmWidth;
  size.cy = description.bmHeight;
}
