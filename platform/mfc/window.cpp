/*
 * Binds window objects to window handles through one process-wide map and sends each message of a
 * routed window to its object. Creation and subclassing first enter the object in the map and then
 * install AfxWndProc, which looks the object up by handle. While a message is handled it lies on a
 * shared stack, from which Default and the reflection helpers take the raw parameters again. A
 * parent offers control notifications to the control's own object before it searches its own map.
 * Neither the map nor the stack is locked, so this code has to stay on one thread.
 */
#include "platform/mfc/window.h"

#include <unordered_map>
#include <vector>

#include "platform/mfc/app.h"
#include "platform/mfc/temporary.h"

namespace {

// The map owns nothing. An object's entry has to leave through Unbind before the object dies, or a
// later lookup would return a dangling pointer.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// The message each running window procedure is handling, innermost last, for Default().
struct CurrentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Handlers can send further messages and so re-enter AfxWndProc, which is why this is a stack. A
// nested push may reallocate the vector, so readers copy the top entry before they call out.
std::vector<CurrentMessage>& MessageStack() {
  static std::vector<CurrentMessage> stack;
  return stack;
}

}  // namespace

CWnd* mfc::detail::WindowOf(std::uintptr_t handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }
// The permanent lookup is enough here, because a temporary wrapper is a plain CWnd and would fail
// the cast. The result is null for an unbound handle and for an object of another class.
CScrollBar* mfc::detail::ScrollBarOf(std::uintptr_t handle) {
  return dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(handle)));
}
CDC* mfc::detail::DCOf(std::uintptr_t handle) { return CDC::FromHandle(reinterpret_cast<HDC>(handle)); }

// ---- Binding windows to objects ----

const CWnd CWnd::wndTop(HWND_TOP);
// These special values go through the private constructor, which leaves m_permanent false, so the
// destructor never hands them to DestroyWindow.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// An attached window is destroyed too, so call Detach first to keep it. The derived part of the
// object is already gone here, so messages sent during destruction reach only CWnd's own virtual
// methods. A routed window is unbound by AfxWndProc on WM_NCDESTROY, hence the second test of
// m_permanent.
CWnd::~CWnd() {
  if (m_permanent && m_hWnd) {
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    // A window that was only attached never routes its WM_NCDESTROY through the object.
    if (m_permanent) Unbind();
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto found = PermanentMap().find(hwnd);
  return found == PermanentMap().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // A bound object comes first, so the caller gets the derived object and not a second wrapper. A
  // temporary wrapper keeps m_permanent false, and its destruction therefore leaves the window
  // alone.
  if (CWnd* permanent = FromHandlePermanent(hwnd)) return permanent;
  static mfc::detail::TemporaryMap<CWnd> map([](CWnd* w) { w->m_hWnd = nullptr; });
  return map.Get(hwnd, [hwnd] {
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    return wrapper;
  });
}

// Attach and CreateEx refuse an object that already has a handle, because an older entry for that
// handle would stay in the map.
void CWnd::BindPermanent(HWND hwnd) {
  // An object still bound to a destroyed window whose handle came back must let go of it first.
  auto stale = PermanentMap().find(hwnd);
  if (stale != PermanentMap().end() && stale->second != this) stale->second->Unbind();
  m_hWnd = hwnd;
  m_permanent = true;
  PermanentMap()[hwnd] = this;
}

void CWnd::Unbind() {
  if (m_permanent) {
    auto found = PermanentMap().find(m_hWnd);
    // The entry may already belong to another object that took over the handle, so only this
    // object's own entry is erased.
    if (found != PermanentMap().end() && found->second == this) PermanentMap().erase(found);
  }
  m_permanent = false;
  m_hWnd = nullptr;
  // A procedure left here would be called for the next window this object is bound to.
  m_pfnSuper = nullptr;
}

void CWnd::SubclassBound() {
  LONG_PTR previous = ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  WNDPROC previousProc = reinterpret_cast<WNDPROC>(previous);
  // If AfxWndProc was already installed, m_pfnSuper stays null. Storing it would make
  // DefWindowProc call AfxWndProc again, which would call the object again without end.
  if (previousProc != &AfxWndProc) m_pfnSuper = previousProc;
}

BOOL CWnd::Attach(HWND hwnd) {
  if (m_hWnd || !hwnd || !::IsWindow(hwnd) || FromHandlePermanent(hwnd)) return FALSE;
  BindPermanent(hwnd);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  // The procedure is restored before Unbind clears m_pfnSuper. With no saved procedure the window
  // keeps the one it has; if that is AfxWndProc, its messages then go to the system default.
  if (hwnd && m_pfnSuper && ::IsWindow(hwnd)) {
    ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  Unbind();
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  // The object is bound but the old procedure is still installed, so an override can use m_hWnd
  // while messages it sends still get the old handling.
  PreSubclassWindow();
  SubclassBound();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent || !parent->m_hWnd) return FALSE;
  // An unknown id gives a null handle, which Attach turns into FALSE.
  return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// Runs inside CreateWindowEx with the object that CreateEx passed as context. Binding here, and
// not after the call returns, lets the object receive messages sent during the rest of creation.
void CWnd::CreationHook(HWND hwnd, void* context) {
  CWnd* window = static_cast<CWnd*>(context);
  window->BindPermanent(hwnd);
  window->PreSubclassWindow();
  window->SubclassBound();
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param) {
  if (m_hWnd) return FALSE;
  ::SetNextWindowCreateHook(&CWnd::CreationHook, this);
  HWND hwnd = ::CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                               AfxGetInstanceHandle(), param);
  // A class that does not exist creates nothing and must not leave the hook armed.
  ::SetNextWindowCreateHook(nullptr, nullptr);
  if (!hwnd) {
    // Creation can fail after the hook has bound the object. If WM_NCDESTROY has not unbound it by
    // now, the dead handle must be dropped here.
    if (m_hWnd) Unbind();
    return FALSE;
  }
  return m_hWnd == hwnd;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  // Edges become sizes: left 10 and right 110 give a width of 100. The id travels in the menu
  // parameter, which holds the control id for a child window.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND hwnd = m_hWnd;
  BOOL destroyed = ::DestroyWindow(hwnd);
  // A routed window has already been unbound by WM_NCDESTROY, so this serves a window that was
  // only attached. The comparison spares a new window bound in the meantime.
  if (destroyed && m_hWnd == hwnd) Unbind();
  return destroyed;
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// ---- Message routing ----

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* window = CWnd::FromHandlePermanent(hwnd);
  if (!window) return ::DefWindowProc(hwnd, message, wParam, lParam);
  mfc::HandlerScope scope;
  MessageStack().push_back({hwnd, message, wParam, lParam});
  LRESULT result = window->WindowProc(message, wParam, lParam);
  MessageStack().pop_back();
  // The handle is looked up again because the handler may have unbound the object or bound
  // another; the old pointer is compared, not dereferenced.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == window) {
    window->Unbind();
    window->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT scratch = 0;
  if (!result) result = &scratch;
  if (message == WM_COMMAND) {
    // Commands are matched by id and code instead of by message number, so they skip the lookup
    // below. An unhandled one goes on to DefWindowProc.
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    *result = 0;
    return OnNotify(wParam, lParam, result);
  }
  const mfc::MessageMapEntry* entry = mfc::FindEntry(GetMessageMap(), mfc::EntryKind::Message, message, 0, 0);
  if (!entry) return FALSE;
  *result = entry->handler(this, wParam, lParam);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed control keeps its built-in behaviour only because unhandled messages still reach
  // its former procedure.
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Replays the raw parameters from the stack, so a handler's changes to its unpacked arguments,
// such as a moved point, have no effect here. An object whose window is not the one on top gets 0.
LRESULT CWnd::Default() {
  const std::vector<CurrentMessage>& stack = MessageStack();
  if (stack.empty() || stack.back().hwnd != m_hWnd) return 0;
  CurrentMessage current = stack.back();
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  if (!msg) return FALSE;
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    CWnd* window = FromHandlePermanent(hwnd);
    if (window && window->PreTranslateMessage(msg)) return TRUE;
    // The stop window itself has been asked by now. For a popup, GetParent returns the owner, so
    // without the style test the walk would cross from a dialog into its owner.
    if (hwnd == stop || !(::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  // lParam is null for menu and accelerator commands, which go straight to the map. A wParam of
  // 0x000103E9 splits into id 1001 and code 1.
  if (control && ReflectLastMsg(control)) return TRUE;
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header) return FALSE;
  // A notification the control handles itself never reaches this window's own map.
  if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, result)) return TRUE;
  const mfc::MessageMapEntry* entry = mfc::FindEntry(GetMessageMap(), mfc::EntryKind::Notify, WM_NOTIFY, header->code,
                                                     static_cast<UINT>(header->idFrom));
  if (!entry) return FALSE;
  *result = entry->handler(this, 0, lParam);
  return TRUE;
}

// Works only while a message is being handled, since it forwards the top of the stack. A control
// without a bound object gets nothing and the result is FALSE.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  const std::vector<CurrentMessage>& stack = MessageStack();
  CWnd* control = FromHandlePermanent(child);
  if (stack.empty() || !control) return FALSE;
  CurrentMessage current = stack.back();
  LRESULT scratch = 0;
  return control->OnChildNotify(current.message, current.wParam, current.lParam, result ? result : &scratch);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const mfc::MessageMap* map = GetMessageMap();
  const mfc::MessageMapEntry* entry = nullptr;
  switch (message) {
    case WM_COMMAND:
      // Matched by notification code alone; the control's id is left at 0 because the map searched
      // is the control's own.
      entry = mfc::FindEntry(map, mfc::EntryKind::ReflectCommand, WM_COMMAND, HIWORD(wParam), 0);
      break;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header) entry = mfc::FindEntry(map, mfc::EntryKind::ReflectNotify, WM_NOTIFY, header->code, 0);
      break;
    }
    default:
      // The offset keeps a reflected WM_HSCROLL apart from a WM_HSCROLL sent to the control
      // itself.
      entry = mfc::FindEntry(map, mfc::EntryKind::Message, WM_REFLECT_BASE + message, 0, 0);
      break;
  }
  if (!entry) return FALSE;
  LRESULT value = entry->handler(this, wParam, lParam);
  if (result) *result = value;
  return TRUE;
}

LRESULT CWnd::ReflectDefault(HWND child) {
  LRESULT result = 0;
  // A handled reflection ends here; otherwise the parent's default processing runs.
  if (child && ReflectLastMsg(child, &result)) return result;
  return Default();
}

// ---- The root message map and the default handlers ----

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
  const std::vector<CurrentMessage>& stack = MessageStack();
  // lParam is the sending control, or null for the window's own scroll bars, which get default
  // processing. Reading the raw handle also reaches a sender that is not a CScrollBar.
  ReflectDefault(stack.empty() ? nullptr : reinterpret_cast<HWND>(stack.back().lParam));
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
  const std::vector<CurrentMessage>& stack = MessageStack();
  ReflectDefault(stack.empty() ? nullptr : reinterpret_cast<HWND>(stack.back().lParam));
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  // Menu items (owner-draw type 1) have no control to reflect to.
  constexpr UINT kMenuItem = 1;
  // For a menu item hwndItem holds a menu handle, which must not be looked up as a window.
  ReflectDefault(item && item->CtlType != kMenuItem ? item->hwndItem : nullptr);
}
