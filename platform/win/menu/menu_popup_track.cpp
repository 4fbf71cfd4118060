// TrackPopupMenu: a modal loop over the popup's levels. Mouse and keyboard messages are taken out of the
// queue here, before any window sees them, as the platform's menu loop does.
#include <deque>
#include <string>
#include <vector>

#include "platform/win/menu.h"
#include "platform/win/menu/menu_object.h"
#include "platform/win/menu/menu_popup.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace {

using platform::win::MenuItem;
using platform::win::PopupLevel;

class PopupTracker {
 public:
  PopupTracker(HWND owner, UINT flags) : owner_(owner), flags_(flags) {}

  bool Open(HMENU menu, int x, int y) { return OpenLevel(menu, x, y, flags_); }

  // Runs until an item is chosen or the menu is dismissed; the chosen command id, or 0.
  UINT Run() {
    HWND active = GetActiveWindow();
    if (!levels_.empty()) {
      SetCapture(levels_.front().window);
      HoldPointer(true);
    }
    // Peek and wait rather than GetMessage: a desktop event such as another program taking the focus may
    // post nothing, and must still be noticed.
    MSG msg;
    while (!done_) {
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          PostQuitMessage(static_cast<int>(msg.wParam));  // leave the quit for the owner's loop
          break;
        }
        Handle(msg);
      } else if (!Dismissed(active)) {
        WaitMessage();
      }
      if (Dismissed(active)) done_ = true;
    }
    if (!levels_.empty() && GetCapture() == levels_.front().window) ReleaseCapture();
    if (!levels_.empty()) HoldPointer(false);
    while (!levels_.empty()) CloseDeepest();
    return chosen_;
  }

 private:
  bool OpenLevel(HMENU menu, int x, int y, UINT align) {
    if (owner_ != nullptr && !(flags_ & TPM_NONOTIFY)) {
      SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    }
    levels_.emplace_back();
    if (!platform::win::OpenPopupLevel(levels_.back(), menu, x, y, align, owner_)) {
      levels_.pop_back();
      return false;
    }
    return true;
  }

  // A click anywhere outside the menu must reach it, even where no window of ours is.
  void HoldPointer(bool hold) {
    HWND popup = levels_.front().window;
    if (IsWindow(popup) && popup->native != 0) platform::CurrentBackend().HoldPointer(popup->native, hold);
  }

  void Handle(const MSG& msg) {
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
      Mouse(msg.message, msg.pt);
    } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      Key(static_cast<int>(msg.wParam));
    } else if (msg.message != WM_KEYUP && msg.message != WM_CHAR && msg.message != WM_SYSKEYUP) {
      DispatchMessage(&msg);
    }
  }

  // Another window taking the focus or the capture, or the owner going away, dismisses the menu.
  bool Dismissed(HWND wasActive) const {
    return (owner_ != nullptr && !IsWindow(owner_)) || !OursOrWas(GetActiveWindow(), wasActive) ||
           (!levels_.empty() && GetCapture() != levels_.front().window);
  }

  // True for the window that was active when the menu opened, and for the menu's own windows (a desktop
  // may hand the focus to a popup for a moment).
  bool OursOrWas(HWND window, HWND wasActive) const {
    if (window == wasActive) return true;
    for (const PopupLevel& level : levels_) {
      if (window != nullptr && window == level.window) return true;
    }
    return false;
  }

  void CloseDeepest() {
    platform::win::ClosePopupLevel(levels_.back());
    levels_.pop_back();
  }

  const MenuItem* Item(std::size_t level, int index) {
    std::vector<MenuItem>* items = platform::win::MenuItems(levels_[level].menu);
    if (items == nullptr || index < 0 || static_cast<std::size_t>(index) >= items->size()) return nullptr;
    return &(*items)[index];
  }

  static bool Selectable(const MenuItem* item) {
    return item != nullptr && !(item->flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
  }

  // Opens the submenu of the hot item of the deepest level, to its right.
  void OpenSubmenu(bool selectFirst) {
    PopupLevel& level = levels_.back();
    const MenuItem* item = Item(levels_.size() - 1, level.hot);
    if (!Selectable(item) || item->submenu == nullptr) return;
    const RECT& rect = level.itemRects[level.hot];
    if (!OpenLevel(item->submenu, level.frame.right - 2, level.frame.top + rect.top - 3, TPM_LEFTALIGN)) return;
    if (selectFirst) MoveHot(1);
  }

  void Choose(const MenuItem* item) {
    chosen_ = item->id;
    done_ = true;
  }

  void Mouse(UINT message, POINT screen) {
    // The deepest level under the pointer.
    std::size_t level = levels_.size();
    int index = -1;
    while (level > 0 && !platform::win::ItemAtPoint(levels_[level - 1], screen, index)) --level;
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    if (level == 0) {
      if (press) done_ = true;
      return;
    }
    --level;
    if (message == WM_MOUSEMOVE || press) {
      while (levels_.size() > level + 1 && levels_[level + 1].menu != SubmenuOf(level, index)) CloseDeepest();
      platform::win::SetHotItem(levels_[level], index);
      if (levels_.size() == level + 1) OpenSubmenu(false);
      return;
    }
    bool release = message == WM_LBUTTONUP || (message == WM_RBUTTONUP && (flags_ & TPM_RIGHTBUTTON));
    const MenuItem* item = Item(level, index);
    if (release && Selectable(item) && item->submenu == nullptr) Choose(item);
  }

  HMENU SubmenuOf(std::size_t level, int index) {
    const MenuItem* item = Item(level, index);
    return item == nullptr ? nullptr : item->submenu;
  }

  // Moves the deepest level's highlight to the next selectable item in `direction`, wrapping.
  void MoveHot(int direction) {
    PopupLevel& level = levels_.back();
    int count = static_cast<int>(level.itemRects.size());
    int index = level.hot;
    for (int step = 0; step < count; ++step) {
      index = ((index < 0 && direction < 0 ? count : index) + direction + count) % count;
      const MenuItem* item = Item(levels_.size() - 1, index);
      if (item != nullptr && !(item->flags & MF_SEPARATOR)) {
        platform::win::SetHotItem(level, index);
        return;
      }
    }
  }

  void Key(int key) {
    PopupLevel& level = levels_.back();
    switch (key) {
      case VK_ESCAPE:
      case VK_LEFT:
        if (levels_.size() > 1) {
          CloseDeepest();
        } else if (key == VK_ESCAPE) {
          done_ = true;
        }
        break;
      case VK_UP:
        MoveHot(-1);
        break;
      case VK_DOWN:
        MoveHot(1);
        break;
      case VK_RIGHT:
        OpenSubmenu(true);
        break;
      case VK_RETURN:
      case VK_SPACE: {
        const MenuItem* item = Item(levels_.size() - 1, level.hot);
        if (!Selectable(item)) break;
        if (item->submenu != nullptr) {
          OpenSubmenu(true);
        } else {
          Choose(item);
        }
        break;
      }
      default:
        Mnemonic(key);
        break;
    }
  }

  // A letter or digit chooses the item that marks it with '&' (or opens its submenu).
  void Mnemonic(int key) {
    if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return;
    std::vector<MenuItem>* items = platform::win::MenuItems(levels_.back().menu);
    if (items == nullptr) return;
    for (std::size_t i = 0; i < items->size(); ++i) {
      const MenuItem& item = (*items)[i];
      std::size_t mark = item.text.find('&');
      if (mark == std::string::npos || mark + 1 >= item.text.size() || !Selectable(&item)) continue;
      char marked = item.text[mark + 1];
      if (marked >= 'a' && marked <= 'z') marked = static_cast<char>(marked - 'a' + 'A');
      if (marked != key) continue;
      platform::win::SetHotItem(levels_.back(), static_cast<int>(i));
      if (item.submenu != nullptr) {
        OpenSubmenu(true);
      } else {
        Choose(&item);
      }
      return;
    }
  }

  HWND owner_;
  UINT flags_;
  std::deque<PopupLevel> levels_;  // a deque: each level's window points at it, so levels never move
  bool done_ = false;
  UINT chosen_ = 0;
};

bool tracking = false;

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  // One menu at a time, as on the platform.
  if (tracking || platform::win::MenuItems(menu) == nullptr) return FALSE;
  tracking = true;
  if (owner != nullptr) SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
  PopupTracker tracker(owner, flags);
  UINT chosen = tracker.Open(menu, x, y) ? tracker.Run() : 0;
  if (owner != nullptr) SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  tracking = false;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen != 0 && owner != nullptr) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}
