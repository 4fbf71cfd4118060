// The program's environment: its variables, its own file name, and making folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/win/kernel.h"
#include "platform/win/kernel/kernel_paths.h"

namespace {

// The text as the platform's string calls return it: copied whole with its terminator and its length
// returned, or the size needed when it does not fit.
DWORD CopyOrNeed(std::string_view text, LPSTR buffer, DWORD size) {
  // The size must cover the terminator: "abc" fits in 4, while a size of 3 returns 4 and leaves
  // the buffer untouched.
  if (buffer == nullptr || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return static_cast<DWORD>(text.size());
}

}  // namespace

BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (path == nullptr || *path == '\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // The mode is a ceiling that the process's umask narrows.
  if (mkdir(platform::win::NativePath(path).c_str(), 0777) == 0) return TRUE;
  switch (errno) {
    case EEXIST:
      SetLastError(ERROR_ALREADY_EXISTS);
      break;
    case ENOENT:
    case ENOTDIR:
      SetLastError(ERROR_PATH_NOT_FOUND);
      break;
    default:
      SetLastError(ERROR_ACCESS_DENIED);
      break;
  }
  return FALSE;
}

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size) {
  const char* value = name != nullptr ? std::getenv(name) : nullptr;
  if (value == nullptr) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  // An empty value that fits also returns 0, but without setting the last error.
  return CopyOrNeed(value, buffer, size);
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
  char path[PATH_MAX];
  const bool self = module == nullptr || module == GetModuleHandle(nullptr);
  ssize_t length = self ? readlink("/proc/self/exe", path, sizeof path) : -1;
  // readlink cuts silently, so a result that fills the whole array may be incomplete and is
  // refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) {
    SetLastError(self ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE);
    return 0;
  }
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // readlink writes no terminator, so the length has to travel with the text.
  std::string_view text(path, static_cast<std::size_t>(length));
  // CopyOrNeed never cuts, so it is used only when the path fits.
  if (text.size() + 1 <= size) return CopyOrNeed(text, buffer, size);
  // With size 5, "/opt/app" becomes "/opt" plus the terminator and 5 is returned. Size 0 was
  // turned away above, so size - 1 cannot wrap.
  std::memcpy(buffer, text.data(), size - 1);
  buffer[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}
