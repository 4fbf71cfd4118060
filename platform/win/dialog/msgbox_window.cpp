// The message box as a modal dialog of the window system's own: static text, a row of push
// buttons, the icon painted beside the text. Drawn like every other window, it follows the scale.
#include <algorithm>
#include <cstdint>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/dialog/msgbox_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// A generous line, yet narrow enough for the smallest screen.
constexpr int kMaxTextWidth = 400;
// Both the room kept free beside the text and the least wrapping width.
constexpr int kScreenRoom = 100;

// What the window procedure needs to know. It lives on RunMessageBox's stack, and the window holds
// only a pointer to it.
struct Box {
  const MessageBoxButtonSet* set = nullptr;
  UINT icon = 0;
  RECT iconRect{};
};

bool HasButton(const MessageBoxButtonSet& set, int id) {
  return std::any_of(set.buttons.begin(), set.buttons.end(), [id](const MessageBoxButton& b) { return b.id == id; });
}

INT_PTR MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  const auto* data = reinterpret_cast<const Box*>(GetWindowLongPtr(box, DWLP_USER));
  // No data is attached until RunMessageBox stores the pointer.
  if (data == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND: {
      // The high word carries the notification code; only clicks count as answers.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      int id = LOWORD(wParam);
      // Escape and the close box ask for IDCANCEL, which a box without Cancel answers its own way.
      if (!HasButton(*data->set, id)) id = id == IDCANCEL ? data->set->cancelAnswer : 0;
      // An id of 0 leaves the box open: Escape does nothing in a Yes/No box, but gives IDOK in a
      // box with OK alone.
      if (id != 0) EndDialog(box, id);
      return TRUE;
    }
    case WM_PAINT: {
      // BeginPaint and EndPaint are needed even for a box without an icon, since they validate the
      // area to be painted.
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(box, &paint);
      DrawMessageBoxIcon(dc, data->iconRect, data->icon);
      EndPaint(box, &paint);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Measures in a memory device context, before any window exists, with the same font the controls
// get, so that the text fits its rectangle.
MessageBoxLayout Measure(HFONT font, const std::string& textAnsi, bool hasIcon, const MessageBoxButtonSet& set) {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  // A work area 1024 wide gives 400, one of 320 gives 220, and one of 150 gives the floor of 100.
  const int maxWidth = std::max(kScreenRoom, std::min<int>(kMaxTextWidth, work.right - work.left - kScreenRoom));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
  MessageBoxLayout layout = LayOutMessageBox(dc, textAnsi, hasIcon, set, maxWidth);
  if (previous != nullptr) SelectObject(dc, previous);
  DeleteDC(dc);
  return layout;
}

HWND AddChild(HWND box, const char* className, const char* text, DWORD style, const RECT& r, int id, HFONT font) {
  // For a child window the menu argument carries the control id, which comes back in WM_COMMAND
  // and is looked up in the button set.
  auto menu = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id));
  HWND child = CreateWindowEx(0, className, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, box, menu, nullptr, nullptr);
  // No redraw is asked for: the controls are made before the box is shown.
  if (child != nullptr) SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// The box's controls, the default button focused; false when one cannot be made.
bool AddControls(HWND box, const std::string& textAnsi, const MessageBoxLayout& layout, const MessageBoxButtonSet& set,
                 HFONT font) {
  if (AddChild(box, "STATIC", textAnsi.c_str(), SS_LEFT | SS_NOPREFIX, layout.text, IDC_STATIC, font) == nullptr) {
    return false;
  }
  // Relies on the layout holding one rectangle for each button, in the same order.
  for (std::size_t i = 0; i < set.buttons.size(); ++i) {
    DWORD type = i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (AddChild(box, "BUTTON", set.buttons[i].label, type | WS_TABSTOP, layout.buttons[i], set.buttons[i].id, font) ==
        nullptr) {
      return false;
    }
  }
  // Needs a set with at least one button; the first is the default.
  HWND first = GetDlgItem(box, set.buttons[0].id);
  SetFocus(first);
  if (DialogState* state = FindDialogState(box)) state->lastFocus = first;
  return true;
}

}  // namespace

// The order matters: the layout gives the window its size, and the data, the procedure and the
// controls are in place before the box is shown and the modal loop starts.
int RunMessageBox(HWND owner, const std::string& textAnsi, const std::string& captionAnsi, UINT type) {
  RegisterSystemClasses();
  HWND top = owner != nullptr && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  const MessageBoxButtonSet& set = ButtonSetOf(type);
  Box data{&set, type & MB_ICONMASK, {}};
  auto font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const MessageBoxLayout layout = Measure(font, textAnsi, HasMessageBoxIcon(data.icon), set);
  data.iconRect = layout.icon;
  const POINT at = CentredPosition(layout.client, top);
  HWND box = CreateWindowEx(WS_EX_DLGMODALFRAME, "#32770", captionAnsi.c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, at.x, at.y, layout.client.cx,
                            layout.client.cy, top, nullptr, nullptr, nullptr);
  // A negative result makes MessageBox write the text to stderr, while 0 only makes it return the
  // set's fallback answer.
  if (box == nullptr) return -1;
  DialogState& state = AddDialogState(box);
  state.units = BaseUnitsOfFont(font);
  state.font = font;
  // An owner that was already disabled is left alone and not recorded, so disabledOwner names only
  // a window this box disabled itself.
  if (top != nullptr && IsWindowEnabled(top)) {
    EnableWindow(top, FALSE);
    state.disabledOwner = top;
  }
  // Stored before the procedure is installed, so that the procedure finds its data from its first
  // message on.
  SetWindowLongPtr(box, DWLP_USER, reinterpret_cast<LONG_PTR>(&data));
  SetWindowLongPtr(box, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(MessageBoxProc));
  if (!AddControls(box, textAnsi, layout, set, font)) {
    DestroyWindow(box);
    return -1;
  }
  ShowWindow(box, SW_SHOWNORMAL);
  // The box sounds as the desktop sounds its kind of alert.
  if (HasMessageBoxIcon(data.icon)) MessageBeep(data.icon);
  // `data` must stay alive while this loop dispatches messages to the box, so the function cannot
  // return earlier.
  const INT_PTR chosen = RunModalDialog(box);
  return chosen > 0 ? static_cast<int>(chosen) : 0;
}

}  // namespace platform::win
