/*
 * Turns the marked content block of the resource script into maps from resource id to type, file
 * and string, and loads the files it names. ReadContentBlock cuts the block out between two marker
 * comments and sorts its lines by indentation and keyword, with symbolic ids resolved through the
 * #define lines of resource.h. File access goes through ReadResourceFile, which returns no bytes
 * for a file that cannot be opened.
 */
#include "tests/unit/content/resource_script.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace content_test {
namespace {

std::string ReadText(const std::string& relative_path) {
  std::vector<uint8_t> bytes = ReadResourceFile(relative_path);
  return std::string(bytes.begin(), bytes.end());
}

// At most nine digits, so the largest value, 999999999, fits an int and std::stoi cannot overflow.
bool AllDigits(const std::string& s) {
  return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The text between the first quote after `from` and the next one; false if the line holds no such text
// or anything follows it.
bool Quoted(const std::string& line, size_t from, std::string& text) {
  size_t open = line.find('"', from);
  size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos || line.find_first_not_of(" \t\r", close + 1) != std::string::npos) return false;
  text = line.substr(open + 1, close - open - 1);
  return true;
}

std::map<std::string, int> ResourceIds() {
  std::map<std::string, int> ids;
  std::istringstream in(ReadText("resource.h"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string directive, name, value, rest;
    // Accepts only lines of exactly three words; a define with a trailing comment or an expression
    // is skipped.
    if (words >> directive >> name >> value && !(words >> rest) && directive == "#define" && AllDigits(value))
      ids[name] = std::stoi(value);
  }
  return ids;
}

}  // namespace

std::vector<uint8_t> ReadResourceFile(const std::string& relative_path) {
  std::ifstream in(std::string(QUASEL_RESOURCES_DIR) + "/" + relative_path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

ContentBlock ReadContentBlock() {
  std::string script = ReadText("quasel.rc");
  const std::string begin = "// ---- content: music, bitmaps, icons and track strings ----";
  const std::string end = "// ---- end of content ----";
  size_t from = script.find(begin), to = script.find(end);
  ContentBlock block;
  // With a marker missing or the two out of order, the result is an empty block, not an error.
  if (from == std::string::npos || to == std::string::npos || to < from) return block;
  std::istringstream in(script.substr(from, to - from));
  std::map<std::string, int> ids = ResourceIds();
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first, second, text;
    if (!(words >> first >> second)) continue;
    // line[0] exists because two words were already read from the line. Indented lines are string
    // entries, the others resources.
    bool indented = std::isspace(static_cast<unsigned char>(line[0]));
    if (indented && AllDigits(first) && Quoted(line, line.find(first) + first.size(), text)) {
      block.strings[std::stoi(first)] = text;
    } else if (!indented && (second == "MUSIC" || second == "BITMAP" || second == "ICON") &&
               Quoted(line, line.find(second) + second.size(), text)) {
      // The id may be a number or a name; a name that resource.h does not define is filed under
      // -1.
      int id = AllDigits(first) ? std::stoi(first) : (ids.count(first) ? ids[first] : -1);
      block.types[id] = second;
      block.files[id] = text;
    }
  }
  return block;
}

}  // namespace content_test
