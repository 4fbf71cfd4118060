// SkinDialog: the base of every skinned window. It paints its client area from one window-sized
// image, can take the outline of a mask image, is dragged by its background, and owns four lists
// of named child controls whose notifications it turns from list positions into names.
#pragma once

#include "platform/mfc/mfc.h"

class ProfileReader;

class SkinDialog : public CDialog {
 public:
  SkinDialog(UINT templateId, CWnd* parent);
  ~SkinDialog() override;

  BOOL OnInitDialog() override;

  virtual void OnProgressClick(CString name);
  virtual void OnButtonClick(CString name);
  virtual void ButtonClicked(int index);
  virtual void OnTrackbarNotify(CString name, int code, int pos);
  virtual void TrackbarNotified(int index, int code, int pos);
  virtual void OnTextClick(CString name);
  virtual void TextClicked(int index);
  // An empty name stands for the dialog's own background (client coordinates of the dialog).
  virtual void OnControlMouseMove(CString name, int x, int y);
  // Cuts the window to the mask's non-white pixels; `mask` may be null. The caller keeps the mask.
  virtual void ApplyWindowRegion(CBitmap* mask);
  // Called by OnInitDialog when m_skinFile names an existing file, to build the skin it describes:
  // it replaces the images and controls, and gives the window the mask's size and outline.
  virtual void LoadSkin();
  // The steps of LoadSkin that create the controls of one section each, appending to their list.
  void LoadButtons(ProfileReader reader);
  void LoadTexts(ProfileReader reader);
  void LoadTrackbars(ProfileReader reader);
  void LoadProgressBars(ProfileReader reader);

  void ProgressClicked(int index);
  // Deletes the four images' bitmaps and every control, and empties the lists.
  void RemoveAllControls();
  // The lookups act on the first control of that name in their list (exact, case-sensitive). No match
  // does nothing, and GetTrackbarPos gives 0. Setting what a control already shows does nothing either.
  void SetTrackbarPos(CString name, int pos);
  int GetTrackbarPos(CString name);
  void SetText(CString name, CString text);

  CPtrArray m_buttons;       // SkinButton*, owned
  CPtrArray m_trackbars;     // SkinTrackbar*, owned
  CPtrArray m_texts;         // SkinText*, owned
  CPtrArray m_progressBars;  // SkinProgress*, owned
  CString m_skinFile;
  // Right-click popup menu resource; 0 for none. Only the low 16 bits are the id.
  UINT m_menuId = 0;
  CBitmap m_mainImage;
  CBitmap m_overImage;
  CBitmap m_downImage;
  CBitmap m_disabledImage;

 protected:
  // Stretches the main image over the whole client area, then has every control repaint on top.
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
