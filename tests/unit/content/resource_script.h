// What the content tests read from the source tree: files under app/resources and the content block of
// its resource script.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace content_test {

std::vector<uint8_t> ReadResourceFile(const std::string& relative_path);

struct ContentBlock {
  std::map<int, std::string> strings;  // STRINGTABLE id -> text
  std::map<int, std::string> files;    // resource id -> file named for it
  std::map<int, std::string> types;    // resource id -> MUSIC, BITMAP or ICON
};

// The lines between the content markers of quasel.rc; symbolic ids are resolved through resource.h.
ContentBlock ReadContentBlock();

}  // namespace content_test
