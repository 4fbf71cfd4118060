#include "gfx/bitmaps.h"

void CopyBitmapRect(CDC& dc, CBitmap& destination, CBitmap& source, const RECT& rect) {
  if (!source.GetSafeHandle()) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (!destination.Attach(::CreateCompatibleBitmap(dc.GetSafeHdc(), width, height))) return;

  // Raw selections: the wrappers' SelectObject would leave temporary objects behind for every slice.
  HDC destinationDc = ::CreateCompatibleDC(dc.GetSafeHdc());
  HDC sourceDc = ::CreateCompatibleDC(dc.GetSafeHdc());
  if (destinationDc && sourceDc) {
    HGDIOBJ destinationPrevious = ::SelectObject(destinationDc, destination.GetSafeHandle());
    HGDIOBJ sourcePrevious = ::SelectObject(sourceDc, source.GetSafeHandle());
    ::StretchBlt(destinationDc, 0, 0, width, height, sourceDc, rect.left, rect.top, width, height, SRCCOPY);
    ::SelectObject(sourceDc, sourcePrevious);
    ::SelectObject(destinationDc, destinationPrevious);
  }
  if (sourceDc) ::DeleteDC(sourceDc);
  if (destinationDc) ::DeleteDC(destinationDc);
}

void DrawBitmap(CDC& dc, HBITMAP bitmap, const RECT& rect, bool stretch) {
  if (!bitmap) return;
  HDC memoryDc = ::CreateCompatibleDC(dc.GetSafeHdc());
  if (!memoryDc) return;
  HGDIOBJ previous = ::SelectObject(memoryDc, bitmap);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (stretch) {
    ::StretchBlt(dc.GetSafeHdc(), rect.left, rect.top, width, height, memoryDc, 0, 0, BitmapWidth(bitmap),
                 BitmapHeight(bitmap), SRCCOPY);
  } else {
    ::BitBlt(dc.GetSafeHdc(), rect.left, rect.top, width, height, memoryDc, 0, 0, SRCCOPY);
  }
  ::SelectObject(memoryDc, previous);
  ::DeleteDC(memoryDc);
}

int BitmapWidth(HBITMAP bitmap) {
  BITMAP description{};
  ::GetObject(bitmap, sizeof(description), &description);
  return description.bmWidth;
}

int BitmapHeight(HBITMAP bitmap) {
  BITMAP description{};
  ::GetObject(bitmap, sizeof(description), &description);
  return description.bmHeight;
}
