// Path names: separators, _access and GetFullPathName.
#include "platform/win/kernel/kernel_paths.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/kernel.h"

namespace platform::win {

std::string NativePath(const char* name) {
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace platform::win

namespace {

// Falls back to the root when getcwd fails for a reason other than a short buffer, or still fails
// with a buffer of more than 1 MiB, so GetFullPathName has a directory to put in front of a
// relative name.
std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Resolves "." and ".." and repeated separators without touching the file system, as the platform does.
std::string Normalise(std::string_view absolute) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Running while start equals the size lets the empty part after a final '/' pass through
  // harmlessly. "/a/../b//c/" leaves the parts b and c, and the result is "/b/c/".
  while (start <= absolute.size()) {
    std::size_t end = absolute.find('/', start);
    if (end == std::string_view::npos) end = absolute.size();
    const std::string_view part = absolute.substr(start, end - start);
    if (part == "..") {
      // A ".." with nothing left to remove is dropped, so "/../a" becomes "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  result.reserve(absolute.size() + 1);
  for (const std::string_view part : parts) {
    result += '/';
    result += part;
  }
  // The closing separator is kept because GetFullPathName uses it to tell that the path has no
  // file part.
  const bool trailingSeparator = !absolute.empty() && absolute.back() == '/' && !parts.empty();
  if (result.empty() || trailingSeparator) result += '/';
  return result;
}

}  // namespace

int _access(const char* path, int mode) {
  // Only the bits 2 (write) and 4 (read) are accepted; mode 0 asks just whether the path exists,
  // and 6 asks for both rights.
  if (path == nullptr || (mode & ~6) != 0) {
    errno = EINVAL;
    return -1;
  }
  int how = F_OK;
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  return access(platform::win::NativePath(path).c_str(), how) == 0 ? 0 : -1;
}

DWORD GetFullPathName(LPCSTR name, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  if (name == nullptr || name[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path = platform::win::NativePath(name);
  if (path[0] != '/') path = CurrentDirectory() + "/" + path;
  std::string full = Normalise(path);
  // The size returned here counts the NUL, while the length returned on success does not: "/a/b"
  // needs a buffer of 5 and then returns 4. A caller tells the two apart by comparing the result
  // with bufferLength.
  if (full.size() + 1 > bufferLength || buffer == nullptr) return static_cast<DWORD>(full.size() + 1);
  std::memcpy(buffer, full.c_str(), full.size() + 1);
  if (filePart != nullptr) {
    // Normalise puts a '/' in every result, so the search succeeds. In "/a/b" it is found at 2 and
    // the file part starts at buffer + 3.
    std::size_t lastSeparator = full.rfind('/');
    *filePart = lastSeparator + 1 == full.size() ? nullptr : buffer + lastSeparator + 1;
  }
  return static_cast<DWORD>(full.size());
}
