// The desktop side of the player: snapping to the screen edges and the taskbar, and opening a web
// address (the home page among them) through the shell or, failing that, the browser registered for
// HTML files.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/home_page.h"
#include "app/player_dialog.h"

namespace {

constexpr std::size_t kCommandSize = 520;
constexpr LONG kRegistryValueSize = 260;
constexpr DWORD kStartupInfoSize = 68;

// The taskbar's thickness along each screen edge; at most one is non-zero.
struct Reservations {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

Reservations TaskbarReservations(int screenWidth) {
  Reservations reserved;
  HWND taskbar = ::FindWindow("Shell_TrayWnd", "");
  if (taskbar == nullptr) return reserved;
  RECT t{};
  ::GetWindowRect(taskbar, &t);
  if (t.top <= 0 && t.left <= 0 && t.right >= screenWidth) {
    reserved.top = t.bottom - t.top;
  } else if (t.top > 0 && t.left <= 0) {
    reserved.bottom = t.bottom - t.top;
  } else if (t.top <= 0 && t.left > 0) {
    reserved.right = t.right - t.left;
  } else {
    reserved.left = t.right - t.left;
  }
  return reserved;
}

// Ends the command at its placeholder: the quoted form with both its quotes, else the bare one.
void CutAtPlaceholder(char* command) {
  std::string_view text(command);
  std::size_t cut = text.find("\"%1\"");
  if (cut == std::string_view::npos) cut = text.find("%1");
  if (cut != std::string_view::npos) command[cut] = '\0';
}

// Handles are pointers here: narrowed to an int as they are, a success could read as 32 or less,
// or negative, and the caller would take it for a failure.
int ShellResult(const void* handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  if (value <= 32) return static_cast<int>(value);
  return value <= static_cast<std::uintptr_t>(INT_MAX) ? static_cast<int>(value) : INT_MAX;
}

}  // namespace

void PlayerDialog::SnapToEdges(WINDOWPOS* pos) {
  CRect window;
  GetWindowRect(&window);
  const int w = window.Width();
  const int h = window.Height();
  const int sw = ::GetSystemMetrics(SM_CXSCREEN);
  const int sh = ::GetSystemMetrics(SM_CYSCREEN);
  const Reservations r = TaskbarReservations(sw);
  const int dx = m_snapDistanceX;
  const int dy = m_snapDistanceY;
  if (r.left - dx <= pos->x && pos->x <= r.left + dx) pos->x = r.left;
  // From just above the screen down to just below a top taskbar.
  if (-dy <= pos->y && pos->y <= r.top + dy) pos->y = r.top;
  if (sw - r.right - dx <= pos->x + w && pos->x + w <= sw - r.right + dx) pos->x = sw - r.right - w;
  if (sh - r.bottom - dy <= pos->y + h && pos->y + h <= sh - r.bottom + dy) pos->y = sh - r.bottom - h;
}

int PlayerDialog::OpenUrl(const char* url, int showCommand) {
  const int shellResult = ShellResult(::ShellExecute(nullptr, "open", url, nullptr, nullptr, showCommand));
  if (shellResult > 32) return shellResult;
  char command[kCommandSize] = {};
  if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", command) != ERROR_SUCCESS) return shellResult;
  std::strcat(command, "\\shell\\open\\command");
  if (ReadRegistryDefault(HKEY_CLASSES_ROOT, command, command) != ERROR_SUCCESS) return shellResult;
  CutAtPlaceholder(command);
  // The caller keeps the address within 259 characters; a longer one is cut rather than overrun.
  std::size_t room = kCommandSize - 1 - std::strlen(command);
  std::strncat(command, " ", room);
  std::strncat(command, url, room > 0 ? room - 1 : 0);
  STARTUPINFO startup{};
  startup.cb = kStartupInfoSize;
  PROCESS_INFORMATION process{};
  if (!::CreateProcess(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return 0;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return ShellResult(process.hProcess);
}

LONG PlayerDialog::ReadRegistryDefault(HKEY root, const char* subKey, char* dest) {
  HKEY key = nullptr;
  LONG result = ::RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &key);
  if (result != ERROR_SUCCESS) return result;
  char value[kRegistryValueSize] = {};
  LONG size = kRegistryValueSize;
  result = ::RegQueryValue(key, nullptr, value, &size);
  if (result != ERROR_SUCCESS) {
    ::RegCloseKey(key);
    return result;
  }
  std::strcpy(dest, value);
  ::RegCloseKey(key);
  return ERROR_SUCCESS;
}

void PlayerDialog::OpenHomePage() {
  const std::string url = HomePageUrl();
  if (OpenUrl(url.c_str(), SW_SHOW) > 32) return;
  const std::string text = "The desktop could not open the home page:\n" + url;
  MessageBox(text.c_str(), "Quasel", MB_OK | MB_ICONEXCLAMATION);
}
