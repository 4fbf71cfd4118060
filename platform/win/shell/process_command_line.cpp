// The command-line rules of the platform's runtime, in both directions.
#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace platform::win {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One argument from `pos`: backslashes are literal unless they precede a double quote, where each pair gives
// one backslash and an odd one out makes the quote literal; an unescaped quote toggles quoting, and inside
// quotes a doubled quote gives one literal quote and stays quoted.
std::string ReadArgument(std::string_view line, std::size_t& pos) {
  std::string argument;
  bool quoted = false;
  while (pos < line.size()) {
    char c = line[pos];
    if (!quoted && IsBlank(c)) break;
    if (c == '\\') {
      std::size_t run = 0;
      while (pos < line.size() && line[pos] == '\\') ++run, ++pos;
      if (pos < line.size() && line[pos] == '"') {
        argument.append(run / 2, '\\');
        if (run % 2 == 1) argument += '"', ++pos;
      } else {
        argument.append(run, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
        argument += '"';
        pos += 2;
      } else {
        quoted = !quoted;
        ++pos;
      }
      continue;
    }
    argument += c;
    ++pos;
  }
  return argument;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::size_t pos = 0;
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  if (pos == line.size()) return arguments;
  // The program name knows no escapes: quoted up to the next quote, or up to the first blank.
  std::size_t end;
  if (line[pos] == '"') {
    end = line.find('"', pos + 1);
    if (end == std::string_view::npos) end = line.size();
    arguments.emplace_back(line.substr(pos + 1, end - pos - 1));
    pos = end == line.size() ? end : end + 1;
  } else {
    end = pos;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    arguments.emplace_back(line.substr(pos, end - pos));
    pos = end;
  }
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    arguments.push_back(ReadArgument(line, pos));
  }
  return arguments;
}

std::string QuoteArgument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) return std::string(argument);
  std::string quoted = "\"";
  for (std::size_t i = 0; i < argument.size(); ++i) {
    std::size_t run = 0;
    while (i < argument.size() && argument[i] == '\\') ++run, ++i;
    if (i == argument.size()) {
      quoted.append(run * 2, '\\');
      break;
    }
    if (argument[i] == '"') {
      quoted.append(run * 2 + 1, '\\');
    } else {
      quoted.append(run, '\\');
    }
    quoted += argument[i];
  }
  quoted += '"';
  return quoted;
}

}  // namespace platform::win
