// Message maps: each class that handles messages has a static table of message → handler, searched
// from the object's own class up through its bases. An entry binds a message (and, for commands and
// notifications, a code and a control id) to a handler through a small adapter that unpacks wParam
// and lParam into the handler's typed arguments.
//
//   BEGIN_MESSAGE_MAP(SkinDialog, CDialog)
//     ON_WM_PAINT()
//     ON_WM_LBUTTONDOWN()
//   END_MESSAGE_MAP()
#pragma once

#include <tuple>
#include <type_traits>

#include "platform/mfc/geometry.h"
#include "platform/win/types.h"

class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;
struct NMHDR;

namespace mfc {

// What an entry's adapter receives; it returns the message's result.
using Handler = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// Entry kinds beyond plain window messages.
enum class EntryKind : UINT {
  Message,         // window message `message`
  Command,         // WM_COMMAND from a menu, accelerator or control with id in [id, lastId] and `code`
  Notify,          // WM_NOTIFY with `code` from control id in [id, lastId]
  ReflectCommand,  // a WM_COMMAND notification `code` reflected to the sending control
  ReflectNotify,   // a WM_NOTIFY notification `code` reflected to the sending control
};
// Other notifications reflected to the sending control arrive there as the plain message
// WM_REFLECT_BASE + message (WM_DRAWITEM, WM_HSCROLL, WM_VSCROLL).

struct MessageMapEntry {
  EntryKind kind;
  UINT message;
  UINT code;
  UINT id;
  UINT lastId;
  Handler handler;
};

struct MessageMap {
  const MessageMap* (*base)();     // null for the root
  const MessageMapEntry* entries;  // ends with a null handler
};

// Finds the first entry of the map chain that matches, searching derived maps first.
const MessageMapEntry* FindEntry(const MessageMap* map, EntryKind kind, UINT message, UINT code, UINT id);

namespace detail {

template <typename T>
struct MemberTraits;
template <typename C, typename R, typename... A>
struct MemberTraits<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
  template <std::size_t N>
  using Arg = std::tuple_element_t<N, std::tuple<A...>>;
};

template <auto F>
using ClassOf = typename MemberTraits<decltype(F)>::Class;

template <auto F, typename... Args>
LRESULT Call(CCmdTarget* target, Args... args) {
  auto* self = static_cast<ClassOf<F>*>(target);
  using Result = typename MemberTraits<decltype(F)>::Result;
  if constexpr (std::is_void_v<Result>) {
    (self->*F)(args...);
    return 0;
  } else if constexpr (std::is_pointer_v<Result>) {
    return reinterpret_cast<LRESULT>((self->*F)(args...));
  } else {
    return static_cast<LRESULT>((self->*F)(args...));
  }
}

// Lookups of window objects for the adapters (defined with CWnd).
CWnd* WindowOf(std::uintptr_t handle);
CScrollBar* ScrollBarOf(std::uintptr_t handle);
CDC* DCOf(std::uintptr_t handle);

// Ends every table.
inline constexpr MessageMapEntry kEndOfMap = {EntryKind::Message, 0, 0, 0, 0, nullptr};

template <auto F>
LRESULT NoArgs(CCmdTarget* t, WPARAM, LPARAM) {
  return Call<F>(t);
}
template <auto F>
LRESULT WithMessage(CCmdTarget* t, WPARAM w, LPARAM l) {
  return Call<F>(t, w, l);
}
template <auto F>
LRESULT Mouse(CCmdTarget* t, WPARAM w, LPARAM l) {
  return Call<F>(t, static_cast<UINT>(w), CPoint(l));
}
template <auto F>
LRESULT ScreenPoint(CCmdTarget* t, WPARAM, LPARAM l) {
  return Call<F>(t, CPoint(l));
}
template <auto F>
LRESULT WindowInLParam(CCmdTarget* t, WPARAM, LPARAM l) {
  return Call<F>(t, WindowOf(static_cast<std::uintptr_t>(l)));
}
template <auto F>
LRESULT WindowInWParam(CCmdTarget* t, WPARAM w, LPARAM) {
  return Call<F>(t, WindowOf(w));
}
template <auto F>
LRESULT EraseBackground(CCmdTarget* t, WPARAM w, LPARAM) {
  return Call<F>(t, DCOf(w));
}
template <auto F>
LRESULT Timer(CCmdTarget* t, WPARAM w, LPARAM) {
  return Call<F>(t, static_cast<UINT_PTR>(w));
}
template <auto F>
LRESULT SysCommand(CCmdTarget* t, WPARAM w, LPARAM l) {
  return Call<F>(t, static_cast<UINT>(w), l);
}
template <auto F>
LRESULT Create(CCmdTarget* t, WPARAM, LPARAM l) {
  return Call<F>(t, reinterpret_cast<CREATESTRUCT*>(l));
}
template <auto F>
LRESULT WindowPos(CCmdTarget* t, WPARAM, LPARAM l) {
  return Call<F>(t, reinterpret_cast<WINDOWPOS*>(l));
}
template <auto F>
LRESULT Size(CCmdTarget* t, WPARAM w, LPARAM l) {
  return Call<F>(t, static_cast<UINT>(w), static_cast<int>(LOWORD(static_cast<DWORD_PTR>(l))),
                 static_cast<int>(HIWORD(static_cast<DWORD_PTR>(l))));
}
template <auto F>
LRESULT SetCursor(CCmdTarget* t, WPARAM w, LPARAM l) {
  return Call<F>(t, WindowOf(w), static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(l))),
                 static_cast<UINT>(HIWORD(static_cast<DWORD_PTR>(l))));
}
template <auto F>
LRESULT DrawItem(CCmdTarget* t, WPARAM w, LPARAM l) {
  return Call<F>(t, static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
}
// OnHScroll(UINT code, UINT pos, CScrollBar* or CWnd* control).
template <auto F>
LRESULT Scroll(CCmdTarget* t, WPARAM w, LPARAM l) {
  auto* self = static_cast<ClassOf<F>*>(t);
  UINT code = LOWORD(w);
  UINT pos = HIWORD(w);
  auto handle = static_cast<std::uintptr_t>(l);
  if constexpr (std::is_same_v<typename MemberTraits<decltype(F)>::template Arg<2>, CScrollBar*>) {
    (self->*F)(code, pos, ScrollBarOf(handle));
  } else {
    (self->*F)(code, pos, WindowOf(handle));
  }
  return 0;
}
template <auto F>
LRESULT ReflectedScroll(CCmdTarget* t, WPARAM w, LPARAM) {
  return Call<F>(t, static_cast<UINT>(LOWORD(w)), static_cast<UINT>(HIWORD(w)));
}
template <auto F>
LRESULT Notify(CCmdTarget* t, WPARAM, LPARAM l) {
  LRESULT result = 0;
  Call<F>(t, reinterpret_cast<NMHDR*>(l), &result);
  return result;
}

}  // namespace detail
}  // namespace mfc

#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const ::mfc::MessageMap* GetThisMessageMap(); \
  const ::mfc::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
  const ::mfc::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const ::mfc::MessageMap* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                           \
    using TheBaseClass = baseClass;                                                        \
    static const ::mfc::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                           \
  ::mfc::detail::kEndOfMap                                                          \
  }                                                                                 \
  ;                                                                                 \
  static const ::mfc::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                      \
  }

#define MFC_ENTRY_(message, adapter, fn) \
  {::mfc::EntryKind::Message, message, 0, 0, 0, &::mfc::detail::adapter<&ThisClass::fn>},

#define ON_WM_PAINT() MFC_ENTRY_(WM_PAINT, NoArgs, OnPaint)
#define ON_WM_ERASEBKGND() MFC_ENTRY_(WM_ERASEBKGND, EraseBackground, OnEraseBkgnd)
#define ON_WM_TIMER() MFC_ENTRY_(WM_TIMER, Timer, OnTimer)
#define ON_WM_SYSCOMMAND() MFC_ENTRY_(WM_SYSCOMMAND, SysCommand, OnSysCommand)
#define ON_WM_QUERYDRAGICON() MFC_ENTRY_(WM_QUERYDRAGICON, NoArgs, OnQueryDragIcon)
#define ON_WM_CLOSE() MFC_ENTRY_(WM_CLOSE, NoArgs, OnClose)
#define ON_WM_DESTROY() MFC_ENTRY_(WM_DESTROY, NoArgs, OnDestroy)
#define ON_WM_CREATE() MFC_ENTRY_(WM_CREATE, Create, OnCreate)
#define ON_WM_WINDOWPOSCHANGING() MFC_ENTRY_(WM_WINDOWPOSCHANGING, WindowPos, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() MFC_ENTRY_(WM_WINDOWPOSCHANGED, WindowPos, OnWindowPosChanged)
#define ON_WM_LBUTTONDOWN() MFC_ENTRY_(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() MFC_ENTRY_(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() MFC_ENTRY_(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() MFC_ENTRY_(WM_RBUTTONDOWN, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() MFC_ENTRY_(WM_RBUTTONUP, Mouse, OnRButtonUp)
#define ON_WM_MOUSEMOVE() MFC_ENTRY_(WM_MOUSEMOVE, Mouse, OnMouseMove)
#define ON_WM_CAPTURECHANGED() MFC_ENTRY_(WM_CAPTURECHANGED, WindowInLParam, OnCaptureChanged)
#define ON_WM_KILLFOCUS() MFC_ENTRY_(WM_KILLFOCUS, WindowInWParam, OnKillFocus)
#define ON_WM_SETFOCUS() MFC_ENTRY_(WM_SETFOCUS, WindowInWParam, OnSetFocus)
#define ON_WM_HSCROLL() MFC_ENTRY_(WM_HSCROLL, Scroll, OnHScroll)
#define ON_WM_VSCROLL() MFC_ENTRY_(WM_VSCROLL, Scroll, OnVScroll)
#define ON_WM_SIZE() MFC_ENTRY_(WM_SIZE, Size, OnSize)
#define ON_WM_NCHITTEST() MFC_ENTRY_(WM_NCHITTEST, ScreenPoint, OnNcHitTest)
#define ON_WM_SETCURSOR() MFC_ENTRY_(WM_SETCURSOR, SetCursor, OnSetCursor)
#define ON_WM_DRAWITEM() MFC_ENTRY_(WM_DRAWITEM, DrawItem, OnDrawItem)
// LRESULT handler(WPARAM, LPARAM) for any message, typically WM_USER + n or WM_APP + n.
#define ON_MESSAGE(message, fn) MFC_ENTRY_(message, WithMessage, fn)

#define MFC_CODED_ENTRY_(kind, message, code, id, adapter, fn) \
  {::mfc::EntryKind::kind,  message,                           \
   static_cast<UINT>(code), static_cast<UINT>(id),             \
   static_cast<UINT>(id),   &::mfc::detail::adapter<&ThisClass::fn>},

// void handler() for a command id (menus, accelerators, and BN_CLICKED of buttons).
#define ON_COMMAND(id, fn) MFC_CODED_ENTRY_(Command, WM_COMMAND, 0, id, NoArgs, fn)
// void handler() for a control notification code from control id.
#define ON_CONTROL(code, id, fn) MFC_CODED_ENTRY_(Command, WM_COMMAND, code, id, NoArgs, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
// void handler(NMHDR*, LRESULT*) for a WM_NOTIFY code from control id.
#define ON_NOTIFY(code, id, fn) MFC_CODED_ENTRY_(Notify, WM_NOTIFY, code, id, Notify, fn)

// Notifications reflected back to the control that sent them.
#define ON_CONTROL_REFLECT(code, fn) MFC_CODED_ENTRY_(ReflectCommand, WM_COMMAND, code, 0, NoArgs, fn)
#define ON_NOTIFY_REFLECT(code, fn) MFC_CODED_ENTRY_(ReflectNotify, WM_NOTIFY, code, 0, Notify, fn)
// void HScroll(UINT code, UINT pos) / VScroll(UINT code, UINT pos) on the control itself.
#define ON_WM_HSCROLL_REFLECT() MFC_ENTRY_(WM_REFLECT_BASE + WM_HSCROLL, ReflectedScroll, HScroll)
#define ON_WM_VSCROLL_REFLECT() MFC_ENTRY_(WM_REFLECT_BASE + WM_VSCROLL, ReflectedScroll, VScroll)
