// The line rules profile files are read and written by. Private to the window system.
#pragma once

#include <optional>
#include <string_view>

namespace platform::win {

inline std::string_view ProfileTrim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Section and key names match without regard to ASCII letter case.
inline bool ProfileSameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The name of a trimmed "[name]" line (the closing bracket may be missing); nothing for other lines.
inline std::optional<std::string_view> ProfileSectionName(std::string_view line) {
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  return ProfileTrim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
}

// The key of a trimmed "key=value" line; nothing for comments and lines without '='.
inline std::optional<std::string_view> ProfileKey(std::string_view line) {
  std::size_t equals = line.find('=');
  if (line.empty() || line.front() == ';' || equals == std::string_view::npos) return std::nullopt;
  return ProfileTrim(line.substr(0, equals));
}

}  // namespace platform::win
