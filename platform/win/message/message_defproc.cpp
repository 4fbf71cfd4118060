// Default message handling.
#include <algorithm>
#include <cstring>

#include "platform/win/commctrl.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

using platform::win::Alive;
using platform::win::Ui;

namespace {

// Supplies the behaviour a window gets for messages its own procedure leaves alone. DefWindowProc
// answers simple queries from the window's fields and turns many messages into further ones: a
// press on the caption becomes WM_SYSCOMMAND, a close command becomes WM_CLOSE, and WM_CLOSE
// destroys the window. Those steps go through SendMessage, so the window's procedure can step in
// at each stage. Handlers may destroy the window on the way, so it must be checked again before it
// is used after a send.
void StoreText(HWND hwnd, LPCSTR text) {
  // An integer resource id passed in place of a pointer must not be read as a string.
  hwnd->text = text != nullptr && !IS_INTRESOURCE(text) ? text : "";
  if (hwnd->native != 0) platform::CurrentBackend().SetTitle(hwnd->native, AnsiToUtf8(hwnd->text));
}

LRESULT EraseBackground(HWND hwnd, HDC dc) {
  HBRUSH brush = hwnd->windowClass != nullptr ? hwnd->windowClass->background : nullptr;
  // A small value names a system colour: COLOR_* + 1.
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  // A value of 6, for example, asks for system colour 5.
  if (value != 0 && value <= 64) brush = GetSysColorBrush(static_cast<int>(value) - 1);
  // Zero reports that nothing was erased.
  if (brush == nullptr) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT SystemCommand(HWND hwnd, WPARAM command) {
  // The low four bits can carry a hit-test code: SC_MOVE | HTCAPTION is 0xF012 and must match
  // SC_MOVE, 0xF010.
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      // Sent as a message so that the window can refuse to close or ask first.
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      break;
    case SC_MOVE:
      platform::win::RunMoveLoop(hwnd);
      break;
    default:
      break;
  }
  return 0;
}

// The media keys' commands; 0 for any other key.
short AppCommandOfKey(WPARAM key) {
  switch (key) {
    case VK_MEDIA_PLAY_PAUSE:
      return APPCOMMAND_MEDIA_PLAY_PAUSE;
    case VK_MEDIA_STOP:
      return APPCOMMAND_MEDIA_STOP;
    case VK_MEDIA_NEXT_TRACK:
      return APPCOMMAND_MEDIA_NEXTTRACK;
    case VK_MEDIA_PREV_TRACK:
      return APPCOMMAND_MEDIA_PREVIOUSTRACK;
    default:
      return 0;
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Alive(hwnd)) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (create != nullptr) StoreText(hwnd, create->lpszName);
      // TRUE lets window creation go on.
      return TRUE;
    }
    case WM_SETTEXT:
      StoreText(hwnd, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // wParam is the buffer size including the terminator: with 5 and the text "Window", four
      // characters are copied and 4 is returned.
      std::size_t count = std::min(hwnd->text.size(), static_cast<std::size_t>(wParam) - 1);
      std::memcpy(buffer, hwnd->text.data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(hwnd->text.size());
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The BeginPaint and EndPaint pair validates the update region; without it, WM_PAINT would
      // keep coming.
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      return SystemCommand(hwnd, wParam);
    case WM_NCLBUTTONDOWN:
      if (static_cast<LRESULT>(wParam) == HTCAPTION) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_ACTIVATE:
      // The high word is nonzero for a minimized window, which gets no focus. ActivateInternal
      // records the active window before it sends this message, so SetFocus does not start a
      // second activation.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) SetFocus(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos == nullptr) return 0;
      if ((pos->flags & SWP_NOMOVE) == 0) {
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(pos->x), static_cast<WORD>(pos->y)));
      }
      // The WM_MOVE handler may have destroyed the window.
      if ((pos->flags & SWP_NOSIZE) == 0 && Alive(hwnd)) {
        SendMessage(hwnd, WM_SIZE, IsIconic(hwnd) ? SIZE_MINIMIZED : SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(pos->cx), static_cast<WORD>(pos->cy)));
      }
      return 0;
    }
    case WM_CANCELMODE:
      if (Ui().capture == hwnd) ReleaseCapture();
      return 0;
    case WM_SETICON: {
      // Any wParam other than ICON_BIG selects the small icon.
      HICON& slot = wParam == ICON_BIG ? hwnd->bigIcon : hwnd->smallIcon;
      HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      platform::win::ShowNativeIcon(hwnd);
      // The replaced icon goes back to the sender and is not destroyed here.
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? hwnd->bigIcon : hwnd->smallIcon);
    case WM_MOUSEACTIVATE:
      return 1;
    case WM_KEYDOWN:
      // Zero means the key has no command, and the key press ends here.
      if (short command = AppCommandOfKey(wParam)) {
        SendMessage(hwnd, WM_APPCOMMAND, reinterpret_cast<WPARAM>(hwnd),
                    MAKELPARAM(0, static_cast<WORD>(command) | FAPPCOMMAND_KEY));
      }
      return 0;
    case WM_APPCOMMAND:
    case WM_MOUSEWHEEL:
      // Unhandled, a command or a turn of the wheel goes up to the parent; a top-level window
      // leaves it unhandled.
      if ((hwnd->style & WS_CHILD) && Alive(hwnd->parent)) return SendMessage(hwnd->parent, message, wParam, lParam);
      return FALSE;
    default:
      return 0;
  }
}
