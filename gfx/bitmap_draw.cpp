/*
 * Cuts control-sized slices out of larger bitmaps and paints bitmaps into a device context.
 * CopyBitmapRect clips the rectangle to its source, checks the pixel count against the current
 * picture allowance if there is one, and charges it once the slice's bitmap exists. DrawBitmap
 * paints from a bitmap's top-left corner, either stretched or at its own size with black beyond
 * its edges.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "gfx/bitmaps.h"
#include "platform/picture/picture_allowance.h"

void CopyBitmapRect(CDC& dc, CBitmap& destination, CBitmap& source, const RECT& rect) {
  if (!source.GetSafeHandle()) return;
  // The slice keeps the rectangle's top-left corner, where its control draws it from, and ends
  // with the source: beyond that it could only hold black, which DrawBitmap shows there anyway.
  const HBITMAP sourceHandle = static_cast<HBITMAP>(source.GetSafeHandle());
  // Computed in 64 bits because extreme coordinates could overflow an int. With a source 272 wide,
  // left 250 and right 300 give 272 - 250 = 22; left 280 gives -8, and no slice is made.
  const std::int64_t width = std::min<std::int64_t>(rect.right, BitmapWidth(sourceHandle)) - rect.left;
  const std::int64_t height = std::min<std::int64_t>(rect.bottom, BitmapHeight(sourceHandle)) - rect.top;
  if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return;
  platform::PictureAllowance* allowance = platform::PictureAllowance::Current();
  // Both sides are at most INT_MAX here, so the product fits in 64 bits. A refusal comes before
  // any allocation and leaves the destination as it was.
  if (allowance != nullptr && width * height > allowance->Left()) {
    PictureFailureLog::Tell(("slice at " + std::to_string(rect.left) + ", " + std::to_string(rect.top)).c_str(),
                            (std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
                             std::to_string(std::max<std::int64_t>(allowance->Left(), 0)) + " still allowed")
                                .c_str());
    return;
  }
  if (!destination.Attach(
          ::CreateCompatibleBitmap(dc.GetSafeHdc(), static_cast<int>(width), static_cast<int>(height)))) {
    return;
  }
  // Charged after the bitmap exists, so a slice that could not be created costs nothing.
  if (allowance != nullptr) allowance->Charge(width * height);

  // Raw selections: the wrappers' SelectObject would leave temporary objects behind for every slice.
  HDC destinationDc = ::CreateCompatibleDC(dc.GetSafeHdc());
  HDC sourceDc = ::CreateCompatibleDC(dc.GetSafeHdc());
  if (destinationDc && sourceDc) {
    // GDI lets a bitmap be selected into one device context at a time. Putting the previous
    // objects back below frees the source for the next slice and the new slice for drawing.
    HGDIOBJ destinationPrevious = ::SelectObject(destinationDc, destination.GetSafeHandle());
    HGDIOBJ sourcePrevious = ::SelectObject(sourceDc, sourceHandle);
    ::StretchBlt(destinationDc, 0, 0, static_cast<int>(width), static_cast<int>(height), sourceDc, rect.left, rect.top,
                 static_cast<int>(width), static_cast<int>(height), SRCCOPY);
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
    // Past the bitmap's right and bottom edges, black.
    const int shownWidth = std::min(width, BitmapWidth(bitmap));
    const int shownHeight = std::min(height, BitmapHeight(bitmap));
    if (shownWidth < width) {
      ::PatBlt(dc.GetSafeHdc(), rect.left + shownWidth, rect.top, width - shownWidth, height, BLACKNESS);
    }
    // The right strip already covers the full height, so this one stops at shownWidth. A 20 x 10
    // bitmap in a 30 x 15 rectangle gets a right strip of 10 x 15 and a bottom strip of 20 x 5.
    if (shownHeight < height) {
      ::PatBlt(dc.GetSafeHdc(), rect.left, rect.top + shownHeight, shownWidth, height - shownHeight, BLACKNESS);
    }
  }
  ::SelectObject(memoryDc, previous);
  ::DeleteDC(memoryDc);
}

// The structure starts zeroed, so a handle that GetObject cannot describe counts as 0 wide.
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
