// LoadBitmap: a bitmap resource decoded by the strict DIB reader into a 32-bit DIB section.
#include <cstring>

#include "platform/decoders/bmp.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/kernel/resource_table.h"

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  const platform::win::ResourceEntry* entry = platform::win::FindResourceEntry(RT_ID_BITMAP, name);
  if (entry == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  platform::DecodedImage image;
  // Decoding comes before any GDI object is made, so a resource that cannot be decoded leaves
  // nothing to release.
  if (!platform::DecodeDib(entry->data, entry->size, image)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top-down, as the decoder delivers the rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // One copy is enough: 32-bit rows need no padding, and the negative height gives the section the
  // decoder's row order.
  std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t));
  // Each call makes a new bitmap that the caller owns, unlike LoadIcon, which shares its handles.
  return bitmap;
}
