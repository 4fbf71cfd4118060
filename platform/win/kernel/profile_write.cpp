// Writing private profile (INI) files the platform's way: one line changes, everything else in the
// file stays, and the file is replaced whole so that no reader ever sees half of it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/kernel/kernel_paths.h"
#include "platform/win/kernel/profile_text.h"

namespace {

using platform::win::ProfileKey;
using platform::win::ProfileSameName;
using platform::win::ProfileSectionName;
using platform::win::ProfileTrim;

// The file's lines without their ends; false for a file that exists and cannot be read as one.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return !error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string temporary = path + ".new-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Where the first section called `name` begins and where it ends (the next section's line or the
// end); nothing when the file has none.
struct Span {
  std::size_t begin;
  std::size_t end;
};

std::optional<Span> FindSection(const std::vector<std::string>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::optional<std::string_view> found = ProfileSectionName(ProfileTrim(lines[i]));
    if (!found || !ProfileSameName(*found, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !ProfileSectionName(ProfileTrim(lines[end]))) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

void Edit(std::vector<std::string>& lines, LPCSTR section, LPCSTR key, LPCSTR value) {
  std::optional<Span> span = FindSection(lines, section);
  if (key == nullptr) {
    if (span) lines.erase(lines.begin() + span->begin, lines.begin() + span->end);
    return;
  }
  std::string line = std::string(key) + "=" + (value != nullptr ? value : "");
  if (!span) {
    if (value == nullptr) return;
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(line);
    return;
  }
  for (std::size_t i = span->begin + 1; i < span->end; ++i) {
    std::optional<std::string_view> found = ProfileKey(ProfileTrim(lines[i]));
    if (!found || !ProfileSameName(*found, key)) continue;
    if (value == nullptr) {
      lines.erase(lines.begin() + i);
    } else {
      lines[i] = line;
    }
    return;
  }
  if (value == nullptr) return;
  // After the section's last line that is not blank, so that a blank line before the next section stays.
  std::size_t at = span->end;
  while (at > span->begin + 1 && ProfileTrim(lines[at - 1]).empty()) --at;
  lines.insert(lines.begin() + at, line);
}

bool OneLine(LPCSTR text) {
  return text == nullptr || std::string_view(text).find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  // A line break inside a name or value would write lines of its own: refused rather than written.
  if (section == nullptr || fileName == nullptr || *fileName == '\0' || !OneLine(section) || !OneLine(key) ||
      !OneLine(value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = platform::win::NativePath(fileName);
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  Edit(lines, section, key, value);
  if (!WriteLines(path, lines)) {
    SetLastError(std::filesystem::exists(std::filesystem::path(path).parent_path()) ? ERROR_ACCESS_DENIED
                                                                                    : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}
