// Bitmap sources, slicing and drawing: stateless helpers every skinned window is built with.
#pragma once

#include <functional>

#include "platform/mfc/mfc.h"

// Loads bitmap resource `id` into the empty `bitmap` and reports its size. A missing resource
// leaves the bitmap empty and the size unwritten.
void LoadResourceBitmap(WORD id, CBitmap& bitmap, SIZE& size);

// Loads a BMP, JPEG or GIF file into `bitmap`, replacing what it held, and reports its size. A file
// that cannot be opened, read or decoded, or is larger than kMaxPictureFileBytes, leaves the bitmap
// and the size as they were.
void LoadPictureFile(LPCSTR path, CBitmap& bitmap, SIZE& size);

// Twice what an uncompressed 32-bit picture of 4096 x 4096 takes, and bounded so that reading a
// file (which is held twice while it is decoded) cannot cost much.
inline constexpr DWORD kMaxPictureFileBytes = 128 * 1024 * 1024;

// While one lives, every picture file that LoadPictureFile fails to load on this thread is reported
// to it with the reason ("file not found", "claims 8192 x 8192 pixels but holds 35 bytes"), and so is
// every slice that CopyBitmapRect does not cut for the thread's PictureAllowance. Logs nest: the
// innermost one hears.
class PictureFailureLog {
 public:
  using Report = std::function<void(LPCSTR what, LPCSTR reason)>;
  explicit PictureFailureLog(Report report);
  ~PictureFailureLog();
  PictureFailureLog(const PictureFailureLog&) = delete;
  PictureFailureLog& operator=(const PictureFailureLog&) = delete;

  // Tells the innermost log of this thread, if there is one.
  static void Tell(LPCSTR what, LPCSTR reason);

 private:
  Report report_;
  PictureFailureLog* outer_;
};

// Cuts `rect` (source pixel coordinates) out of `source` into the empty `destination`, in the
// format of `dc`. The slice starts at the rectangle's top-left corner and ends at the source's right
// and bottom edges if the rectangle reaches past them; a rectangle holding no source pixel that way
// cuts nothing. While the thread has a platform::PictureAllowance, each slice is charged to it, and
// one larger than what is left is not cut. An empty source leaves the destination as it was.
void CopyBitmapRect(CDC& dc, CBitmap& destination, CBitmap& source, const RECT& rect);

// Draws `bitmap` into `rect` of `dc`: 1:1 from its top-left corner, black where the rectangle reaches
// past the bitmap's right or bottom edge, or stretched over the whole rectangle with the stretch mode
// `dc` already has. A null bitmap draws nothing.
void DrawBitmap(CDC& dc, HBITMAP bitmap, const RECT& rect, bool stretch);

int BitmapWidth(HBITMAP bitmap);
int BitmapHeight(HBITMAP bitmap);
