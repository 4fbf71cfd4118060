/*
 * Derives the offline page's URL from where the running program lies: its folder is joined to each
 * candidate path, the result made absolute and tested, and the chosen path percent-encoded.
 */
#include "app/home_page.h"

#include <cstdio>

#include "platform/win/kernel.h"

namespace {

constexpr DWORD kPathSize = 4096;
// Relative to the program's folder; the build and the install rules put the page there.
constexpr const char* kPagePaths[] = {"../share/quasel/index.html", "share/quasel/index.html"};

// Letters, digits, '-', '.', '_', '~' and '/' stay; every other byte becomes %XX.
std::string Encoded(const std::string& path) {
  std::string url;
  // Unsigned, so byte 0xC3 prints as %C3; a negative char would widen to FFFFFFC3 and be cut
  // short.
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      url += escaped;
    }
  }
  return url;
}

}  // namespace

std::string HomePageUrl() {
  char program[kPathSize];
  DWORD length = ::GetModuleFileName(nullptr, program, kPathSize);
  // A length equal to the buffer size means the path was truncated.
  std::string folder = length > 0 && length < kPathSize ? std::string(program, length) : std::string("/");
  folder.erase(folder.rfind('/') + 1);
  std::string chosen;
  for (const char* relative : kPagePaths) {
    char full[kPathSize];
    DWORD fullLength = ::GetFullPathName((folder + relative).c_str(), kPathSize, full, nullptr);
    if (fullLength == 0 || fullLength >= kPathSize) continue;
    // The first path that resolves stands unless a readable one turns up.
    if (chosen.empty()) chosen = full;
    if (::_access(full, 4) == 0) {
      chosen = full;
      break;
    }
  }
  return "file://" + Encoded(chosen);
}
