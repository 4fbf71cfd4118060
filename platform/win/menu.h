// Menus: menu objects built in code or loaded from a menu resource, and the popup that tracks one.
// Item texts are ANSI in the platform's code page (1254).
#pragma once

#include "platform/win/types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// MF_POPUP takes the submenu handle as `idOrSubmenu`, and the menu owns it from then on.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
// Destroys the menu and its submenus. Handles are checked: a stale one fails harmlessly.
BOOL DestroyMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
// The command id at a position: -1 (as UINT) for submenus, 0 for separators.
UINT GetMenuItemID(HMENU menu, int position);
// MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR of an item; -1 (as UINT) when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Returns the previous state (MF_GRAYED or MF_ENABLED), -1 (as UINT) when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
UINT CheckMenuItem(HMENU menu, UINT item, UINT check);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags);
// A menu resource (the standard form) as a menu with submenus.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);

// Shows `menu` as a popup at (x, y) in screen coordinates and runs a modal loop until an item is chosen,
// the user clicks elsewhere or presses Escape. With TPM_RETURNCMD the chosen id is returned (0 for none);
// otherwise it is posted to `owner` as WM_COMMAND and the result is TRUE. FALSE when the menu could not be
// shown (a stale handle, or another menu being tracked).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* excluded);
