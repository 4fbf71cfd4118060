// What the registry, the shell and process creation share: the registry's key tree, the desktop's view
// of it, and the command-line rules. Private to the window system.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/shell.h"

namespace platform {

// Keys by root and backslash-separated path, each with an optional default string value. In platform, not
// platform::win: testing.h hands it to tests.
class RegistryTree {
 public:
  // Adds the key and every key above it.
  void AddKey(HKEY root, std::string_view path);
  void SetDefault(HKEY root, std::string_view path, std::string value);
  bool HasKey(HKEY root, std::string_view path) const;
  // Null when the key is missing or has no default value.
  const std::string* DefaultValue(HKEY root, std::string_view path) const;

 private:
  std::map<std::string, std::optional<std::string>> keys_;
};

}  // namespace platform

namespace platform::win {

// The desktop's view, read afresh from the XDG files: HKEY_CLASSES_ROOT\.htm and \.html name the type
// "htmlfile" when a default text/html handler is found in the mimeapps.list files (config folders first,
// then data folders, desktop-specific lists before the common one; [Default Applications], then [Added
// Associations]); htmlfile\shell\open\command holds its .desktop entry's Exec line as a command line.
RegistryTree DesktopRegistry();

// A .desktop Exec line as a command line of this platform: each argument quoted as the command-line rules
// need, %u %U %f %F read as the placeholder (a whole argument becomes "%1"), %i %c %k dropped, %% kept as %.
// Empty when the line is malformed.
std::string CommandLineFromExec(std::string_view exec);

// The command-line rules: the program is the first token (quoted, or up to the first blank); the arguments
// follow the runtime's rules for backslashes and double quotes.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// The argument written so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(std::string_view argument);

// Releases a process or thread handle of CreateProcess, as CloseHandle must; false when it is neither.
bool CloseProcessObject(HANDLE handle);

}  // namespace platform::win
