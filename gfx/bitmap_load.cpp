/*
 * Loads bitmaps from picture files and module resources and reports why a file failed. A file is
 * read into a memory block, wrapped in a stream and decoded by OleLoadPicture; its bitmap is then
 * copied, because the picture owns the decoded one. Each stage passes its failure up as text, with
 * an empty string for success, and LoadPictureFile hands that text to the innermost
 * PictureFailureLog of the current thread. Small guard structs release handles, memory and
 * interfaces on early returns.
 */
#include <string>

#include "gfx/bitmaps.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_allowance.h"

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

// Why a file could not be opened, in a skin author's words.
std::string OpenFailure(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return "file not found";
    case ERROR_PATH_NOT_FOUND:
      return "folder not found";
    case ERROR_SHARING_VIOLATION:
      return "in use elsewhere";
    case ERROR_ACCESS_DENIED:
      return "not a readable file";
    default:
      return "cannot be opened (error " + std::to_string(error) + ")";
  }
}

// The whole file in one movable block, or why it cannot be had.
std::string ReadWholeFile(LPCSTR path, MemoryBlock& block, DWORD& length) {
  FileHandle file;
  // Share mode 0 makes the open fail while another handle to the file is open, and keeps others
  // from changing the file between the size query and the read.
  file.handle = ::CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file.handle == INVALID_HANDLE_VALUE) return OpenFailure(::GetLastError());
  DWORD lengthHigh = 0;
  length = ::GetFileSize(file.handle, &lengthHigh);
  if (length == INVALID_FILE_SIZE) return "its size cannot be read";
  // A file of exactly 4 GiB also has a low part of 0, so the high part tells an empty file from
  // one that is too large.
  if (length == 0 && lengthHigh == 0) return "empty file";
  if (length > kMaxPictureFileBytes || lengthHigh != 0) {
    return "larger than the " + std::to_string(kMaxPictureFileBytes) + " bytes a picture file may have";
  }

  block.handle = ::GlobalAlloc(GMEM_MOVEABLE, length);
  if (!block.handle) return "no memory for its " + std::to_string(length) + " bytes";
  void* bytes = ::GlobalLock(block.handle);
  if (!bytes) return "no memory for its " + std::to_string(length) + " bytes";
  DWORD read = 0;
  const BOOL ok = ::ReadFile(file.handle, bytes, length, &read, nullptr);
  ::GlobalUnlock(block.handle);
  if (!ok || read != length) return "cannot be read in full";
  return {};
}

// A copy that outlives the picture: releasing the picture deletes the bitmap it decoded.
HBITMAP CopyOfPictureBitmap(HBITMAP decoded) {
  BITMAP description{};
  if (!::GetObject(decoded, sizeof(description), &description)) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = description.bmWidth;
  // A negative height asks for rows from the top down. The same header describes the new bitmap
  // and the GetDIBits output, so the rows land where the copy expects them.
  info.bmiHeader.biHeight = -description.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  void* bits = nullptr;
  HBITMAP copy = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // GetDIBits returns the number of rows it copied; with fewer than the full height the copy is
  // discarded rather than returned partly filled.
  if (copy && ::GetDIBits(dc, decoded, 0, static_cast<UINT>(description.bmHeight), bits, &info, DIB_RGB_COLORS) !=
                  description.bmHeight) {
    ::DeleteObject(copy);
    copy = nullptr;
  }
  ::DeleteDC(dc);
  return copy;
}

// Loads as LoadPictureFile does; the result is why it failed, empty when it did not.
std::string TryLoadPictureFile(LPCSTR path, CBitmap& bitmap, SIZE& size) {
  DWORD length = 0;
  MemoryBlock block;
  const std::string unread = ReadWholeFile(path, block, length);
  if (!unread.empty()) return unread;

  Reference<IStream> stream;
  // TRUE hands the block to the stream, but not if creating the stream fails; the guard therefore
  // keeps the handle until this check has passed.
  if (FAILED(::CreateStreamOnHGlobal(block.handle, TRUE, &stream.object)) || !stream.object) {
    return "no memory for a stream";
  }
  block.handle = nullptr;  // the stream frees it now

  Reference<IPicture> picture;
  void* loaded = nullptr;
  const HRESULT decoded = ::OleLoadPicture(stream.object, static_cast<LONG>(length), FALSE, IID_IPicture, &loaded);
  picture.object = static_cast<IPicture*>(loaded);
  // The file's bytes go now, before the copy below needs memory of its own.
  stream.object->Release();
  // Cleared so that the guard does not release the stream a second time.
  stream.object = nullptr;
  if (FAILED(decoded) || !picture.object) return platform::LastPictureFailure();

  OLE_HANDLE handle = 0;
  if (FAILED(picture.object->get_Handle(&handle)) || !handle) return "the picture has no bitmap";
  HBITMAP copy = CopyOfPictureBitmap(reinterpret_cast<HBITMAP>(handle));
  if (!copy) return "no memory for a copy of its bitmap";

  // The old bitmap goes once its replacement is ready, so a failed load leaves both the bitmap and
  // the size unchanged.
  bitmap.DeleteObject();
  bitmap.Attach(copy);
  BITMAP description{};
  bitmap.GetObject(sizeof(description), &description);
  size.cx = description.bmWidth;
  size.cy = description.bmHeight;
  return {};
}

thread_local PictureFailureLog* innermostLog = nullptr;

}  // namespace

// Logs on a thread form a chain through outer_, so they must be destroyed there in reverse order
// of creation. With log B made inside the scope of log A, reports reach B until it ends, then A
// again.
PictureFailureLog::PictureFailureLog(Report report) : report_(std::move(report)), outer_(innermostLog) {
  innermostLog = this;
}

PictureFailureLog::~PictureFailureLog() { innermostLog = outer_; }

void LoadResourceBitmap(WORD id, CBitmap& bitmap, SIZE& size) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP);
  if (!bitmap.Attach(::LoadBitmap(module, MAKEINTRESOURCE(id)))) return;
  BITMAP description{};
  bitmap.GetObject(sizeof(description), &description);
  size.cx = description.bmWidth;
  size.cy = description.bmHeight;
}

// Just the innermost log hears the report, not the outer ones; with no log on this thread the
// reason is dropped.
void PictureFailureLog::Tell(LPCSTR what, LPCSTR reason) {
  if (innermostLog != nullptr) innermostLog->report_(what, reason);
}

void LoadPictureFile(LPCSTR path, CBitmap& bitmap, SIZE& size) {
  const std::string failure = TryLoadPictureFile(path, bitmap, size);
  if (!failure.empty()) PictureFailureLog::Tell(path, failure.c_str());
}
