// Creating dialogs and their controls from templates.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/win/commctrl.h"
#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Turns a dialog template into a live window with its controls. Resource callers first have their
// bytes located, and from there every route runs through CreateDialogFromTemplate, which parses,
// picks a font, measures it and converts template units to pixels. The frame is created hidden and
// its state is recorded, then the controls are added and WM_INITDIALOG is sent. Showing the window
// comes last, so the dialog procedure can adjust or end the dialog unseen.
HFONT CreateTemplateFont(const DialogTemplate& t) {
  LOGFONT font{};
  // 0x7FFF asks for the message-box font, which is the usual 8 points here.
  int points = t.pointSize == 0x7FFF ? 8 : t.pointSize;
  // A negative height asks for character height without internal leading. At 96 dots per inch, 8
  // points give 768 / 72, rounded to 11, so lfHeight is -11.
  font.lfHeight = -MulDivRound(points, 96, 72);
  font.lfWeight = t.weight;
  font.lfItalic = t.italic ? 1 : 0;
  font.lfCharSet = t.extended ? t.charSet : DEFAULT_CHARSET;
  // The copy stops one short of the array, and the zeroed last byte ends a name that fills it.
  std::strncpy(font.lfFaceName, t.faceName.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirect(&font);
}

// Position and size are rounded separately and then added, so equal sizes give equal pixels
// wherever they stand. With u.x = 6, x = 7 gives 10.5, rounded to 11, and cx = 50 gives 75, so
// right is 86.
RECT ToPixels(const DialogBaseUnits& u, short x, short y, short cx, short cy) {
  int left = MulDivRound(x, u.x, 4);
  int top = MulDivRound(y, u.y, 8);
  return RECT{left, top, left + MulDivRound(cx, u.x, 4), top + MulDivRound(cy, u.y, 8)};
}

// Screen position of a top-level dialog of size `size` (left/top hold the template position).
POINT PlaceTopLevel(const DialogTemplate& t, RECT pixels, HWND owner) {
  int width = pixels.right - pixels.left;
  int height = pixels.bottom - pixels.top;
  // WS_CAPTION is made of two style bits, so the whole mask must match; a plain border sets one of
  // them.
  bool captioned = (t.style & WS_CAPTION) == WS_CAPTION;
  bool centre = (t.style & DS_CENTER) || ((t.style & DS_MODALFRAME) && captioned && t.x == 0 && t.y == 0);
  if (centre) return CentredPosition(SIZE{width, height}, (t.style & DS_CENTER) ? nullptr : owner);
  POINT at{pixels.left, pixels.top};
  // Without DS_ABSALIGN the template position counts from the owner's client area; with it, or
  // without an owner, it already is a screen position.
  if (!(t.style & DS_ABSALIGN) && owner != nullptr) ClientToScreen(owner, &at);
  return at;
}

// An empty result means the name is absent or its ordinal is unknown. Both callers treat that as
// failure, except that a dialog without a class name gets "#32770" before asking.
std::string ClassOf(const TemplateName& name) {
  if (!name.present) return {};
  if (!name.isOrdinal) return name.text;
  const char* predefined = PredefinedClassName(name.ordinal);
  return predefined ? predefined : std::string{};
}

// A false return makes the caller tear down the whole dialog. An icon that fails to load does not
// count as failure.
bool CreateItem(HWND dialog, HINSTANCE instance, const DialogItemTemplate& item, const DialogBaseUnits& units,
                HFONT font) {
  std::string className = ClassOf(item.windowClass);
  if (className.empty()) return false;
  // An ordinal title names a resource, so the window text stays empty. The conditional yields a
  // temporary, which the reference keeps alive to the end of the function.
  const std::string& text = item.title.isOrdinal ? std::string{} : item.title.text;
  RECT r = ToPixels(units, item.x, item.y, item.cx, item.cy);
  // For a child window the menu parameter carries the control id, which is why WS_CHILD is forced
  // on below.
  auto id = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id));
  HWND control = CreateWindowEx(item.exStyle, className.c_str(), text.c_str(), item.style | WS_CHILD, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, dialog, id, instance, nullptr);
  if (control == nullptr) return false;
  if (font != nullptr) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  bool isStaticIcon = className == "STATIC" && (item.style & SS_TYPEMASK) == SS_ICON;
  if (isStaticIcon && item.title.present) {
    LPCSTR iconName = item.title.isOrdinal ? MAKEINTRESOURCE(item.title.ordinal) : item.title.text.c_str();
    HICON icon = LoadIcon(instance ? instance : GetModuleHandle(nullptr), iconName);
    if (icon != nullptr) SendMessage(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
  return true;
}

}  // namespace

POINT CentredPosition(SIZE size, HWND owner) {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT around = work;
  if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
  // An owner spanning 1800 to 2000 and a dialog 300 wide give 1800 + (200 - 300) / 2 = 1750; on a
  // work area ending at 1920 the clamp below moves that to 1620.
  POINT at{around.left + (around.right - around.left - size.cx) / 2,
           around.top + (around.bottom - around.top - size.cy) / 2};
  // A centred dialog is meant to be seen whole.
  at.x = std::max<LONG>(work.left, std::min<LONG>(at.x, work.right - size.cx));
  // The work area's top is applied last, so a dialog taller than the area keeps its top edge, and
  // with it the caption, in view.
  at.y = std::max<LONG>(work.top, std::min<LONG>(at.y, work.bottom - size.cy));
  return at;
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const void* data, std::size_t size, HWND parent, DLGPROC dialogProc,
                              LPARAM initParam, bool modal) {
  DialogTemplate t;
  if (!ParseDialogTemplate(data, size, &t)) return nullptr;
  RegisterSystemClasses();
  std::string className = t.windowClass.present ? ClassOf(t.windowClass) : "#32770";
  if (className.empty()) return nullptr;

  HFONT ownedFont = t.hasFont ? CreateTemplateFont(t) : nullptr;
  // This font also sets the base units, so a failed template font changes the dialog's size along
  // with its text.
  HFONT font = ownedFont ? ownedFont : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  DialogBaseUnits units = BaseUnitsOfFont(font);
  RECT pixels = ToPixels(units, t.x, t.y, t.cx, t.cy);
  bool child = (t.style & WS_CHILD) != 0;
  // A top-level dialog is owned by the parent's root window, so passing a control as parent still
  // disables and centres on the whole window.
  HWND owner = child ? parent : (parent ? GetAncestor(parent, GA_ROOT) : nullptr);
  POINT at = child ? POINT{pixels.left, pixels.top} : PlaceTopLevel(t, pixels, owner);

  // WS_VISIBLE is held back until after WM_INITDIALOG.
  HWND dialog =
      CreateWindowEx(t.exStyle, className.c_str(), t.caption.c_str(), t.style & ~WS_VISIBLE, at.x, at.y,
                     pixels.right - pixels.left, pixels.bottom - pixels.top, owner, nullptr, instance, nullptr);
  if (dialog == nullptr) {
    // No state exists yet to own the font, so it is deleted here; from AddDialogState on,
    // ForgetDialogState does it.
    if (ownedFont) DeleteObject(reinterpret_cast<HGDIOBJ>(ownedFont));
    return nullptr;
  }
  DialogState& state = AddDialogState(dialog);
  state.units = units;
  state.ownedFont = ownedFont;
  state.font = font;
  // An owner that is already disabled is not recorded, so ending this dialog does not enable what
  // something else disabled.
  if (modal && !child && owner != nullptr && IsWindowEnabled(owner)) {
    EnableWindow(owner, FALSE);
    state.disabledOwner = owner;
  }
  // Set after creation, so the dialog procedure does not see the messages sent during
  // CreateWindowEx.
  SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
  if (t.hasFont) SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const DialogItemTemplate& item : t.items) {
    if (!CreateItem(dialog, instance, item, units, t.hasFont ? font : nullptr)) {
      DestroyWindow(dialog);
      return nullptr;
    }
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  LRESULT focusDefault = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  // The dialog procedure may have destroyed the dialog while handling WM_INITDIALOG.
  if (!IsWindow(dialog)) return nullptr;
  // A zero answer means the dialog procedure has placed the focus itself.
  if (focusDefault && first != nullptr) {
    SetFocus(first);
    if (DialogState* s = FindDialogState(dialog)) s->lastFocus = first;
  }
  DialogState* after = FindDialogState(dialog);
  // A dialog ended during WM_INITDIALOG stays hidden; a modal loop then collects its result at
  // once.
  if ((t.style & WS_VISIBLE) && after != nullptr && !after->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

HWND CreateDialogFromResource(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                              LPARAM initParam, bool modal) {
  HMODULE module = instance ? instance : GetModuleHandle(nullptr);
  HRSRC resource = FindResource(module, templateName, RT_DIALOG);
  if (resource == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(module, resource);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (data == nullptr) return nullptr;
  return CreateDialogFromTemplate(instance, data, SizeofResource(module, resource), parent, dialogProc, initParam,
                                  modal);
}

}  // namespace platform::win

HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC dialogProc,
                               LPARAM initParam) {
  // A template in memory comes without its size; like the platform, we trust the caller's bytes to
  // be a whole template, and the reader stops at its own counts and terminators.
  return platform::win::CreateDialogFromTemplate(instance, dialogTemplate, SIZE_MAX, parent, dialogProc, initParam);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam) {
  return platform::win::CreateDialogFromResource(instance, templateName, parent, dialogProc, initParam, false);
}
