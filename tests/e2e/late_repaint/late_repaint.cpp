// A grey 120 x 80 window at 60, 60 that grows to 200 x 140 with a green square in its new part
// after 0.3 s, then paints a small blue square after 1.2 s and has nothing more to do until it
// quits after 20 s: the last repaint is all that is sent before the message loop sleeps.
#include <cstdio>
#include <string>

#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/win.h"

namespace {

constexpr UINT_PTR kGrowTimer = 1;
constexpr UINT_PTR kMarkTimer = 2;
constexpr UINT_PTR kQuitTimer = 3;
constexpr RECT kGreenSquare{150, 100, 190, 130};
constexpr RECT kBlueSquare{10, 10, 30, 20};

bool grown = false;
bool marked = false;

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
}

LRESULT RepaintWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd, &paint);
      RECT client{};
      GetClientRect(hwnd, &client);
      Fill(dc, client, RGB(128, 128, 128));
      if (grown) Fill(dc, kGreenSquare, RGB(0, 255, 0));
      if (marked) Fill(dc, kBlueSquare, RGB(0, 0, 255));
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_TIMER:
      KillTimer(hwnd, wParam);
      if (wParam == kGrowTimer) {
        grown = true;
        SetWindowPos(hwnd, nullptr, 0, 0, 200, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd, nullptr, FALSE);
      } else if (wParam == kMarkTimer) {
        marked = true;
        InvalidateRect(hwnd, &kBlueSquare, FALSE);
      } else {
        PostQuitMessage(0);
      }
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  std::string error;
  if (!platform::InstallDesktopBackend(&error)) {
    std::fprintf(stderr, "late_repaint: %s\n", error.c_str());
    return 1;
  }
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = RepaintWindowProc;
  windowClass.lpszClassName = "LateRepaint";
  RegisterClass(&windowClass);
  HWND hwnd =
      CreateWindowEx(0, "LateRepaint", "Late repaint", WS_POPUP, 60, 60, 120, 80, nullptr, nullptr, nullptr, nullptr);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, SW_SHOW);
  SetTimer(hwnd, kGrowTimer, 300, nullptr);
  SetTimer(hwnd, kMarkTimer, 1200, nullptr);
  SetTimer(hwnd, kQuitTimer, 20000, nullptr);
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
