// System metrics, system colours and the work area.
#include "platform/win/backend/backend.h"
#include "platform/win/commctrl.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace {

// The classic desktop palette.
COLORREF ColorOf(int index, bool* known) {
  *known = true;
  switch (index) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INFOTEXT:
      return RGB(0, 0, 0);
    case COLOR_BTNFACE:
      return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
      return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW:
      return RGB(64, 64, 64);
    case COLOR_INFOBK:
      return RGB(255, 255, 225);
    // Unknown indexes still yield black, so a caller that must tell them from a real black has to
    // look at the flag.
    default:
      *known = false;
      return RGB(0, 0, 0);
  }
}

// Sizes the brush cache below, so valid indexes run from 0 to 30.
constexpr int kColorCount = 31;

}  // namespace

// An unlisted metric yields 0. The screen size is asked of the backend on each call, so a changed
// desktop shows up at once.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      RECT screen = platform::CurrentBackend().ScreenBounds();
      return index == SM_CXSCREEN ? screen.right - screen.left : screen.bottom - screen.top;
    }
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

DWORD GetSysColor(int index) {
  bool known = false;
  return ColorOf(index, &known);
}

HBRUSH GetSysColorBrush(int index) {
  bool known = false;
  COLORREF color = ColorOf(index, &known);
  // The range check guards the array access below; a colour that is merely unknown gets no brush
  // instead of a black one.
  if (!known || index < 0 || index >= kColorCount) return nullptr;
  // Made once and kept for the program's life, like the platform's own.
  static HBRUSH brushes[kColorCount] = {};
  if (brushes[index] == nullptr) brushes[index] = CreateSolidBrush(color);
  return brushes[index];
}

// Only the work area query is answered. Any other action, or a null target, returns FALSE and
// writes nothing.
BOOL SystemParametersInfo(UINT action, UINT, PVOID value, UINT) {
  if (action != SPI_GETWORKAREA || value == nullptr) return FALSE;
  *static_cast<RECT*>(value) = platform::CurrentBackend().WorkArea();
  return TRUE;
}
