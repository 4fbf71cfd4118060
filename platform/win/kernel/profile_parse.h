// A profile file's text split into sections and keys by the reading rules. Private to the window system.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

struct ProfileEntry {
  std::string key;
  std::string value;
};

struct ProfileSection {
  std::string name;
  std::vector<ProfileEntry> entries;
};

using ParsedProfile = std::vector<ProfileSection>;

ParsedProfile ParseProfile(std::string_view text);

// The parse of `text`, shared with the last few callers that passed the same bytes: a loader asks
// for thousands of keys of one file, and each call reads the file afresh but need not parse it again.
std::shared_ptr<const ParsedProfile> ParseProfileShared(std::string text);

}  // namespace platform::win
