// A desktop entry's Exec line (its own quoting and field codes) turned into this platform's command line.
#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace platform::win {
namespace {

struct ExecArgument {
  std::string text;
  bool hasLiteral = false;      // anything besides field codes, or quotes that make it an argument
  bool hasPlaceholder = false;  // a file or address field code
};

// Splits the line by the entry format's rules (blanks separate, double quotes group, and inside quotes a
// backslash escapes " ` $ and itself) and expands the field codes. False when a quote is left open.
bool ParseExec(std::string_view exec, std::vector<ExecArgument>& arguments) {
  std::size_t pos = 0;
  while (true) {
    while (pos < exec.size() && (exec[pos] == ' ' || exec[pos] == '\t')) ++pos;
    if (pos == exec.size()) return true;
    ExecArgument argument;
    bool quoted = false;
    while (pos < exec.size() && (quoted || (exec[pos] != ' ' && exec[pos] != '\t'))) {
      char c = exec[pos++];
      if (c == '"') {
        quoted = !quoted;
        argument.hasLiteral = true;
      } else if (quoted && c == '\\' && pos < exec.size()) {
        argument.text += exec[pos++];
      } else if (c == '%' && pos < exec.size()) {
        char code = exec[pos++];
        if (code == '%') {
          argument.text += '%';
          argument.hasLiteral = true;
        } else if (code == 'u' || code == 'U' || code == 'f' || code == 'F') {
          argument.text += "%1";
          argument.hasPlaceholder = true;
        }
      } else {
        argument.text += c;
        argument.hasLiteral = true;
      }
    }
    if (quoted) return false;
    if (argument.hasLiteral || argument.hasPlaceholder) arguments.push_back(std::move(argument));
  }
}

}  // namespace

std::string CommandLineFromExec(std::string_view exec) {
  std::vector<ExecArgument> arguments;
  if (!ParseExec(exec, arguments) || arguments.empty()) return {};
  const std::string& program = arguments.front().text;
  // The program token cannot hold a quote, and a placeholder there would make the address the program.
  if (program.empty() || program.find('"') != std::string::npos || arguments.front().hasPlaceholder) return {};
  std::string line = program.find_first_of(" \t") == std::string::npos ? program : '"' + program + '"';
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const ExecArgument& argument = arguments[i];
    line += ' ';
    line += argument.hasPlaceholder && !argument.hasLiteral && argument.text == "%1" ? "\"%1\""
                                                                                     : QuoteArgument(argument.text);
  }
  return line;
}

}  // namespace platform::win
