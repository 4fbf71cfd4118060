// The tooltip class: a popup owned by its owner's top-level window that watches the mouse messages
// relayed to it and shows the tip of the tool under the cursor after the hover delay.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/win/commctrl.h"
#include "platform/win/controls/tooltip_internal.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

constexpr UINT_PTR kDelayTimer = 1;    // the initial or reshow delay before the tip shows
constexpr UINT_PTR kAutoPopTimer = 2;  // how long a tip stays up
constexpr UINT_PTR kWatchTimer = 3;    // notices the cursor leaving when no relayed message says so
constexpr UINT kWatchMs = 100;
constexpr LRESULT kNoActivate = 3;  // WM_MOUSEACTIVATE: the owner keeps the focus

std::unordered_map<HWND, TooltipState>& States() {
  static auto* states = new std::unordered_map<HWND, TooltipState>;
  return *states;
}

TooltipState* Find(HWND tip) {
  auto it = States().find(tip);
  return it != States().end() ? &it->second : nullptr;
}

TooltipTool* HoveredTool(TooltipState& state) {
  return state.hovering ? FindTool(state, state.hoverOwner, state.hoverId) : nullptr;
}

void HideTip(HWND tip, TooltipState& state) {
  KillTimer(tip, kDelayTimer);
  KillTimer(tip, kAutoPopTimer);
  if (!state.shown) return;
  state.shown = false;
  state.recentlyShown = true;
  state.hiddenAt = GetTickCount();
  ShowWindow(tip, SW_HIDE);
}

void Leave(HWND tip, TooltipState& state) {
  HideTip(tip, state);
  KillTimer(tip, kWatchTimer);
  state.hovering = false;
}

void Show(HWND tip, TooltipState& state) {
  KillTimer(tip, kDelayTimer);
  TooltipTool* tool = HoveredTool(state);
  if (tool == nullptr || !state.active || tool->text.empty()) return;
  state.shown = true;
  ShowTip(tip, state, tool->text, false);
  SetTimer(tip, kAutoPopTimer, state.autopopMs, nullptr);
}

// The tool under the relayed message's point: the message's window must be the tool's window or
// lie inside it.
TooltipTool* ToolAt(TooltipState& state, const MSG& msg) {
  POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  ClientToScreen(msg.hwnd, &screen);
  for (TooltipTool& tool : state.tools) {
    HWND window = (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.owner;
    if ((msg.hwnd == window || IsChild(window, msg.hwnd)) && ToolContains(tool, screen)) return &tool;
  }
  return nullptr;
}

void OnMouseMove(HWND tip, TooltipState& state, const MSG& msg) {
  TooltipTool* tool = ToolAt(state, msg);
  if (tool == nullptr) {
    if (state.hovering) Leave(tip, state);
    return;
  }
  if (state.hovering && tool->owner == state.hoverOwner && tool->id == state.hoverId) return;
  bool quick = state.shown || (state.recentlyShown && GetTickCount() - state.hiddenAt < state.initialMs);
  HWND owner = tool->owner;
  UINT_PTR id = tool->id;
  Leave(tip, state);
  state.hovering = true;
  state.hoverOwner = owner;
  state.hoverId = id;
  SetTimer(tip, kDelayTimer, quick ? state.reshowMs : state.initialMs, nullptr);
  SetTimer(tip, kWatchTimer, kWatchMs, nullptr);
}

void OnRelay(HWND tip, TooltipState& state, const MSG* msg) {
  if (msg == nullptr || !state.active || !IsWindow(msg->hwnd)) return;
  switch (msg->message) {
    case WM_MOUSEMOVE:
      OnMouseMove(tip, state, *msg);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      // The tip stays away until the cursor moves onto another tool.
      HideTip(tip, state);
      state.recentlyShown = false;
      return;
    default:
      return;
  }
}

void OnTimer(HWND tip, TooltipState& state, UINT_PTR id) {
  if (id == kDelayTimer) {
    Show(tip, state);
  } else if (id == kAutoPopTimer) {
    HideTip(tip, state);
  } else if (id == kWatchTimer) {
    TooltipTool* tool = HoveredTool(state);
    POINT cursor{};
    GetCursorPos(&cursor);
    if (tool == nullptr || !ToolContains(*tool, cursor)) Leave(tip, state);
  }
}

// After a tool changed: a tip whose tool went away hides, a shown tip takes its new text.
void Refresh(HWND tip, TooltipState& state) {
  if (!state.hovering) return;
  TooltipTool* tool = HoveredTool(state);
  if (tool == nullptr) {
    Leave(tip, state);
  } else if (state.shown) {
    std::string shown(static_cast<std::size_t>(GetWindowTextLength(tip)) + 1, '\0');
    shown.resize(
        static_cast<std::size_t>(std::max(GetWindowText(tip, shown.data(), static_cast<int>(shown.size())), 0)));
    if (tool->text.empty()) {
      HideTip(tip, state);
    } else if (shown != tool->text) {  // the same text again must not move the tip
      ShowTip(tip, state, tool->text, true);
    }
  }
}

void SetDelay(TooltipState& state, WPARAM kind, LPARAM ms) {
  bool reset = ms < 0;
  UINT value = static_cast<UINT>(ms);
  switch (kind) {
    case TTDT_AUTOMATIC:
      state.initialMs = reset ? 500 : value;
      state.reshowMs = state.initialMs / 5;
      state.autopopMs = state.initialMs * 10;
      break;
    case TTDT_INITIAL:
      state.initialMs = reset ? 500 : value;
      break;
    case TTDT_RESHOW:
      state.reshowMs = reset ? state.initialMs / 5 : value;
      break;
    case TTDT_AUTOPOP:
      state.autopopMs = reset ? state.initialMs * 10 : value;
      break;
    default:
      break;
  }
}

LRESULT TooltipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    States()[tip] = TooltipState{};
    // A floating popup of its owner, never a taskbar entry, above the windows it explains.
    SetWindowLong(tip, GWL_EXSTYLE, GetWindowLong(tip, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  }
  TooltipState* state = Find(tip);
  if (state == nullptr) return DefWindowProc(tip, message, wParam, lParam);
  switch (message) {
    case TTM_ADDTOOL:
    case TTM_DELTOOL:
    case TTM_NEWTOOLRECT:
    case TTM_GETTOOLINFO:
    case TTM_SETTOOLINFO:
    case TTM_GETTEXT:
    case TTM_UPDATETIPTEXT:
    case TTM_GETTOOLCOUNT: {
      bool changed = false;
      LRESULT result = HandleToolMessage(*state, message, wParam, lParam, &changed);
      if (changed) Refresh(tip, *state);
      return result;
    }
    case TTM_ACTIVATE:
      state->active = wParam != 0;
      if (!state->active) Leave(tip, *state);
      return 0;
    case TTM_RELAYEVENT:
      OnRelay(tip, *state, reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_SETDELAYTIME:
      SetDelay(*state, wParam, lParam);
      return 0;
    case TTM_SETMAXTIPWIDTH:
      return std::exchange(state->maxWidth, static_cast<int>(lParam));
    case TTM_POP:
      HideTip(tip, *state);
      return 0;
    case WM_TIMER:
      OnTimer(tip, *state, wParam);
      return 0;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintTip(tip, *state);
      return 0;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return kNoActivate;
    case WM_NCDESTROY:
      States().erase(tip);
      return DefWindowProc(tip, message, wParam, lParam);
    default:
      return DefWindowProc(tip, message, wParam, lParam);
  }
}

}  // namespace

void RegisterTooltipClass() {
  WNDCLASS existing{};
  if (GetClassInfo(nullptr, TOOLTIPS_CLASS, &existing)) return;
  WNDCLASS tooltipClass{};
  tooltipClass.style = CS_SAVEBITS;
  tooltipClass.lpfnWndProc = TooltipProc;
  tooltipClass.lpszClassName = TOOLTIPS_CLASS;
  RegisterClass(&tooltipClass);
}

}  // namespace platform::win
