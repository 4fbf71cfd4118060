// Menu objects: items, submenus, states. Every live menu is registered so that stale handles fail safely.
#include "platform/win/menu/menu_object.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/win/kernel.h"
#include "platform/win/menu.h"

// Keeps menus as trees: a menu owns its items, and an item may own a submenu whose `parent` points
// back up. Handles are the object addresses themselves, so the public calls first look them up in
// the set of live menus, and a handle that is not there is never dereferenced. AppendMenu keeps
// the tree sound by giving a submenu one parent at most and refusing cycles, and the recursive
// search and destruction rely on that. Calls that name an item go through FindItem, by position or
// by command id.
struct HMENU__ {
  std::vector<platform::win::MenuItem> items;
  HMENU__* parent = nullptr;
};

namespace {

// Doubles as the error result and as the id of items that open a submenu.
constexpr UINT kNoItem = static_cast<UINT>(-1);
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

std::unordered_set<HMENU__*>& Live() {
  static std::unordered_set<HMENU__*> menus;
  return menus;
}

HMENU NewMenu() {
  auto* menu = new HMENU__;
  Live().insert(menu);
  return menu;
}

// Deletes the submenus first and takes each menu out of the live set, so handles to the submenus
// go stale along with the top one. It doesn't touch the parent's item list; DestroyMenu does that
// beforehand.
void Destroy(HMENU__* menu) {
  for (platform::win::MenuItem& item : menu->items) {
    if (item.submenu != nullptr) Destroy(item.submenu);
  }
  Live().erase(menu);
  delete menu;
}

// The item named by position or command id; by command it searches submenus too, depth first.
platform::win::MenuItem* FindItem(HMENU__* menu, UINT item, UINT flags) {
  if (menu == nullptr) return nullptr;
  // MF_BYCOMMAND is 0, so a search by id is simply the absence of this bit. The pointer returned
  // points into the item vector and holds only until that vector changes.
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
  for (platform::win::MenuItem& candidate : menu->items) {
    // An item with a submenu is never matched by its own id; only the items below it are searched.
    if (candidate.submenu != nullptr) {
      if (platform::win::MenuItem* inner = FindItem(candidate.submenu, item, flags)) return inner;
    } else if (!(candidate.flags & MF_SEPARATOR) && candidate.id == item) {
      return &candidate;
    }
  }
  return nullptr;
}

}  // namespace

namespace platform::win {

// Compares only the pointer's value, so a stale or null handle can be passed in.
HMENU__* LiveMenu(HMENU menu) { return Live().count(menu) ? menu : nullptr; }

std::vector<MenuItem>* MenuItems(HMENU menu) {
  HMENU__* live = LiveMenu(menu);
  return live == nullptr ? nullptr : &live->items;
}

}  // namespace platform::win

HMENU CreateMenu() { return NewMenu(); }

HMENU CreatePopupMenu() { return NewMenu(); }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  HMENU__* live = platform::win::LiveMenu(menu);
  if (live == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  platform::win::MenuItem item;
  // Keeps just the bits that describe the item; lookup bits such as MF_BYPOSITION are dropped.
  item.flags = flags & (kStateFlags | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    HMENU__* submenu = platform::win::LiveMenu(reinterpret_cast<HMENU>(idOrSubmenu));
    // A menu belongs to one parent, and never to itself or its own descendants.
    bool cycle = false;
    // Walks from the receiving menu up to its root. If A holds B, appending A to B visits B, then
    // A, and finds the cycle.
    for (HMENU__* up = live; up != nullptr; up = up->parent) cycle |= up == submenu;
    if (submenu == nullptr || submenu->parent != nullptr || cycle) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // Set only after all checks have passed, so a refused submenu stays free to be appended
    // elsewhere.
    submenu->parent = live;
    item.submenu = submenu;
    item.id = kNoItem;
  } else if (!(flags & MF_SEPARATOR)) {
    item.id = static_cast<UINT>(idOrSubmenu);
  }
  if (!(flags & MF_SEPARATOR) && text != nullptr) item.text = text;
  live->items.push_back(std::move(item));
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  HMENU__* live = platform::win::LiveMenu(menu);
  if (live == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The parent's item must go before the menu is deleted, or it would keep a dangling pointer that
  // a later search or destruction would follow. Items after it move up one position.
  if (live->parent != nullptr) {
    auto& siblings = live->parent->items;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->submenu == live) {
        siblings.erase(it);
        break;
      }
    }
  }
  Destroy(live);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  HMENU__* live = platform::win::LiveMenu(menu);
  return live == nullptr ? -1 : static_cast<int>(live->items.size());
}

HMENU GetSubMenu(HMENU menu, int position) {
  platform::win::MenuItem* item =
      position < 0 ? nullptr : FindItem(platform::win::LiveMenu(menu), static_cast<UINT>(position), MF_BYPOSITION);
  return item == nullptr ? nullptr : item->submenu;
}

UINT GetMenuItemID(HMENU menu, int position) {
  platform::win::MenuItem* item =
      position < 0 ? nullptr : FindItem(platform::win::LiveMenu(menu), static_cast<UINT>(position), MF_BYPOSITION);
  return item == nullptr ? kNoItem : item->id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  platform::win::MenuItem* found = FindItem(platform::win::LiveMenu(menu), item, flags);
  return found == nullptr ? kNoItem : found->flags;
}

// `enable` carries both the way to find the item and its new state. Both state bits are replaced
// together, so MF_ENABLED, which is 0, clears them.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  platform::win::MenuItem* found = FindItem(platform::win::LiveMenu(menu), item, enable);
  if (found == nullptr) return kNoItem;
  UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
  found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT check) {
  platform::win::MenuItem* found = FindItem(platform::win::LiveMenu(menu), item, check);
  if (found == nullptr) return kNoItem;
  UINT previous = found->flags & MF_CHECKED;
  found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

// Without a buffer it returns the text's full length, otherwise the number of characters copied,
// in both cases without the closing zero.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags) {
  platform::win::MenuItem* found = FindItem(platform::win::LiveMenu(menu), item, flags);
  if (found == nullptr) return 0;
  if (buffer == nullptr || bufferMax <= 0) return static_cast<int>(found->text.size());
  // Leaves room for the closing zero: with a bufferMax of 5, "Open file" is cut to "Open" and 4 is
  // returned.
  std::size_t copied = std::min(found->text.size(), static_cast<std::size_t>(bufferMax - 1));
  std::memcpy(buffer, found->text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}
