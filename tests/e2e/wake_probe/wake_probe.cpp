// A shown window's message loop, asleep with nothing due, is woken by messages that other threads
// post (each must arrive well before the fallback timer would end the wait), and its 20 ms timer
// keeps coming while it sleeps. Prints one line per finding; the exit status says whether all held.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/win.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kPosted = WM_APP + 7;
constexpr UINT_PTR kFallbackTimer = 1;
constexpr UINT_PTR kTickTimer = 2;

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The next message for `hwnd` of kind `wanted`, or false when the fallback timer came first.
bool WaitFor(HWND hwnd, UINT wanted, MSG* got) {
  SetTimer(hwnd, kFallbackTimer, 3000, nullptr);
  MSG msg{};
  bool arrived = false;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (msg.message == wanted) {
      *got = msg;
      arrived = true;
      break;
    }
    if (msg.message == WM_TIMER && msg.wParam == kFallbackTimer) break;
    DispatchMessage(&msg);
  }
  KillTimer(hwnd, kFallbackTimer);
  return arrived;
}

}  // namespace

int main() {
  std::string error;
  if (!platform::InstallDesktopBackend(&error)) {
    std::fprintf(stderr, "wake_probe: %s\n", error.c_str());
    return 1;
  }
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = PlainWindowProc;
  windowClass.lpszClassName = "WakeProbe";
  RegisterClass(&windowClass);
  HWND hwnd =
      CreateWindowEx(0, "WakeProbe", "Wake probe", WS_POPUP, 50, 50, 120, 80, nullptr, nullptr, nullptr, nullptr);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);

  bool ok = true;
  for (int round = 0; round < 5; ++round) {
    Clock::time_point posted;
    std::thread poster([&posted, hwnd, round] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      posted = Clock::now();
      PostMessage(hwnd, kPosted, static_cast<WPARAM>(round), 0);
    });
    MSG msg{};
    const bool arrived = WaitFor(hwnd, kPosted, &msg);
    poster.join();
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - posted).count();
    const bool right = arrived && msg.wParam == static_cast<WPARAM>(round) && late < 1000;
    std::printf("posted message %d: %s after %lld ms\n", round, right ? "arrived" : "MISSING",
                static_cast<long long>(late));
    ok = ok && right;
  }

  SetTimer(hwnd, kTickTimer, 20, nullptr);
  int ticks = 0;
  const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
  MSG msg{};
  while (Clock::now() < end && WaitFor(hwnd, WM_TIMER, &msg)) {
    if (msg.wParam == kTickTimer) ++ticks;
  }
  KillTimer(hwnd, kTickTimer);
  // Fifty are due; a loaded machine may skip some, but a sleep that ignores timers gives none.
  const bool ticking = ticks >= 10 && ticks <= 52;
  std::printf("20 ms timer: %d ticks in 1 s: %s\n", ticks, ticking ? "ok" : "WRONG");
  ok = ok && ticking;
  DestroyWindow(hwnd);
  return ok ? 0 : 1;
}
