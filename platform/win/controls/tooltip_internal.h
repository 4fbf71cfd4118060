// What the tooltip's parts share: its tools, its hover state and its class registration. Private to the window system.
#pragma once

#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/user.h"

namespace platform::win {

struct TooltipTool {
  UINT flags = 0;
  HWND owner = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  std::string text;
  bool textCallback = false;  // LPSTR_TEXTCALLBACK: kept for TTM_GETTOOLINFO, shown as no text
  LPARAM lParam = 0;
};

struct TooltipState {
  std::vector<TooltipTool> tools;
  bool active = true;
  UINT initialMs = 500;
  UINT reshowMs = 100;
  UINT autopopMs = 5000;
  int maxWidth = -1;
  HFONT font = nullptr;
  // The cursor is over the tool (hoverOwner, hoverId). Its tip shows once per visit: a press, the
  // auto-pop or TTM_POP hide it until the cursor moves onto another tool.
  bool hovering = false;
  HWND hoverOwner = nullptr;
  UINT_PTR hoverId = 0;
  bool shown = false;
  bool recentlyShown = false;
  DWORD hiddenAt = 0;
};

TooltipTool* FindTool(TooltipState& state, HWND owner, UINT_PTR id);
// Handles TTM_ADDTOOL, TTM_DELTOOL, TTM_NEWTOOLRECT, TTM_GETTOOLINFO, TTM_SETTOOLINFO, TTM_GETTEXT,
// TTM_UPDATETIPTEXT and TTM_GETTOOLCOUNT. *changed is set when a tool's text or area changed.
LRESULT HandleToolMessage(TooltipState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* changed);
// Whether the screen point lies on the tool (its rectangle, or its whole window with TTF_IDISHWND).
bool ToolContains(const TooltipTool& tool, POINT screen);

// Sizes the tip for `text`, places it near the cursor (or where it is, with `keepPlace`) and shows it
// without activating it.
void ShowTip(HWND tip, const TooltipState& state, const std::string& text, bool keepPlace);
void PaintTip(HWND tip, const TooltipState& state);

// Registers TOOLTIPS_CLASS where it is missing.
void RegisterTooltipClass();

}  // namespace platform::win
