// What the player keeps between runs, in the user's state folder, $XDG_STATE_HOME/quasel/state.ini
// (by default ~/.local/state): where its window was when the program last ended (section [window]),
// where it opens if that place is still on the screen, and the output level (section [sound]).
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/player_dialog.h"

namespace {

constexpr const char* kSection = "window";
constexpr const char* kSoundSection = "sound";
constexpr long kFullVolume = 100;
constexpr DWORD kPathSize = 4096;
// Far beyond any screen: a value past this is not a place the window was.
constexpr long kFarthest = 1000000;

std::optional<std::string> Variable(const char* name) {
  char value[kPathSize];
  DWORD length = ::GetEnvironmentVariable(name, value, kPathSize);
  if (length == 0 || length >= kPathSize) return std::nullopt;
  return std::string(value, length);
}

// Makes every missing folder of an absolute path.
void MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    ::CreateDirectory(folder.substr(0, slash).c_str(), nullptr);
  }
  ::CreateDirectory(folder.c_str(), nullptr);
}

// A whole decimal number from `lowest` to `highest`, nothing else.
std::optional<int> ReadWhole(const std::string& file, const char* section, const char* key, long lowest, long highest) {
  char text[32];
  ::GetPrivateProfileString(section, key, "", text, sizeof text, file.c_str());
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < lowest || value > highest) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ReadCoordinate(const std::string& file, const char* key) {
  return ReadWhole(file, kSection, key, -kFarthest, kFarthest);
}

}  // namespace

std::string PlayerDialog::StateFile() {
  // XDG base directories ignore a relative path, as they do an empty one.
  std::optional<std::string> base = Variable("XDG_STATE_HOME");
  if (!base || base->front() != '/') {
    std::optional<std::string> home = Variable("HOME");
    if (!home || home->front() != '/') return {};
    base = *home + "/.local/state";
  }
  return *base + "/quasel/state.ini";
}

void PlayerDialog::RestorePlacement() {
  std::string file = StateFile();
  if (file.empty()) return;
  std::optional<int> x = ReadCoordinate(file, "x");
  std::optional<int> y = ReadCoordinate(file, "y");
  if (!x || !y) return;
  CRect window;
  GetWindowRect(&window);
  // On the screen means the window's middle is: enough of it shows to be seen and dragged back.
  const int middleX = *x + window.Width() / 2;
  const int middleY = *y + window.Height() / 2;
  if (middleX < 0 || middleY < 0 || middleX >= ::GetSystemMetrics(SM_CXSCREEN) ||
      middleY >= ::GetSystemMetrics(SM_CYSCREEN)) {
    return;
  }
  SetWindowPos(nullptr, *x, *y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlayerDialog::SavePlacement() {
  std::string file = StateFile();
  if (file.empty() || m_hWnd == nullptr) return;
  MakeFolders(file.substr(0, file.rfind('/')));
  CRect window;
  GetWindowRect(&window);
  ::WritePrivateProfileString(kSection, "x", std::to_string(window.left).c_str(), file.c_str());
  ::WritePrivateProfileString(kSection, "y", std::to_string(window.top).c_str(), file.c_str());
  ::WritePrivateProfileString(kSoundSection, "volume", std::to_string(m_volume).c_str(), file.c_str());
}

int PlayerDialog::SavedVolume() {
  std::string file = StateFile();
  if (file.empty()) return kFullVolume;
  return ReadWhole(file, kSoundSection, "volume", 0, kFullVolume).value_or(kFullVolume);
}
