// A fixture for window-core tests: a fresh memory back end per test, and windows of a recording
// class whose procedure logs every message and lets a test handle any of them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace wintest {

// One call of the window procedure. A pointer in lParam is stored as it came and may be dead once
// the message returns, so read such data in a handler and not from the log.
struct Recorded {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// One log for all windows and all test files in the program; SetUp and TearDown empty it.
inline std::vector<Recorded>& Log() {
  static std::vector<Recorded> log;
  return log;
}

// Keyed by window handle. An entry stays after its window is destroyed, until it is erased or the
// fixture clears the map.
inline std::map<HWND, Handler>& Handlers() {
  static std::map<HWND, Handler> handlers;
  return handlers;
}

// Logs before it looks for a handler, so handled messages are recorded too, and messages sent from
// inside a handler come after the one that caused them.
inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Recorded{hwnd, message, wParam, lParam});
  auto it = Handlers().find(hwnd);
  if (it != Handlers().end()) {
    // A copy, so a handler may replace or erase its own entry without destroying the function that
    // is running.
    Handler handler = it->second;
    if (std::optional<LRESULT> result = handler(hwnd, message, wParam, lParam)) return *result;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr const char* kPlainClass = "CoreTestPlain";
constexpr const char* kDoubleClickClass = "CoreTestDblClk";

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::InstallMemoryBackend();
    // Registered once per process and kept for later tests, since registering a class name a
    // second time fails.
    static bool registered = [] {
      WNDCLASS plain{};
      plain.lpfnWndProc = RecordingProc;
      plain.lpszClassName = kPlainClass;
      WNDCLASS doubleClick = plain;
      doubleClick.style = CS_DBLCLKS;
      doubleClick.lpszClassName = kDoubleClickClass;
      return RegisterClass(&plain) != 0 && RegisterClass(&doubleClick) != 0;
    }();
    ASSERT_TRUE(registered);
    Log().clear();
    Handlers().clear();
  }

  void TearDown() override {
    Handlers().clear();  // handlers may refer to the test's locals
    platform::InstallMemoryBackend();
    Log().clear();
  }

  // Takes edges and passes on a size: RECT{100, 100, 300, 200} makes a window 200 wide and 100
  // high.
  HWND Top(RECT rect, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0, const char* className = kPlainClass,
           HWND owner = nullptr) {
    return CreateWindowEx(exStyle, className, "top", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
  }

  // For a child window the menu argument carries the control id.
  HWND Child(HWND parent, RECT rect, DWORD style = WS_CHILD | WS_VISIBLE, int id = 0,
             const char* className = kPlainClass) {
    return CreateWindowEx(0, className, "child", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                          nullptr, nullptr);
  }

  // The messages of the given kinds, in order, since the log was last cleared.
  static std::vector<Recorded> Messages(std::vector<UINT> kinds) {
    // The order is the log's, not that of the kinds. The entries are copies, so the log may be
    // cleared afterwards.
    std::vector<Recorded> picked;
    for (const Recorded& entry : Log()) {
      for (UINT kind : kinds) {
        if (entry.message == kind) picked.push_back(entry);
      }
    }
    return picked;
  }

  platform::MemoryBackend& Backend() { return *backend_; }

  // The back end's record of a top-level window.
  const platform::MemoryBackend::Window& Native(HWND top) {
    // A missing record fails the test without ending it, so an empty one stands in to keep the
    // reference valid. The window itself must not be null.
    const platform::MemoryBackend::Window* window = backend_->NativeWindow(top->native);
    EXPECT_NE(window, nullptr);
    static const platform::MemoryBackend::Window kNone;
    return window != nullptr ? *window : kNone;
  }

 private:
  platform::MemoryBackend* backend_ = nullptr;
};

}  // namespace wintest
