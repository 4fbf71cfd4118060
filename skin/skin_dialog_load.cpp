// Building the dialog's whole skin from a skin description file: the window-sized images of section
// "Screen", the window's size and outline from the mask, and one control per entry of the four
// control sections.
#include <cstring>

#include "gfx/bitmaps.h"
#include "platform/picture/picture_allowance.h"
#include "skin/control_kinds.h"
#include "skin/skin_dialog.h"
#include "skin/skin_file.h"

namespace {

// What all the pictures of one skin and the controls' slices of them may hold together (see
// skins/README.md): 128 MB as 32-bit pixels, room for five window-sized pictures of 2560 x 1600 and
// a good many thumbs and controls.
constexpr std::int64_t kSkinPicturePixels = 32 * 1024 * 1024;

// Flags are the first letter of their field, upper case only.
bool StartsWith(const CString& field, char letter) { return !field.IsEmpty() && field.GetString()[0] == letter; }

// Without a folder (a skin path too long to name it) no picture is read, rather than one found
// relative to wherever the program runs.
CString InFolder(const CString& folder, const CString& name) { return folder.IsEmpty() ? CString() : folder + name; }

void LoadImage(const CString& path, CBitmap& bitmap, SIZE& size) {
  if (!path.IsEmpty()) LoadPictureFile(path, bitmap, size);
}

// Calls `create(value)` for the entries 1 to N of `section`, N being how many keys it has.
template <typename Create>
void ForEachEntry(const ProfileReader& reader, LPCSTR section, Create create) {
  CStringArray keys;
  reader.ReadSectionKeys(section, keys);
  for (int i = 0; i < keys.GetSize(); ++i) {
    CString key;
    key.Format("%d", i + 1);
    CString value = reader.ReadProfileString(section, key, "");
    if (!value.IsEmpty()) create(value);
  }
}

}  // namespace

void SkinDialog::LoadSkin() {
  RemoveAllControls();
  // The controls' slices and the trackbars' thumbs count too: they are made before this ends.
  const platform::PictureAllowance pictureBudget(kSkinPicturePixels);
  const ProfileReader reader(m_skinFile);
  const CString main = reader.ReadProfileString("Screen", "Main", "");
  const CString maskName = reader.ReadProfileString("Screen", "Mask", main);
  const CString over = reader.ReadProfileString("Screen", "Over", main);
  const CString down = reader.ReadProfileString("Screen", "Down", main);
  const CString disabled = reader.ReadProfileString("Screen", "Disabled", main);
  const CString folder = DirectoryOf(m_skinFile);

  // Starting from the window's own size keeps it when neither the main image nor the mask loads.
  CRect window(0, 0, 0, 0);
  if (m_hWnd) GetWindowRect(&window);
  SIZE size{window.Width(), window.Height()};
  LoadImage(InFolder(folder, main), m_mainImage, size);
  CBitmap mask;
  LoadImage(InFolder(folder, maskName), mask, size);
  if (m_hWnd) SetWindowPos(&CWnd::wndTop, window.left, window.top, size.cx, size.cy, SWP_NOOWNERZORDER);
  LoadImage(InFolder(folder, over), m_overImage, size);
  LoadImage(InFolder(folder, down), m_downImage, size);
  LoadImage(InFolder(folder, disabled), m_disabledImage, size);
  ApplyWindowRegion(&mask);

  LoadButtons(reader);
  LoadTexts(reader);
  LoadTrackbars(reader);
  LoadProgressBars(reader);
  if (m_hWnd) InvalidateRect(nullptr, TRUE);
}

void SkinDialog::LoadButtons(ProfileReader reader) {
  ForEachEntry(reader, "BUTTONINFO", [this](CString& value) {
    const CString name = SplitField(value);
    const RECT rect = ParseRect(value);
    const CString tooltip = SplitField(value);
    const CString fixed = SplitField(value);
    auto* button = new SkinButton;
    button->Create("", WS_VISIBLE, rect, this, 0);
    button->SetStateImages(rect.left, rect.top, rect.right, rect.bottom, &m_mainImage, &m_overImage, &m_downImage,
                           &m_disabledImage);
    button->m_index = m_buttons.GetSize();
    button->m_name = name;
    button->SetTooltip(&tooltip, TRUE);
    button->m_fixedImage = StartsWith(fixed, 'T');
    m_buttons.Add(button);
  });
}

void SkinDialog::LoadTexts(ProfileReader reader) {
  ForEachEntry(reader, "TEXTINFO", [this](CString& value) {
    const CString name = SplitField(value);
    const CString face = SplitField(value);
    const CString bold = SplitField(value);
    const CString italic = SplitField(value);
    const CString height = SplitField(value);
    const CString colour = SplitField(value);
    const RECT rect = ParseRect(value);
    const CString text = SplitField(value);
    auto* label = new SkinText;
    label->Create(text, WS_VISIBLE, rect, this, 0);
    label->SetBackground(rect.left, rect.top, rect.right, rect.bottom, &m_mainImage);
    label->m_index = m_texts.GetSize();
    label->m_name = name;
    label->SetLabelText(text);
    label->m_textColor = static_cast<COLORREF>(std::strtol(colour, nullptr, 10));
    LOGFONT description{};
    description.lfHeight = FieldNumber(height);
    description.lfWeight = StartsWith(bold, 'T') ? FW_BOLD : FW_NORMAL;
    // 'F' means italic, not "false": existing skin files are written so (see skins/README.md); keep it.
    description.lfItalic = StartsWith(italic, 'F') ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&description);
    label->SetLabelFont(&font);
    m_texts.Add(label);
  });
}

void SkinDialog::LoadTrackbars(ProfileReader reader) {
  const CString folder = DirectoryOf(m_skinFile);
  ForEachEntry(reader, "TRACKBARINFO", [this, &folder](CString& value) {
    const CString name = SplitField(value);
    const CString thumb = SplitField(value);
    const CString pressedThumb = SplitField(value);
    const RECT rect = ParseRect(value);
    const CString orientation = SplitField(value);
    const CString position = SplitField(value);
    auto* trackbar = new SkinTrackbar;
    trackbar->Create(WS_VISIBLE, rect, this, 0);
    trackbar->SetTrackbarImageFiles(rect.left, rect.top, rect.right, rect.bottom, &m_mainImage, InFolder(folder, thumb),
                                    InFolder(folder, pressedThumb),
                                    orientation.IsEmpty() ? '\0' : orientation.GetString()[0]);
    trackbar->m_index = m_trackbars.GetSize();
    trackbar->m_name = name;
    trackbar->SendMessage(TBM_SETPOS, TRUE, FieldNumber(position));
    m_trackbars.Add(trackbar);
  });
}

void SkinDialog::LoadProgressBars(ProfileReader reader) {
  ForEachEntry(reader, "PROGRESSINFO", [this](CString& value) {
    const CString name = SplitField(value);
    const CString tooltip = SplitField(value);
    const RECT rect = ParseRect(value);
    const CString orientation = SplitField(value);
    auto* bar = new SkinProgress;
    bar->Create("", WS_VISIBLE, rect, this, 0);
    bar->SetProgressImages(rect.left, rect.top, rect.right, rect.bottom, &m_mainImage, &m_downImage);
    bar->m_index = m_progressBars.GetSize();
    bar->m_name = name;
    bar->SetTooltip(&tooltip, TRUE);
    // 'H' means vertical here, unlike the trackbar's 'H': existing skin files rely on it (see skins/README.md).
    bar->m_vertical = StartsWith(orientation, 'H');
    m_progressBars.Add(bar);
  });
}
