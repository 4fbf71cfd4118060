/*
 * Logs every message reaching the probe procedure in one shared vector, which Arrived searches by
 * window and message; SetUp empties it, so entries belong to the current test.
 */
#include "window_fixture.h"

namespace mfc_test {
namespace {

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the answer is chosen, so a message answered here counts as arrived too.
  Arrivals().push_back({hwnd, message, wParam, lParam});
  if (message == kAnswered) return kProbeAnswer;
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::vector<Arrival>& Arrivals() {
  static std::vector<Arrival> arrivals;
  return arrivals;
}

bool Arrived(HWND hwnd, UINT message) {
  for (const Arrival& a : Arrivals()) {
    if (a.hwnd == hwnd && a.message == message) return true;
  }
  return false;
}

void WindowTest::SetUp() {
  backend_ = &platform::InstallMemoryBackend();
  WNDCLASS probe{};
  probe.style = CS_DBLCLKS;
  probe.lpfnWndProc = &ProbeProc;
  probe.lpszClassName = kProbeClass;
  ::RegisterClass(&probe);
  Arrivals().clear();
}

void WindowTest::TearDown() {
  mfc::DeleteTemporaries(-1);
  EXPECT_EQ(0, mfc::TemporaryCount());
}

}  // namespace mfc_test
