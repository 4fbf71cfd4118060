// Private profile (INI) files, read the platform's way: case-insensitive names, first match wins, trimmed
// values. The whole file is read for each call, as the platform's reader does for files it has not cached.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/kernel/kernel_paths.h"
#include "platform/win/kernel/profile_parse.h"
#include "platform/win/kernel/profile_text.h"

namespace {

using platform::win::ParsedProfile;
using platform::win::ProfileEntry;
using platform::win::ProfileSameName;
using platform::win::ProfileSection;
using platform::win::ProfileTrim;

// The whole of a plain file, or nothing. The file is opened without waiting and checked once open, so
// a named pipe or a device, which could wait for a writer that never comes, is never read.
std::optional<std::string> ReadPlainFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat info {};
  if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
    text.emplace();
    // One allocation for the usual file; a file that grows meanwhile is still read to its end.
    text->reserve(static_cast<std::size_t>(std::min<off_t>(info.st_size, off_t{1} << 24)) + 1);
    char chunk[1 << 14];
    for (;;) {
      const ssize_t got = read(descriptor, chunk, sizeof chunk);
      if (got > 0) {
        text->append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        text.reset();
        break;
      }
    }
  }
  close(descriptor);
  return text;
}

// The file as it is now, parsed; null when it cannot be read. A write by another program is seen at
// the next call, since the bytes are read afresh every time; only their parse may be shared.
std::shared_ptr<const ParsedProfile> ReadProfile(LPCSTR fileName) {
  if (fileName == nullptr) return nullptr;
  std::optional<std::string> text = ReadPlainFile(platform::win::NativePath(fileName));
  if (!text) return nullptr;
  return platform::win::ParseProfileShared(std::move(*text));
}

const ProfileSection* FindSection(const ParsedProfile& sections, std::string_view name) {
  for (const ProfileSection& section : sections) {
    if (ProfileSameName(section.name, name)) return &section;
  }
  return nullptr;
}

DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
  std::size_t copied = std::min<std::size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), copied);
  buffer[copied] = '\0';
  return static_cast<DWORD>(copied);
}

// The value of key in section, or nothing when the file, the section or the key is missing.
std::optional<std::string> LookUp(const ParsedProfile& sections, LPCSTR section, LPCSTR key) {
  const ProfileSection* match = FindSection(sections, section);
  if (match == nullptr) return std::nullopt;
  for (const ProfileEntry& entry : match->entries) {
    if (ProfileSameName(entry.key, key)) return entry.value;
  }
  return std::nullopt;
}

// Names one after another, each with its NUL, then one more NUL; a list that does not fit is cut after
// as many whole or partial names as fit, and ends with two NULs.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  if (size < 2) {
    if (size == 1) buffer[0] = '\0';
    return 0;
  }
  std::size_t pos = 0;
  for (const std::string& name : names) {
    if (pos + name.size() + 1 > size - 1) {
      // The names so far may already reach the last two bytes, which the closing NULs need.
      std::size_t room = pos < size - 2 ? size - 2 - pos : 0;
      std::memcpy(buffer + pos, name.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + pos, name.c_str(), name.size() + 1);
    pos += name.size() + 1;
  }
  buffer[pos] = '\0';
  if (pos == 0) buffer[1] = '\0';
  return static_cast<DWORD>(pos);
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName) {
  if (buffer == nullptr || size == 0) return 0;
  static const ParsedProfile kNone;
  const std::shared_ptr<const ParsedProfile> read = ReadProfile(fileName);
  const ParsedProfile& sections = read ? *read : kNone;
  if (section == nullptr) {
    std::vector<std::string> names;
    for (const ProfileSection& each : sections) names.push_back(each.name);
    return CopyList(names, buffer, size);
  }
  if (key == nullptr) {
    const ProfileSection* match = FindSection(sections, section);
    std::vector<std::string> names;
    if (match != nullptr) {
      for (const ProfileEntry& entry : match->entries) names.push_back(entry.key);
    }
    return CopyList(names, buffer, size);
  }
  if (std::optional<std::string> value = LookUp(sections, section, key)) return CopyValue(*value, buffer, size);
  return CopyValue(defaultValue == nullptr ? std::string_view() : ProfileTrim(defaultValue), buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
  const std::shared_ptr<const ParsedProfile> sections = ReadProfile(fileName);
  if (!sections) return static_cast<UINT>(defaultValue);
  std::optional<std::string> value = LookUp(*sections, section, key);
  if (!value) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(std::strtol(value->c_str(), nullptr, 10));
}
