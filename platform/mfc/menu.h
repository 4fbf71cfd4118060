// CMenu: an owning wrapper of a menu handle.
#pragma once

#include "platform/mfc/window.h"
#include "platform/win/menu.h"

class CMenu {
 public:
  CMenu() = default;
  // Destroys a menu it still holds.
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // A temporary wrapper (see temporary.h); it never destroys the menu.
  static CMenu* FromHandle(HMENU menu);

  BOOL Attach(HMENU menu);
  HMENU Detach();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  BOOL LoadMenu(UINT resourceId);
  BOOL LoadMenu(LPCSTR resourceName);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCSTR text = nullptr);
  CMenu* GetSubMenu(int position) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  UINT GetMenuState(UINT item, UINT flags) const;
  UINT EnableMenuItem(UINT item, UINT enable);
  UINT CheckMenuItem(UINT item, UINT check);
  // Shows the menu at (x, y) in screen coordinates; a chosen item reaches owner as WM_COMMAND
  // (or is returned with TPM_RETURNCMD).
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT excluded = nullptr);

  HMENU m_hMenu = nullptr;
};
