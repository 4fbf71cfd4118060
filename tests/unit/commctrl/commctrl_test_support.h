// A fixture for the common controls: a fresh memory back end, a top-level window at (100, 100)
// whose procedure records the scroll notifications, and a child class whose windows relay their
// mouse messages to a tooltip, as the class library's controls do.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/commctrl.h"
#include "platform/win/controls/tooltip_internal.h"
#include "platform/win/controls/trackbar_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace commctrltest {

struct Scroll {
  UINT message;
  UINT code;
  int pos;
  HWND from;
};

inline std::vector<Scroll>& Scrolls() {
  static std::vector<Scroll> scrolls;
  return scrolls;
}

inline HWND& RelayTarget() {
  static HWND target = nullptr;
  return target;
}

inline LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    Scrolls().push_back(
        Scroll{message, LOWORD(wParam), static_cast<int>(HIWORD(wParam)), reinterpret_cast<HWND>(lParam)});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

inline LRESULT RelayingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && IsWindow(RelayTarget())) {
    MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), POINT{}};
    SendMessage(RelayTarget(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr const char* kParentClass = "CommctrlTestParent";
constexpr const char* kRelayingClass = "CommctrlTestRelaying";

class CommctrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::InstallMemoryBackend();
    platform::win::RegisterTrackbarClass();
    platform::win::RegisterTooltipClass();
    static bool registered = [] {
      WNDCLASS parent{};
      parent.lpfnWndProc = ParentProc;
      parent.lpszClassName = kParentClass;
      WNDCLASS relaying{};
      relaying.lpfnWndProc = RelayingProc;
      relaying.lpszClassName = kRelayingClass;
      return RegisterClass(&parent) != 0 && RegisterClass(&relaying) != 0;
    }();
    ASSERT_TRUE(registered);
    top_ = CreateWindowEx(0, kParentClass, "top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(top_, nullptr);
    platform::PumpPending();
    Scrolls().clear();
  }

  void TearDown() override {
    RelayTarget() = nullptr;
    platform::InstallMemoryBackend();
    Scrolls().clear();
  }

  platform::MemoryBackend& Backend() { return *backend_; }

  // Moves the pointer to a point of `top_`'s client area and delivers what follows.
  void MoveTo(int x, int y) {
    Backend().MoveMouse(POINT{100 + x, 100 + y});
    platform::PumpPending();
  }

  HWND top_ = nullptr;

 private:
  platform::MemoryBackend* backend_ = nullptr;
};

}  // namespace commctrltest
