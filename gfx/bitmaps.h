// Bitmap sources, slicing and drawing: stateless helpers every skinned window is built with.
#pragma once

#include "platform/mfc/mfc.h"

// Loads bitmap resource `id` into the empty `bitmap` and reports its size. A missing resource
// leaves the bitmap empty and the size unwritten.
void LoadResourceBitmap(WORD id, CBitmap& bitmap, SIZE& size);

// Loads a BMP, JPEG or GIF file into `bitmap`, replacing what it held, and reports its size. A file
// that cannot be opened, read or decoded leaves the bitmap and the size as they were.
void LoadPictureFile(LPCSTR path, CBitmap& bitmap, SIZE& size);

// Cuts `rect` (source pixel coordinates) out of `source` into the empty `destination`, in the
// format of `dc`. An empty source leaves the destination as it was.
void CopyBitmapRect(CDC& dc, CBitmap& destination, CBitmap& source, const RECT& rect);

// Draws `bitmap` into `rect` of `dc`: 1:1 from its top-left corner, or stretched over the whole
// rectangle with the stretch mode `dc` already has. A null bitmap draws nothing.
void DrawBitmap(CDC& dc, HBITMAP bitmap, const RECT& rect, bool stretch);

int BitmapWidth(HBITMAP bitmap);
int BitmapHeight(HBITMAP bitmap);
