// Teardown: the dialog owns its images' bitmaps and every control in its lists.
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"

namespace {

// Each list holds one kind, so each entry is deleted through that kind's virtual destructor.
template <typename Kind>
void DeleteControls(CPtrArray& list) {
  for (int i = 0; i < list.GetSize(); ++i) delete static_cast<Kind*>(list.GetAt(i));
  list.SetSize(0);
}

}  // namespace

void SkinDialog::RemoveAllControls() {
  m_mainImage.DeleteObject();
  m_overImage.DeleteObject();
  m_downImage.DeleteObject();
  m_disabledImage.DeleteObject();
  DeleteControls<SkinButton>(m_buttons);
  DeleteControls<SkinTrackbar>(m_trackbars);
  DeleteControls<SkinText>(m_texts);
  DeleteControls<SkinProgress>(m_progressBars);
}
