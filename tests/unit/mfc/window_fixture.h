// A memory back end per test and a plain window class whose procedure records what reaches it, so
// that a test can tell what the class library handled from what it passed on.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/win/backend/memory/memory_backend.h"

namespace mfc_test {

// Messages that reached the probe class's own procedure.
struct Arrival {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Arrival>& Arrivals();
bool Arrived(HWND hwnd, UINT message);

// The probe procedure answers kAnswered with 42 and everything else as the system default.
constexpr UINT kAnswered = WM_APP + 2;
constexpr LRESULT kProbeAnswer = 42;
constexpr const char* kProbeClass = "MfcProbe";

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::MemoryBackend* backend_ = nullptr;
};

}  // namespace mfc_test
