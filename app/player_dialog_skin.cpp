// The player's look: the skin bitmaps, the window's size and outline, and its twelve controls.
#include "app/player_dialog.h"
#include "app/resources/resource.h"
#include "gfx/bitmaps.h"
#include "skin/control_kinds.h"

namespace {

constexpr COLORREF kLabelColour = RGB(0xF1, 0xC3, 0x62);
constexpr const char* kLabelFace = "Arial";
// Stored as left, top, right, bottom, so the bar is 194 wide and 18 high; AddButton and AddText
// take x, y, width and height instead.
constexpr RECT kPositionRect = {6, 134, 200, 152};

}  // namespace

// Loads the bitmaps first, then sizes and shapes the window from the mask, and only then creates
// the controls, which receive pointers to the member images rather than copies. Those members must
// therefore stay in place while controls use them.
void PlayerDialog::ComposeSkin() {
  CRect window;
  GetWindowRect(&window);
  // Needed only as an output argument: the sizes of the main, over and down images are never read,
  // as the mask alone decides the window's size.
  SIZE size{};
  LoadResourceBitmap(IDB_MAIN, m_mainImage, size);
  CBitmap mask;
  // Without a mask the window keeps the size it has.
  SIZE maskSize{window.Width(), window.Height()};
  LoadResourceBitmap(IDB_MASK, mask, maskSize);
  // There is no SWP_NOMOVE, so the current left and top are passed back in to keep the window
  // where it is.
  SetWindowPos(&wndTop, window.left, window.top, maskSize.cx, maskSize.cy, SWP_NOOWNERZORDER);
  LoadResourceBitmap(IDB_OVER, m_overImage, size);
  LoadResourceBitmap(IDB_DOWN, m_downImage, size);
  ApplyWindowRegion(&mask);

  AddButton("QUIT", "Quit", 180, 109, 18, 18);
  AddButton("MINIMIZE", "Minimize", 157, 109, 18, 18);
  AddButton("NEXT", "Next", 124, 82, 24, 28);
  AddButton("STOP", "Stop", 98, 81, 26, 42);
  AddButton("PAUSE", "Pause", 63, 83, 28, 47);
  AddButton("PLAY", "Play", 31, 77, 32, 42);
  AddButton("PREV", "Previous", 4, 70, 33, 32);
  AddButton("URL", "Visit ZBT homepage", 24, 157, 106, 24);

  AddText("SNG_TITLE", kLabelFace, FALSE, -11, kLabelColour, 14, 29, 195, 14, "Velvet Kazoo Jig");
  AddText("SNG_AUTHOR", kLabelFace, FALSE, -11, kLabelColour, 14, 42, 195, 14, "Wobbert Quillon");
  // ShowInfo and ShowVolume write to this label by its name, so renaming it here means renaming it
  // there.
  AddText("BASS_INFO", kLabelFace, FALSE, -10, kLabelColour, 150, 72, 64, 12, "Wobbert Quillon");

  auto* position = new SkinTrackbar;
  position->Create(WS_CHILD | WS_VISIBLE, kPositionRect, this, 0);
  position->SetTrackbarImages(kPositionRect.left, kPositionRect.top, kPositionRect.right, kPositionRect.bottom,
                              &m_mainImage, IDB_THUMB, IDB_THUMB_DOWN, 'H');
  // The fixed 0 matches the bar's place because it is the first one added to m_trackbars.
  position->m_index = 0;
  position->m_name = "POSITION";
  position->SendMessage(TBM_SETPOS, TRUE, 0);
  m_trackbars.Add(position);

  Invalidate(TRUE);
  mask.DeleteObject();
}

// A control's index is its position in its list, which is how the dialog finds it again.
BOOL PlayerDialog::AddButton(LPCSTR name, LPCSTR tooltip, int x, int y, int width, int height) {
  auto* button = new SkinButton;
  // QUIT at 180, 109 with size 18 by 18 becomes 180, 109, 198, 127; the same edges place the
  // button and go to SetStateImages.
  CRect rect(x, y, x + width, y + height);
  button->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, this, 0);
  button->SetStateImages(rect.left, rect.top, rect.right, rect.bottom, &m_mainImage, &m_overImage, &m_downImage,
                         &m_disabledImage);
  // Read before Add, so the count equals the place the button is about to take: QUIT gets 0, URL
  // gets 7.
  button->m_index = static_cast<int>(m_buttons.GetSize());
  button->m_name = name;
  CString tip(tooltip);
  button->SetTooltip(&tip, TRUE);
  button->m_fixedImage = FALSE;
  m_buttons.Add(button);
  return TRUE;
}

BOOL PlayerDialog::AddText(LPCSTR name, LPCSTR fontFace, BOOL bold, int fontHeight, COLORREF colour, int x, int y,
                           int width, int height, LPCSTR text) {
  auto* label = new SkinText;
  CRect rect(x, y, x + width, y + height);
  label->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, this, 0);
  label->SetBackground(rect.left, rect.top, rect.right, rect.bottom, &m_mainImage);
  label->m_index = static_cast<int>(m_texts.GetSize());
  label->m_name = name;
  label->m_textColor = colour;
  label->SetLabelText(text);
  CFont font;
  // A negative height asks for character height without internal leading, so -11 means 11 units of
  // glyph height.
  font.CreateFont(fontHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, fontFace);
  label->SetLabelFont(&font);
  // The font object ends here, so the label must not depend on this handle after SetLabelFont
  // returns.
  font.DeleteObject();
  m_texts.Add(label);
  return TRUE;
}
