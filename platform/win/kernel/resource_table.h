// The program's resource table, parsed from the embedded .res data, and the lookups behind FindResource.
// Private to the window system.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace platform::win {

// A resource type or name: a 16-bit id, or a string (kept upper case, as the resource compiler does).
struct ResourceName {
  bool isId = true;
  WORD id = 0;
  std::u16string text;
};

struct ResourceEntry {
  ResourceName type;
  ResourceName name;
  WORD language = 0;
  const BYTE* data = nullptr;
  DWORD size = 0;
};

// Every entry of a .res file up to the first damaged one; an empty list for data that is no .res file.
std::vector<ResourceEntry> ParseResourceFile(const BYTE* data, std::size_t size);

// Reads a name the way the platform's calls pass it: an integer resource, "#123", or a string.
ResourceName ResourceNameFrom(LPCSTR name);

// The first resource of that type and name, of the given language when one is asked for (with
// LANG_NEUTRAL meaning any); null when there is none.
const ResourceEntry* FindResourceEntry(const ResourceName& type, const ResourceName& name,
                                       std::optional<WORD> language = std::nullopt);

// The bytes of the first resource of that type and name, or null.
const ResourceEntry* FindResourceEntry(WORD type, LPCSTR name);

}  // namespace platform::win
