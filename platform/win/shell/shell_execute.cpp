// Opening an address or a document with the desktop's opener.
#include <strings.h>
#include <sys/stat.h>

#include <cctype>

#include "platform/win/kernel/kernel_paths.h"
#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace {

// Long enough for the opener to report a missing handler; an opener still busy then has taken the address.
constexpr DWORD kOpenerVerdictMs = 800;
constexpr char kOpener[] = "xdg-open";
// The opener's exit status for a file that does not exist.
constexpr DWORD kOpenerFileMissing = 2;
// Any value above 32 tells the caller the address was taken.
constexpr INT_PTR kOpened = 42;

HINSTANCE Result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

// A scheme of two or more characters and a colon; one letter and a colon would be a drive name.
bool IsAddress(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR directory, INT) {
  if (verb != nullptr && *verb != '\0' && strcasecmp(verb, "open") != 0) return Result(SE_ERR_NOASSOC);
  if (file == nullptr || *file == '\0') return Result(SE_ERR_FNF);
  std::string target = file;
  if (!IsAddress(target)) {
    target = platform::win::NativePath(file);
    std::string where = target;
    if (where.front() != '/' && directory != nullptr && *directory != '\0') {
      where = platform::win::NativePath(directory) + '/' + target;
    }
    if (!Exists(where)) return Result(SE_ERR_FNF);
    if (target.front() == '-') target = "./" + target;
  }
  std::string commandLine = std::string(kOpener) + ' ' + platform::win::QuoteArgument(target);
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory, &startup, &process)) {
    DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY) return Result(SE_ERR_OOM);
    return Result(error == ERROR_DIRECTORY ? SE_ERR_PNF : SE_ERR_NOASSOC);
  }
  DWORD exitCode = 0;
  bool ended = WaitForSingleObject(process.hProcess, kOpenerVerdictMs) == WAIT_OBJECT_0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  platform::win::CloseProcessObject(process.hThread);
  platform::win::CloseProcessObject(process.hProcess);
  if (ended && exitCode == kOpenerFileMissing) return Result(SE_ERR_FNF);
  if (ended && exitCode != 0) return Result(SE_ERR_NOASSOC);
  return Result(kOpened);
}
