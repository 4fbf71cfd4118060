// The window tree: state, relations, window data (GetWindowLong) and window text.
#include <algorithm>
#include <cstring>

#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {

// Built on the first call and never deleted, so it stays usable while other static objects are
// being destroyed at exit.
UiState& Ui() {
  static UiState* state = [] {
    auto* created = new UiState;
    created->desktop.proc = DefWindowProc;
    created->desktop.style = WS_VISIBLE;
    return created;
  }();
  return *state;
}

// Keeps a coordinate within the signed 16-bit range.
int ClampPosition(int value) { return std::clamp(value, -32768, 32767); }

// A negative extent becomes 0, so a size clamped here cannot invert a rectangle.
int ClampExtent(int value) { return std::clamp(value, 0, 32767); }

// Looks the handle up by value without dereferencing it, so a handle whose window is gone can be
// tested. The desktop is not looked up in the live set and needs its own test.
bool Alive(HWND hwnd) { return hwnd != nullptr && (hwnd == &Ui().desktop || Ui().live.count(hwnd) != 0); }

// Reads through the handle, so the caller must have checked that it is alive.
bool IsTopLevel(HWND hwnd) { return hwnd != &Ui().desktop && hwnd->parent == nullptr; }

HWND TopLevelOf(HWND hwnd) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop) return nullptr;
  while (hwnd->parent != nullptr) hwnd = hwnd->parent;
  return hwnd;
}

// A window counts as within itself. Owners are not followed, so an owned popup is not within its
// owner.
bool IsWithin(HWND ancestor, HWND hwnd) {
  for (HWND walk = hwnd; walk != nullptr; walk = walk->parent) {
    if (walk == ancestor) return true;
  }
  return false;
}

// Child rectangles are relative to their parent, so the offsets add up: a child at (10, 20) in a
// top-level window at (100, 50) starts at (110, 70) on the screen.
POINT ScreenOrigin(HWND hwnd) {
  POINT origin{0, 0};
  if (hwnd == &Ui().desktop) return origin;
  for (HWND walk = hwnd; walk != nullptr; walk = walk->parent) {
    origin.x += walk->rect.left;
    origin.y += walk->rect.top;
  }
  return origin;
}

// Stops before adding the top-level window's own position, giving an offset inside that window:
// (10, 20) for the child in the example above.
POINT SurfaceOrigin(HWND hwnd) {
  POINT origin{0, 0};
  for (HWND walk = hwnd; walk != nullptr && walk->parent != nullptr; walk = walk->parent) {
    origin.x += walk->rect.left;
    origin.y += walk->rect.top;
  }
  return origin;
}

HWND WindowForNative(NativeId id) {
  // A window without a native counterpart holds 0, so a search for 0 could return one of those.
  if (id == 0) return nullptr;
  for (HWND top : Ui().desktop.children) {
    if (top->native == id) return top;
  }
  return nullptr;
}

namespace {

// Top-level windows have a null parent yet are listed under the desktop. The result is the live
// list, not a copy, so changes to the tree affect it.
std::vector<HWND>& SiblingsOf(HWND hwnd) {
  return hwnd->parent != nullptr ? hwnd->parent->children : Ui().desktop.children;
}

template <typename T>
bool ExtraBytes(HWND hwnd, int index, T** where) {
  // The sign is tested before the cast, which would turn a negative index into a huge one. With 8
  // extra bytes, a 4-byte value fits at index 4 but not at 5.
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > hwnd->extra.size()) return false;
  *where = reinterpret_cast<T*>(hwnd->extra.data() + index);
  return true;
}

template <typename T>
T ReadExtra(HWND hwnd, int index) {
  T* where = nullptr;
  if (!ExtraBytes(hwnd, index, &where)) return 0;
  T value;
  // Copied bytewise because the index may be any offset, aligned for the type or not.
  std::memcpy(&value, where, sizeof value);
  return value;
}

template <typename T>
T WriteExtra(HWND hwnd, int index, T value) {
  T* where = nullptr;
  if (!ExtraBytes(hwnd, index, &where)) return 0;
  T previous;
  std::memcpy(&previous, where, sizeof previous);
  std::memcpy(where, &value, sizeof value);
  return previous;
}

// Visits each child before its own descendants. FALSE from the callback unwinds through every
// level and ends the whole walk.
BOOL EnumDescendants(HWND parent, WNDENUMPROC callback, LPARAM param) {
  // The callback may create or destroy windows, so the walk uses a copy and rechecks each handle
  // before and after the call.
  std::vector<HWND> children = parent->children;
  for (HWND child : children) {
    if (!Alive(child)) continue;
    if (!callback(child, param)) return FALSE;
    if (Alive(child) && !EnumDescendants(child, callback, param)) return FALSE;
  }
  return TRUE;
}

}  // namespace

}  // namespace platform::win

using platform::win::Alive;
using platform::win::Ui;

HWND GetDesktopWindow() { return &Ui().desktop; }

BOOL IsWindow(HWND hwnd) { return Alive(hwnd) ? TRUE : FALSE; }

// One hidden ancestor is enough to make the window not visible, whatever its own style says.
BOOL IsWindowVisible(HWND hwnd) {
  if (!Alive(hwnd)) return FALSE;
  for (HWND walk = hwnd; walk != nullptr; walk = walk->parent) {
    if ((walk->style & WS_VISIBLE) == 0) return FALSE;
  }
  return TRUE;
}

BOOL IsIconic(HWND hwnd) { return Alive(hwnd) && (hwnd->style & WS_MINIMIZE) != 0; }

BOOL IsZoomed(HWND hwnd) { return Alive(hwnd) && (hwnd->style & WS_MAXIMIZE) != 0; }

// The climb ends at the first window without WS_CHILD, and a window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (!Alive(parent) || !Alive(hwnd)) return FALSE;
  for (HWND walk = hwnd; walk->parent != nullptr && (walk->style & WS_CHILD) != 0; walk = walk->parent) {
    if (walk->parent == parent) return TRUE;
  }
  return FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) { return Alive(hwnd) && (hwnd->style & WS_DISABLED) == 0; }

// Returns whether the window was disabled before, not whether the call succeeded. WM_ENABLE is
// sent only when the state really changes, and after the style bit is updated, so its handler sees
// the new state.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!Alive(hwnd)) return FALSE;
  BOOL wasDisabled = (hwnd->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    hwnd->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    hwnd->style |= WS_DISABLED;
    // A disabled window must not keep receiving input, so capture and focus are dropped even when
    // a descendant holds them.
    if (Ui().capture != nullptr && platform::win::IsWithin(hwnd, Ui().capture)) ReleaseCapture();
    if (Ui().focus != nullptr && platform::win::IsWithin(hwnd, Ui().focus)) SetFocus(nullptr);
    SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

// For a window without WS_CHILD this is the owner, which GetAncestor with GA_PARENT does not
// return.
HWND GetParent(HWND hwnd) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop) return nullptr;
  if ((hwnd->style & WS_CHILD) != 0) return hwnd->parent;
  return hwnd->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return hwnd->parent != nullptr ? hwnd->parent : &Ui().desktop;
    case GA_ROOT:
      return platform::win::TopLevelOf(hwnd);
    // Climbs parents first, then owners: for a button in a dialog owned by a frame, the result is
    // the frame.
    case GA_ROOTOWNER: {
      HWND root = platform::win::TopLevelOf(hwnd);
      while (root->owner != nullptr) root = root->owner;
      return root;
    }
    default:
      return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT command) {
  if (!Alive(hwnd)) return nullptr;
  if (command == GW_CHILD) return hwnd->children.empty() ? nullptr : hwnd->children.front();
  if (command == GW_OWNER) return hwnd == &Ui().desktop ? nullptr : hwnd->owner;
  // The desktop has no siblings; its null parent would make SiblingsOf return its own children.
  if (hwnd == &Ui().desktop) return nullptr;
  std::vector<HWND>& siblings = platform::win::SiblingsOf(hwnd);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == siblings.begin() ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd == nullptr ? &Ui().desktop : hwnd, GW_CHILD); }

// Searches direct children only, and the first match wins when ids repeat.
HWND GetDlgItem(HWND dialog, int id) {
  if (!Alive(dialog)) return nullptr;
  for (HWND child : dialog->children) {
    if (child->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return Alive(hwnd) ? static_cast<int>(hwnd->id) : 0; }

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
  if (callback == nullptr) return FALSE;
  // A copy, since the callback may change the desktop's list while it is being walked.
  std::vector<HWND> tops = Ui().desktop.children;
  for (HWND top : tops) {
    if (Alive(top) && !callback(top, param)) return FALSE;
  }
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
  if (callback == nullptr) return FALSE;
  // A null parent enumerates the top-level windows only, without descending into them.
  if (parent == nullptr) return EnumWindows(callback, param);
  if (!Alive(parent)) return FALSE;
  return platform::win::EnumDescendants(parent, callback, param);
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  if (!Alive(hwnd)) return 0;
  // Non-negative indexes are byte offsets into the window's extra bytes; the negative ones name
  // fixed fields.
  if (index >= 0) return platform::win::ReadExtra<LONG_PTR>(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(hwnd->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(hwnd->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(hwnd->parent != nullptr ? hwnd->parent : hwnd->owner);
    case GWL_STYLE:
      return static_cast<LONG_PTR>(hwnd->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(hwnd->exStyle);
    case GWLP_USERDATA:
      return hwnd->userData;
    case GWLP_ID:
      return hwnd->id;
    default:
      return 0;
  }
}

// Returns the previous value, so 0 can mean either failure or a field that held 0.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  if (!Alive(hwnd) || hwnd == &Ui().desktop) return 0;
  if (index >= 0) return platform::win::WriteExtra<LONG_PTR>(hwnd, index, value);
  LONG_PTR previous = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is ignored, leaving the window with the one it had.
      if (value != 0) hwnd->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      hwnd->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_HWNDPARENT:
      // A window with a parent is left as it is: this sets owners and does not move a child to
      // another parent.
      if (hwnd->parent == nullptr) {
        HWND owner = reinterpret_cast<HWND>(value);
        // Ownership is held by top-level windows, so naming a control as owner picks the window
        // that contains it.
        hwnd->owner = Alive(owner) && owner != hwnd ? platform::win::TopLevelOf(owner) : nullptr;
      }
      break;
    case GWL_STYLE:
      hwnd->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      hwnd->exStyle = static_cast<DWORD>(value);
      break;
    case GWLP_USERDATA:
      hwnd->userData = value;
      break;
    case GWLP_ID:
      hwnd->id = value;
      break;
    default:
      return 0;
  }
  return previous;
}

LONG GetWindowLong(HWND hwnd, int index) {
  // Extra bytes are read at LONG size here, because the LONG_PTR read would need 8 bytes on a
  // 64-bit build and refuse the last 4-byte slot.
  if (index >= 0) return Alive(hwnd) ? platform::win::ReadExtra<LONG>(hwnd, index) : 0;
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  if (index >= 0) return Alive(hwnd) ? platform::win::WriteExtra<LONG>(hwnd, index, value) : 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    // Passing through DWORD keeps a style with the top bit set, negative as a LONG, from being
    // sign-extended to 64 bits.
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  }
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

// The text goes through the window procedure, so a control can react to or refuse it.
BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!Alive(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount) {
  if (!Alive(hwnd) || buffer == nullptr || maxCount <= 0) return 0;
  // Leaves an empty string in the buffer if the window procedure does not answer WM_GETTEXT.
  buffer[0] = '\0';
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!Alive(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
