// The tooltip common control: its class name, styles, tool flags, messages and TOOLINFO.
#pragma once

#include "platform/win/types.h"

#define TOOLTIPS_CLASS "tooltips_class32"

// Styles.
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

// Tool flags.
constexpr UINT TTF_IDISHWND = 0x0001;  // uId is the tool window's handle; its whole area is the tool
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;  // the tooltip watches the tool window's mouse messages itself
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;

// Text that the tooltip asks its owner for when it shows (TTN_GETDISPINFO).
inline const LPSTR LPSTR_TEXTCALLBACK = reinterpret_cast<LPSTR>(static_cast<std::intptr_t>(-1));

struct TOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;     // the window that owns the tool (the parent of a TTF_IDISHWND tool)
  UINT_PTR uId;  // the tool id, or the tool window's handle with TTF_IDISHWND
  RECT rect;     // the tool's area in hwnd's client coordinates (without TTF_IDISHWND)
  HINSTANCE hinst;
  LPSTR lpszText;  // ANSI text, a string resource id with hinst, or LPSTR_TEXTCALLBACK
  LPARAM lParam;
};
using TOOLINFOA = TOOLINFO;
using LPTOOLINFO = TOOLINFO*;

// Delay kinds of TTM_SETDELAYTIME.
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

// Messages (lParam points at a TOOLINFO unless noted).
constexpr UINT TTM_ACTIVATE = WM_USER + 1;      // wParam: TRUE to activate
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;  // wParam: TTDT_*, lParam: milliseconds
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;  // lParam: the MSG to look at
constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
constexpr UINT TTM_SETTOOLINFO = WM_USER + 9;
constexpr UINT TTM_GETTEXT = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;  // returns the number of tools
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;

// Notifications (WM_NOTIFY codes).
constexpr UINT TTN_FIRST = 0u - 520u;
constexpr UINT TTN_GETDISPINFO = TTN_FIRST - 0;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;
