// The registry's keys: one flat map from a normalised "root\path" to the key's default value.
#include <cstdio>

#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace platform {
namespace {

// Lower-case ASCII components joined by one backslash, with empty components (doubled, leading or
// trailing backslashes) dropped, behind the root's number.
std::string KeyName(HKEY root, std::string_view path) {
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "%08llx", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(root)));
  std::string name = prefix;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      name += '\\';
      for (char c : path.substr(start, end - start))
        name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    start = end + 1;
  }
  return name;
}

}  // namespace

void RegistryTree::AddKey(HKEY root, std::string_view path) {
  std::string name = KeyName(root, path);
  for (std::size_t cut = name.find('\\'); cut != std::string::npos; cut = name.find('\\', cut + 1)) {
    keys_.try_emplace(name.substr(0, cut));
  }
  keys_.try_emplace(name);
}

void RegistryTree::SetDefault(HKEY root, std::string_view path, std::string value) {
  AddKey(root, path);
  keys_[KeyName(root, path)] = std::move(value);
}

bool RegistryTree::HasKey(HKEY root, std::string_view path) const { return keys_.contains(KeyName(root, path)); }

const std::string* RegistryTree::DefaultValue(HKEY root, std::string_view path) const {
  auto it = keys_.find(KeyName(root, path));
  if (it == keys_.end() || !it->second) return nullptr;
  return &*it->second;
}

}  // namespace platform
