// Timers. A timer is never queued: WM_TIMER is made when the queue is otherwise empty and the
// deadline has passed, so one timer never has two messages pending. Deadlines advance by whole
// periods from the previous deadline, so the period does not drift, and periods missed while the
// thread was busy are skipped rather than delivered in a burst.
#include <algorithm>

#include "platform/win/testing.h"
#include "platform/win/user.h"
#include "platform/win/window/window_internal.h"

namespace platform::win {
namespace {

bool Due(DWORD deadline, DWORD now) { return static_cast<std::int32_t>(deadline - now) <= 0; }

std::vector<Timer>::iterator FindTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = Ui().timers;
  return std::find_if(timers.begin(), timers.end(),
                      [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
}

}  // namespace

std::optional<DWORD> NextTimerDeadline() {
  std::optional<DWORD> earliest;
  DWORD now = GetTickCount();
  for (const Timer& timer : Ui().timers) {
    if (!earliest || static_cast<std::int32_t>(timer.deadline - now) < static_cast<std::int32_t>(*earliest - now)) {
      earliest = timer.deadline;
    }
  }
  return earliest;
}

bool TakeDueTimer(MSG* msg, HWND filter, bool remove) {
  DWORD now = GetTickCount();
  Timer* chosen = nullptr;
  for (Timer& timer : Ui().timers) {
    if (!Due(timer.deadline, now)) continue;
    if (filter != nullptr && timer.hwnd != filter && !IsChild(filter, timer.hwnd)) continue;
    if (chosen == nullptr || static_cast<std::int32_t>(timer.deadline - chosen->deadline) < 0) chosen = &timer;
  }
  if (chosen == nullptr) return false;
  *msg = MSG{chosen->hwnd, WM_TIMER, chosen->id, reinterpret_cast<LPARAM>(chosen->proc), now, POINT{}};
  if (remove) {
    DWORD late = now - chosen->deadline;
    chosen->deadline += (late / chosen->periodMs + 1) * chosen->periodMs;
  }
  return true;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = Ui().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& timer) { return timer.hwnd == hwnd; }),
               timers.end());
}

}  // namespace platform::win

using platform::win::Ui;

int platform::LiveTimers() { return static_cast<int>(Ui().timers.size()); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd != nullptr && !platform::win::Alive(hwnd)) return 0;
  UINT period = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, 0x7FFFFFFF);
  if (hwnd == nullptr && (id == 0 || platform::win::FindTimer(nullptr, id) == Ui().timers.end())) {
    id = Ui().nextThreadTimerId++;
  }
  DWORD deadline = GetTickCount() + period;
  auto existing = platform::win::FindTimer(hwnd, id);
  if (existing != Ui().timers.end()) {
    existing->periodMs = period;
    existing->deadline = deadline;
    existing->proc = proc;
  } else {
    Ui().timers.push_back(platform::win::Timer{hwnd, id, period, deadline, proc});
  }
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto existing = platform::win::FindTimer(hwnd, id);
  if (existing == Ui().timers.end()) return FALSE;
  Ui().timers.erase(existing);
  return TRUE;
}
