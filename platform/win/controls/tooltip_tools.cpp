// The tooltip's list of tools: adding, removing, reading and changing them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/win/controls/tooltip_internal.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Callers of the oldest form of TTM_GETTEXT and TTM_GETTOOLINFO give no buffer size; the platform
// promises them this many characters.
constexpr std::size_t kUnsizedTextBuffer = 80;
// LoadString counts the terminator in this size, so a longer resource string is cut to 1023
// characters.
constexpr int kMaxResourceText = 1024;

// Accepts the shorter structure that ends just before lParam. That is why lParam is read or
// written only after a separate check of cbSize against the full size.
bool Readable(const TOOLINFO* info) { return info != nullptr && info->cbSize >= offsetof(TOOLINFO, lParam); }

// Sorts out the forms lpszText can take. The marker and null are tested first because neither may
// be read as a string, then resource ids, and what is left is copied as a terminated string.
void TakeText(TooltipTool& tool, const TOOLINFO& info) {
  tool.textCallback = info.lpszText == LPSTR_TEXTCALLBACK;
  if (tool.textCallback || info.lpszText == nullptr) {
    tool.text.clear();
  } else if (IS_INTRESOURCE(info.lpszText)) {
    char buffer[kMaxResourceText] = {};
    // For a resource, the pointer's value is itself the string id. Without a module to load from,
    // or when loading fails, the length is 0 and the text becomes empty.
    UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText));
    int length = info.hinst != nullptr ? LoadString(info.hinst, id, buffer, kMaxResourceText) : 0;
    tool.text.assign(buffer, static_cast<std::size_t>(std::max(length, 0)));
  } else {
    tool.text = info.lpszText;
  }
}

// Overwrites the whole tool, so nothing of an earlier tool with the same owner and id survives
// TTM_ADDTOOL or TTM_SETTOOLINFO.
void TakeFields(TooltipTool& tool, const TOOLINFO& info) {
  tool.flags = info.uFlags;
  tool.owner = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  tool.instance = info.hinst;
  tool.lParam = info.cbSize >= sizeof(TOOLINFO) ? info.lParam : 0;
  TakeText(tool, info);
}

void CopyText(const std::string& text, char* buffer, std::size_t size) {
  // On a query lpszText may still hold a marker or a resource id instead of a buffer; those must
  // not be written to.
  if (buffer == nullptr || IS_INTRESOURCE(buffer) || buffer == LPSTR_TEXTCALLBACK || size == 0) return;
  // Leaves room for the terminator: 100 characters into a buffer of 80 are cut to 79.
  std::size_t count = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
}

}  // namespace

// The result points into the vector, so it holds only until a tool is added or removed.
TooltipTool* FindTool(TooltipState& state, HWND owner, UINT_PTR id) {
  for (TooltipTool& tool : state.tools) {
    if (tool.owner == owner && tool.id == id) return &tool;
  }
  return nullptr;
}

bool ToolContains(const TooltipTool& tool, POINT screen) {
  if (tool.flags & TTF_IDISHWND) {
    HWND window = reinterpret_cast<HWND>(tool.id);
    RECT area{};
    // The tool's window may have been hidden or destroyed since the tool was added, so this is
    // tested at each call.
    if (!IsWindow(window) || !IsWindowVisible(window) || !GetWindowRect(window, &area)) return false;
    return PtInRect(&area, screen) != FALSE;
  }
  if (!IsWindow(tool.owner) || !IsWindowVisible(tool.owner)) return false;
  // The tool's rectangle is in the owner's client coordinates, so the point is converted before
  // the test. PtInRect leaves out the right and bottom edges.
  POINT client = screen;
  ScreenToClient(tool.owner, &client);
  return PtInRect(&tool.rect, client) != FALSE;
}

LRESULT HandleToolMessage(TooltipState& state, UINT message, WPARAM wParam, LPARAM lParam, bool* changed) {
  auto* info = reinterpret_cast<TOOLINFO*>(lParam);
  // Answered before the structure is checked, since this message needs nothing from lParam.
  if (message == TTM_GETTOOLCOUNT) return static_cast<LRESULT>(state.tools.size());
  if (!Readable(info)) return FALSE;
  TooltipTool* tool = FindTool(state, info->hwnd, info->uId);
  switch (message) {
    case TTM_ADDTOOL:
      // A second tool with the same owner and id replaces the first, so TTM_DELTOOL removes it for good.
      if (tool == nullptr) tool = &state.tools.emplace_back();
      TakeFields(*tool, *info);
      *changed = true;
      return TRUE;
    case TTM_DELTOOL:
      if (tool != nullptr) {
        // The pointer's distance from the start of the vector is the index to erase. The erase
        // makes `tool` invalid, and it is not used afterwards.
        state.tools.erase(state.tools.begin() + (tool - state.tools.data()));
        *changed = true;
      }
      return 0;
    case TTM_NEWTOOLRECT:
      if (tool != nullptr) {
        tool->rect = info->rect;
        *changed = true;
      }
      return 0;
    case TTM_UPDATETIPTEXT:
      if (tool != nullptr) {
        // Only the module and the text are taken here; flags, rectangle and lParam keep their
        // values.
        tool->instance = info->hinst;
        TakeText(*tool, *info);
        *changed = true;
      }
      return 0;
    case TTM_SETTOOLINFO:
      if (tool != nullptr) {
        TakeFields(*tool, *info);
        *changed = true;
      }
      return 0;
    case TTM_GETTEXT:
      // wParam is the buffer size in characters, and zero means the caller gave none.
      if (tool != nullptr) CopyText(tool->text, info->lpszText, wParam != 0 ? wParam : kUnsizedTextBuffer);
      return 0;
    case TTM_GETTOOLINFO:
      if (tool == nullptr) return FALSE;
      info->uFlags = tool->flags;
      info->rect = tool->rect;
      info->hinst = tool->instance;
      if (info->cbSize >= sizeof(TOOLINFO)) info->lParam = tool->lParam;
      if (tool->textCallback) {
        // The marker goes back in place of a string, so the caller's pointer is replaced here,
        // whereas ordinary text is copied into the caller's buffer.
        info->lpszText = LPSTR_TEXTCALLBACK;
      } else {
        CopyText(tool->text, info->lpszText, kUnsizedTextBuffer);
      }
      return TRUE;
    default:
      return 0;
  }
}

}  // namespace platform::win
