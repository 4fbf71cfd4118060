/*
 * Wraps a menu handle and forwards to the system's menu functions, answering with a failure value
 * while no handle is held. Menus that are loaded or created pass through Attach, which destroys
 * the one held before, so a wrapper owns at most one. Submenus come back as temporary wrappers
 * that own nothing.
 */
#include "platform/mfc/menu.h"

#include "platform/mfc/app.h"
#include "platform/mfc/temporary.h"

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  // Detaching before deletion keeps the wrapper's destructor from destroying a menu that belongs
  // to someone else.
  static mfc::detail::TemporaryMap<CMenu> map([](CMenu* wrapper) { wrapper->Detach(); });
  return map.Get(menu, [menu] {
    auto wrapper = std::make_unique<CMenu>();
    wrapper->m_hMenu = menu;
    return wrapper;
  });
}

// Null is refused before the old menu is touched, so a failed load or create keeps it. Attaching
// the handle already held must return early, or DestroyMenu would destroy that very menu.
BOOL CMenu::Attach(HMENU menu) {
  if (!menu) return FALSE;
  if (menu == m_hMenu) return TRUE;
  DestroyMenu();
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::LoadMenu(UINT resourceId) { return LoadMenu(MAKEINTRESOURCE(static_cast<WORD>(resourceId))); }

BOOL CMenu::LoadMenu(LPCSTR resourceName) {
  return Attach(::LoadMenu(AfxFindResourceHandle(resourceName, RT_MENU), resourceName));
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
  // The field is cleared first, so a second call finds null and returns FALSE.
  HMENU menu = Detach();
  return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  return m_hMenu ? ::AppendMenu(m_hMenu, flags, idOrSubmenu, text) : FALSE;
}

CMenu* CMenu::GetSubMenu(int position) const { return m_hMenu ? FromHandle(::GetSubMenu(m_hMenu, position)) : nullptr; }

int CMenu::GetMenuItemCount() const { return m_hMenu ? ::GetMenuItemCount(m_hMenu) : -1; }
UINT CMenu::GetMenuItemID(int position) const {
  return m_hMenu ? ::GetMenuItemID(m_hMenu, position) : static_cast<UINT>(-1);
}
UINT CMenu::GetMenuState(UINT item, UINT flags) const {
  return m_hMenu ? ::GetMenuState(m_hMenu, item, flags) : static_cast<UINT>(-1);
}
UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  return m_hMenu ? ::EnableMenuItem(m_hMenu, item, enable) : static_cast<UINT>(-1);
}
UINT CMenu::CheckMenuItem(UINT item, UINT check) {
  return m_hMenu ? ::CheckMenuItem(m_hMenu, item, check) : static_cast<UINT>(-1);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT excluded) {
  if (!m_hMenu) return FALSE;
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, excluded);
}
