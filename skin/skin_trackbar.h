// SkinTrackbar: the bitmap trackbar as a skinned dialog holds it, range 0 to 100. It reports code 4
// on each move while its thumb is held and code 8 on the release, by its index, with the position.
#pragma once

#include <functional>

#include "controls/bitmap_trackbar.h"

class SkinTrackbar : public BitmapTrackbar {
 public:
  SkinTrackbar() = default;
  ~SkinTrackbar() override = default;

  // The rectangle is the trackbar's in dialog client coordinates; `source` is the window-sized
  // image its background is cut from. Only an upper-case 'H' makes it horizontal.
  void SetTrackbarImages(int left, int top, int right, int bottom, CBitmap* source, UINT thumbId, UINT pressedThumbId,
                         char orientation);
  // The same with the thumb images read from picture files.
  void SetTrackbarImageFiles(int left, int top, int right, int bottom, CBitmap* source, LPCSTR thumbPath,
                             LPCSTR pressedThumbPath, char orientation);

  CString m_name;
  // Position in the dialog's trackbar list.
  int m_index = 0;
  // Set by every left-button press on the trackbar, cleared by a release on it.
  BOOL m_dragging = FALSE;

 protected:
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  using ThumbLoader = std::function<void(CBitmap& bitmap, SIZE& size)>;
  void SetUpImages(const RECT& rect, CBitmap* source, const ThumbLoader& loadThumb, const ThumbLoader& loadPressed,
                   char orientation);
  void Notify(int code, int position);
};
