// The background paint and the window outline.
#include "gfx/bitmaps.h"
#include "gfx/region_from_bitmap.h"
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"

namespace {

// Only pure white is cut away: every upper bound clamps at 255.
constexpr DWORD kMaskKey = 0x00FFFFFF;
constexpr DWORD kMaskTolerance = 0x00101010;

// Code page 1254 text, as the ANSI message box expects it.
constexpr const char* kNoRegionFromImage = "Resimden Region Olu\xFEturulamad\xFD";
constexpr const char* kRegionRefused = "Region Olu\xFEturulamad\xFD";
constexpr const char* kErrorCaption = "Hata";

template <typename Kind>
void InvalidateControls(const CPtrArray& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (Kind* control = static_cast<Kind*>(list.GetAt(i))) control->Invalidate(TRUE);
  }
}

}  // namespace

void SkinDialog::OnPaint() {
  CPaintDC paint(this);
  RECT client{};
  GetClientRect(&client);
  {
    // A client device context, not the paint one: the whole area is drawn, not just what was invalid.
    CClientDC dc(this);
    DrawBitmap(dc, m_mainImage, client, true);
  }
  // The dialog does not clip its children, so the background went over them.
  InvalidateControls<SkinButton>(m_buttons);
  InvalidateControls<SkinTrackbar>(m_trackbars);
  InvalidateControls<SkinText>(m_texts);
  InvalidateControls<SkinProgress>(m_progressBars);
}

void SkinDialog::ApplyWindowRegion(CBitmap* mask) {
  if (!m_hWnd) return;
  HBITMAP handle = mask ? static_cast<HBITMAP>(*mask) : nullptr;
  HRGN region = CreateRegionFromBitmap(handle, kMaskKey, kMaskTolerance);
  if (!region) {
    MessageBox(kNoRegionFromImage, kErrorCaption, MB_OK);
  } else if (!SetWindowRgn(region, TRUE)) {
    MessageBox(kRegionRefused, kErrorCaption, MB_OK);
    ::DeleteObject(region);
  }
  Invalidate(TRUE);
}
