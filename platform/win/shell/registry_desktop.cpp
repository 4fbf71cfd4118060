// The desktop's HTML association read straight from the XDG files (no helper program is run), so that the
// registry answers in a moment and the same way in tests, where the folders come from the environment.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace platform::win {
namespace {

// Desktop entries and association lists are small; anything larger is not one and is skipped.
constexpr std::streamoff kMaxEntryBytes = 1024 * 1024;
// Links the two halves of the lookup: ".html" has this name as its default value, and the open
// command sits below the key of this name.
constexpr char kHtmlType[] = "htmlfile";

// A variable set to an empty string counts as unset and gives the fallback.
std::string Environment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

std::string Home() { return Environment("HOME", "/"); }

// Drops empty items, so the usual closing separator adds nothing: "a.desktop;b.desktop;" gives two
// items.
std::vector<std::string> SplitList(const std::string& list, char separator) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(separator, start);
    if (end == std::string::npos) end = list.size();
    if (end > start) items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// The general escapes of the entry format: \s \n \t \r and \\.
std::string Unescape(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    char c = value[++i];
    text += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return text;
}

// The first value of `key` in `[group]` of an entry-format file.
bool ReadValue(const std::string& file, std::string_view group, std::string_view key, std::string& value) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  // tellg gives -1 when the position cannot be determined, which must not reach the string's size.
  if (length < 0 || length > kMaxEntryBytes) return false;
  in.seekg(0);
  std::string text(static_cast<std::size_t>(length), '\0');
  if (!in.read(text.data(), length)) return false;
  // `rest` and the views cut from it point into `text`; only the unescaped copy in `value` leaves
  // the function.
  std::string_view rest = text;
  bool inGroup = false;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline has no `end`, so the whole remainder is consumed and the loop
    // stops.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any header line closes the previous group, and one without its closing bracket opens none.
      inGroup = line.size() >= 2 && line.back() == ']' && line.substr(1, line.size() - 2) == group;
      continue;
    }
    std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    std::string_view name = line.substr(0, equals);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    // The whole name must match, so a localised "Name[de]" is not taken for "Name".
    if (name != key) continue;
    std::string_view raw = line.substr(equals + 1);
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
    value = Unescape(raw);
    // The first match ends the search even when its value is empty. When nothing matches, `value`
    // is left as it was.
    return true;
  }
  return false;
}

bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The user's own folder comes first, so in FindEntry an entry there hides one with the same id in
// a system folder.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders{Environment("XDG_DATA_HOME", Home() + "/.local/share")};
  for (const std::string& folder : SplitList(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':')) {
    folders.push_back(folder);
  }
  return folders;
}

// Every mimeapps.list in the order of precedence.
std::vector<std::string> AssociationLists() {
  std::vector<std::string> folders{Environment("XDG_CONFIG_HOME", Home() + "/.config")};
  for (const std::string& folder : SplitList(Environment("XDG_CONFIG_DIRS", "/etc/xdg"), ':')) {
    folders.push_back(folder);
  }
  for (const std::string& folder : DataFolders()) folders.push_back(folder + "/applications");
  std::vector<std::string> desktops = SplitList(Environment("XDG_CURRENT_DESKTOP", ""), ':');
  std::vector<std::string> lists;
  for (const std::string& folder : folders) {
    // Within a folder the desktop-specific lists come before the general one: "X:GNOME" gives
    // x-mimeapps.list, gnome-mimeapps.list, then mimeapps.list. The loop takes each name by value
    // because it is lower-cased in place.
    for (std::string desktop : desktops) {
      for (char& c : desktop) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      lists.push_back(folder + '/' + desktop + "-mimeapps.list");
    }
    lists.push_back(folder + "/mimeapps.list");
  }
  return lists;
}

std::string FindEntry(const std::string& id) {
  // An id is a bare file name; with a slash it could lead out of the applications folder.
  if (id.empty() || id.find('/') != std::string::npos) return {};
  for (const std::string& folder : DataFolders()) {
    std::string path = folder + "/applications/" + id;
    if (IsFile(path)) return path;
  }
  return {};
}

// The open command of the first listed handler whose entry exists and has a usable Exec line.
std::string HtmlOpenCommand() {
  std::vector<std::string> lists = AssociationLists();
  // The group is the outer loop, so a default in the last list still beats an added association in
  // the first.
  for (const char* group : {"Default Applications", "Added Associations"}) {
    for (const std::string& list : lists) {
      std::string ids;
      if (!ReadValue(list, group, "text/html", ids)) continue;
      for (const std::string& id : SplitList(ids, ';')) {
        std::string entry = FindEntry(id);
        std::string exec;
        // A handler that is no longer installed or has no Exec value is passed over for the next
        // id.
        if (entry.empty() || !ReadValue(entry, "Desktop Entry", "Exec", exec)) continue;
        std::string command = CommandLineFromExec(exec);
        // An empty command means the Exec line could not be converted, for example because of an
        // open quote, and the search goes on.
        if (!command.empty()) return command;
      }
    }
  }
  return {};
}

}  // namespace

RegistryTree DesktopRegistry() {
  RegistryTree tree;
  std::string command = HtmlOpenCommand();
  // Without a handler the tree stays empty, so opening ".html" fails as a missing key instead of
  // leading to a class with no command.
  if (command.empty()) return tree;
  tree.SetDefault(HKEY_CLASSES_ROOT, ".htm", kHtmlType);
  tree.SetDefault(HKEY_CLASSES_ROOT, ".html", kHtmlType);
  // SetDefault also creates the keys in between, without values. For "Exec=browser %u" the command
  // stored is: browser "%1"
  tree.SetDefault(HKEY_CLASSES_ROOT, std::string(kHtmlType) + "\\shell\\open\\command", command);
  return tree;
}

}  // namespace platform::win
