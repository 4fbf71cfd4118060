/*
 * Sets up a trackbar's background and thumb images, and turns its mouse and scroll messages into
 * reports to the parent skin dialog. Both public set-up methods wrap their image source in two
 * loaders and hand them to one shared routine, which needs the window to exist. Afterwards
 * m_dragging and the inherited m_thumbPressed decide which events are reported.
 */
#include "skin/skin_trackbar.h"

#include "gfx/bitmaps.h"
#include "skin/parent_dialog.h"
#include "skin/skin_dialog.h"

namespace {

constexpr DWORD kBorderAndTabStop = WS_BORDER | WS_TABSTOP;
// Moves are reported as TB_THUMBPOSITION (4), not as TB_THUMBTRACK (5), which a native trackbar
// sends during a drag.
constexpr int kThumbMoved = TB_THUMBPOSITION;
constexpr int kThumbReleased = TB_ENDTRACK;

}  // namespace

BEGIN_MESSAGE_MAP(SkinTrackbar, BitmapTrackbar)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void SkinTrackbar::SetTrackbarImages(int left, int top, int right, int bottom, CBitmap* source, UINT thumbId,
                                     UINT pressedThumbId, char orientation) {
  SetUpImages(
      RECT{left, top, right, bottom}, source,
      [thumbId](CBitmap& bitmap, SIZE& size) { LoadResourceBitmap(static_cast<WORD>(thumbId), bitmap, size); },
      [pressedThumbId](CBitmap& bitmap, SIZE& size) {
        LoadResourceBitmap(static_cast<WORD>(pressedThumbId), bitmap, size);
      },
      orientation);
}

void SkinTrackbar::SetTrackbarImageFiles(int left, int top, int right, int bottom, CBitmap* source, LPCSTR thumbPath,
                                         LPCSTR pressedThumbPath, char orientation) {
  // A null path makes its loader do nothing, so the size stays as it was. The loaders run before
  // SetUpImages returns, so the captured paths need to last only for this call.
  SetUpImages(
      RECT{left, top, right, bottom}, source,
      [thumbPath](CBitmap& bitmap, SIZE& size) {
        if (thumbPath) LoadPictureFile(thumbPath, bitmap, size);
      },
      [pressedThumbPath](CBitmap& bitmap, SIZE& size) {
        if (pressedThumbPath) LoadPictureFile(pressedThumbPath, bitmap, size);
      },
      orientation);
}

void SkinTrackbar::SetUpImages(const RECT& rect, CBitmap* source, const ThumbLoader& loadThumb,
                               const ThumbLoader& loadPressed, char orientation) {
  // Without a window nothing is set, not even the range, so Create must come first.
  if (!m_hWnd) return;
  CDC* dc = GetDC();
  if (dc && source) CopyBitmapRect(*dc, m_background, *source, rect);
  // Both loads report into one size, so the pressed thumb's decides the thumb length.
  SIZE size{0, 0};
  loadThumb(m_thumbBitmap, size);
  loadPressed(m_pressedThumbBitmap, size);
  const bool horizontal = orientation == 'H';
  // TBS_FIXEDLENGTH has to be in place before TBM_SETTHUMBLENGTH, which has an effect only with
  // that style.
  ModifyStyle(kBorderAndTabStop, horizontal ? TBS_FIXEDLENGTH : TBS_FIXEDLENGTH | TBS_VERT);
  // Twice the image's extent along the track: a horizontal thumb image 10 pixels wide gives a
  // length of 20.
  int thumbLength = horizontal ? 2 * size.cx : 2 * size.cy;
  if (thumbLength <= 0) {
    // No thumb image at all: a thumb as thick as the trackbar.
    CRect client;
    GetClientRect(&client);
    thumbLength = horizontal ? client.Height() : client.Width();
  }
  SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(thumbLength), 0);
  SetRange(0, 100, FALSE);
  SetLineSize(1);
  SetPageSize(5);
  m_dragging = FALSE;
  if (dc) ReleaseDC(dc);
}

void SkinTrackbar::Notify(int code, int position) {
  if (SkinDialog* dialog = ParentSkinDialog(*this)) dialog->TrackbarNotified(m_index, code, position);
}

void SkinTrackbar::OnLButtonDown(UINT flags, CPoint point) {
  BitmapTrackbar::OnLButtonDown(flags, point);
  m_dragging = TRUE;
}

void SkinTrackbar::OnMouseMove(UINT flags, CPoint point) {
  BitmapTrackbar::OnMouseMove(flags, point);
  // Without a press no move is reported. After one, a held thumb reports the position; a press
  // elsewhere on the trackbar reports the mouse point by name.
  if (!m_dragging) return;
  if (m_thumbPressed) {
    Notify(kThumbMoved, GetPos());
  } else if (SkinDialog* dialog = ParentSkinDialog(*this)) {
    dialog->OnControlMouseMove(m_name, point.x, point.y);
  }
}

void SkinTrackbar::OnLButtonUp(UINT flags, CPoint point) {
  m_dragging = FALSE;
  // The position of the last move: the control has not seen the release yet.
  if (m_thumbPressed) Notify(kThumbReleased, GetPos());
  BitmapTrackbar::OnLButtonUp(flags, point);
}

void SkinTrackbar::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  // The base class sees the scroll first; the code is then passed on unchanged, but only while the
  // thumb is held.
  BitmapTrackbar::OnHScroll(code, pos, bar);
  if (m_thumbPressed) Notify(static_cast<int>(code), static_cast<int>(pos));
}

void SkinTrackbar::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  BitmapTrackbar::OnVScroll(code, pos, bar);
  if (m_thumbPressed) Notify(static_cast<int>(code), static_cast<int>(pos));
}
