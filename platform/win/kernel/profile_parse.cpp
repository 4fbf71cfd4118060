/*
 * Turns the text of a profile file into sections and entries in file order, and remembers recent
 * results so that the same bytes need not be parsed again. The shared entry point compares the
 * whole text with a short list, most recent first, and runs the plain parser only on a miss. One
 * mutex guards that list and is held during the parse as well. Results are const and reference
 * counted, so a caller may keep one after it has left the list.
 */
#include "platform/win/kernel/profile_parse.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/win/kernel/profile_text.h"

namespace platform::win {
namespace {

// Enough for a skin file and a settings file read by turns; larger texts are parsed every time
// rather than kept twice.
constexpr std::size_t kKeptTexts = 4;
constexpr std::size_t kMaxKeptBytes = 4 * 1024 * 1024;

struct Kept {
  std::string text;
  std::shared_ptr<const ParsedProfile> parse;
};

}  // namespace

ParsedProfile ParseProfile(std::string_view text) {
  ParsedProfile sections;
  // A UTF-8 byte order mark left in place would hide a section header on the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ProfileSection* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = ProfileTrim(text.substr(0, end));
    // The last line may have no '\n'; the limit keeps the prefix from running past the end of the
    // text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == ';') continue;
    if (std::optional<std::string_view> name = ProfileSectionName(line)) {
      sections.push_back(ProfileSection{std::string(*name), {}});
      // Growing the vector can move its sections, so the pointer is taken again after each
      // push_back.
      current = &sections.back();
      continue;
    }
    const std::size_t equals = line.find('=');
    // Entries before the first section header belong to no section and are dropped.
    if (current == nullptr || equals == std::string_view::npos) continue;
    std::string_view value = ProfileTrim(line.substr(equals + 1));
    // One pair of matching quotes is removed and the blanks inside it stay; a lone quote is
    // shorter than 2 and is kept as the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    current->entries.push_back(ProfileEntry{std::string(ProfileTrim(line.substr(0, equals))), std::string(value)});
  }
  return sections;
}

std::shared_ptr<const ParsedProfile> ParseProfileShared(std::string text) {
  static std::mutex mutex;
  // The most recent first; never released, for profiles read while the process ends.
  static auto& kept = *new std::vector<Kept>;
  std::lock_guard lock(mutex);
  auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& each) { return each.text == text; });
  if (found != kept.end()) {
    // Moves the hit to the front and shifts the ones before it back by one, so the last element is
    // the least recently used.
    std::rotate(kept.begin(), found, found + 1);
    return kept.front().parse;
  }
  auto parse = std::make_shared<const ParsedProfile>(ParseProfile(text));
  if (text.size() > kMaxKeptBytes) return parse;
  if (kept.size() == kKeptTexts) kept.pop_back();
  kept.insert(kept.begin(), Kept{std::move(text), parse});
  return parse;
}

}  // namespace platform::win
