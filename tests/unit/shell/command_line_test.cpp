#include <gtest/gtest.h>

#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, SplitsByTheRuntimeRules) {
  struct Case {
    const char* line;
    Args expected;
  };
  const Case cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"prog  a\t\tb  ", {"prog", "a", "b"}},  // runs of blanks separate once
      {"\"C:\\Program Files\\b.exe\" x", {"C:\\Program Files\\b.exe", "x"}},
      {"C:\\dir\\b.exe\\ x", {"C:\\dir\\b.exe\\", "x"}},  // no escapes in the program name
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\\\\b", {"p", "a\\\\b"}},           // backslashes not before a quote are literal
      {"p a\\\"b", {"p", "a\"b"}},             // an odd backslash makes the quote literal
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},       // three backslashes and a quote: one backslash, one quote
      {"p \"a\\\\\" b", {"p", "a\\", "b"}},    // two backslashes before a closing quote: one backslash
      {"p \"a\"\"b\" c", {"p", "a\"b", "c"}},  // a doubled quote inside quotes is one literal quote
      {"p \"\" x", {"p", "", "x"}},            // an empty quoted argument
      {"p ab\"c d\"e", {"p", "abc de"}},       // quotes group in the middle of an argument
      {"p \"open", {"p", "open"}},             // an unclosed quote runs to the end
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::win::SplitCommandLine(c.line), c.expected) << c.line;
}

TEST(CommandLineTest, QuotedArgumentsSplitBackUnchanged) {
  const char* arguments[] = {"plain", "two words", "", "a\"b", "ends\\", "dir\\ with\\", "\\\\\"", "tab\there"};
  for (const char* argument : arguments) {
    std::string line = "prog " + platform::win::QuoteArgument(argument);
    EXPECT_EQ(platform::win::SplitCommandLine(line), (Args{"prog", argument})) << line;
  }
  EXPECT_EQ(platform::win::QuoteArgument("plain"), "plain");
  EXPECT_EQ(platform::win::QuoteArgument("a b\\"), "\"a b\\\\\"");
}

}  // namespace
