#include "gfx/bitmaps.h"

void CopyBitmapRect(CDC& dc, CBitmap& destination, CBitmap& source, const RECT& rect) {
  if (!source.GetSafeHandle()) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  destination.Attach(CreateCompatibleBitmap(dc.GetSafeHdc(), width, height));

  CDC destinationDc;
  CDC sourceDc;
  destinationDc.CreateCompatibleDC(&dc);
  sourceDc.CreateCompatibleDC(&dc);
  CBitmap* destinationPrevious = destinationDc.SelectObject(&destination);
  CBitmap* sourcePrevious = sourceDc.SelectObject(&source);
  destinationDc.StretchBlt(0, 0, width, height, &sourceDc, rect.left, rect.top, width, height, SRCCOPY);
  sourceDc.SelectObject(sourcePrevious);
  destinationDc.SelectObject(destinationPrevious);
  sourceDc.DeleteDC();
  destinationDc.DeleteDC();
}

void DrawBitmap(CDC& dc, HBITMAP bitmap, const RECT& rect, bool stretch) {
  if (!bitmap) return;
  CDC memoryDc;
  memoryDc.CreateCompatibleDC(&dc);
  HGDIOBJ previous = SelectObject(memoryDc.GetSafeHdc(), bitmap);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (stretch) {
    dc.StretchBlt(rect.left, rect.top, width, height, &memoryDc, 0, 0, BitmapWidth(bitmap), BitmapHeight(bitmap),
                  SRCCOPY);
  } else {
    dc.BitBlt(rect.left, rect.top, width, height, &memoryDc, 0, 0, SRCCOPY);
  }
  SelectObject(memoryDc.GetSafeHdc(), previous);
  memoryDc.DeleteDC();
}

int BitmapWidth(HBITMAP bitmap) {
  BITMAP description{};
  GetObject(bitmap, sizeof(description), &description);
  return description.bmWidth;
}

int BitmapHeight(HBITMAP bitmap) {
  BITMAP description{};
  GetObject(bitmap, sizeof(description), &description);
  return description.bmHeight;
}
