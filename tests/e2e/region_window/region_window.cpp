// Shows a red 200 x 150 window at 100, 100 whose region leaves out the rectangle 100..200 x 75..150,
// then quits after the number of seconds given (10 by default). With "--backdrop" it shows a blue
// window over the whole screen instead, to stand behind the other.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/win.h"

namespace {

// The window procedure reads this at each WM_PAINT, so main changes it for the backdrop before the
// window exists.
COLORREF fill = RGB(255, 0, 0);

LRESULT FilledWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd, &paint);
      RECT client{};
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(fill);
      FillRect(dc, &client, brush);
      DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
      EndPaint(hwnd, &paint);
      return 0;
    }
    // Both cases post WM_QUIT, for which GetMessage returns 0, and that ends the loop in main.
    case WM_TIMER:
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool backdrop = argc > 1 && std::string(argv[1]) == "--backdrop";
  // The seconds are taken from the second argument, so a first one must stand before them.
  int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  std::string error;
  if (!platform::InstallDesktopBackend(&error)) {
    std::fprintf(stderr, "region_window: %s\n", error.c_str());
    return 1;
  }
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = FilledWindowProc;
  windowClass.lpszClassName = "RegionTest";
  RegisterClass(&windowClass);
  HWND hwnd = nullptr;
  if (backdrop) {
    fill = RGB(32, 80, 160);
    hwnd = CreateWindowEx(0, "RegionTest", "Region backdrop", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  } else {
    hwnd = CreateWindowEx(0, "RegionTest", "Region test", WS_POPUP, 100, 100, 200, 150, nullptr, nullptr, nullptr,
                          nullptr);
  }
  if (hwnd == nullptr) return 1;
  if (!backdrop) {
    // Region coordinates count from the window's own corner, with right and bottom edges
    // exclusive. The top half joined with the lower left quarter leaves out 100..200 x 75..150,
    // which is 200..300 x 175..250 on the screen.
    HRGN shape = CreateRectRgn(0, 0, 200, 75);
    HRGN lowerLeft = CreateRectRgn(0, 75, 100, 150);
    CombineRgn(shape, shape, lowerLeft, RGN_OR);
    DeleteObject(reinterpret_cast<HGDIOBJ>(lowerLeft));
    // After a successful call the system owns the region, so only lowerLeft is deleted here.
    // Setting it before ShowWindow keeps the full rectangle from showing first.
    SetWindowRgn(hwnd, shape, TRUE);
  }
  ShowWindow(hwnd, SW_SHOW);
  // The interval is in milliseconds: 10 seconds give 10000. Without a callback the timer arrives
  // as WM_TIMER.
  SetTimer(hwnd, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
