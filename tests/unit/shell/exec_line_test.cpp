#include <gtest/gtest.h>

#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace {

TEST(ExecLineTest, FieldCodesBecomeThePlaceholder) {
  struct Case {
    const char* exec;
    const char* expected;
  };
  const Case cases[] = {
      {"browser %u", "browser \"%1\""},
      {"/opt/web/browser --new-window %U", "/opt/web/browser --new-window \"%1\""},
      {"viewer %f", "viewer \"%1\""},
      {"viewer %F --flag", "viewer \"%1\" --flag"},
      {"browser %i %c %k %u", "browser \"%1\""},  // the icon, name and entry codes are dropped
      {"browser", "browser"},                     // no field code: no placeholder
      {"browser --url=%u", "browser --url=%1"},   // a code inside an argument stays inside it
      {"browser 100%%", "browser 100%"},
      {"\"/opt/my web/browser\" \"two words\" %u", "\"/opt/my web/browser\" \"two words\" \"%1\""},
      {"browser \"say \\\"hi\\\"\" %u", "browser \"say \\\"hi\\\"\" \"%1\""},
      {"browser \"unclosed %u", ""},
      {"%u", ""},  // the address would become the program
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::win::CommandLineFromExec(c.exec), c.expected) << c.exec;
}

TEST(ExecLineTest, CommandLineSplitsIntoTheEntrysArguments) {
  std::string line = platform::win::CommandLineFromExec("\"/opt/my web/b\" --title \"a \\\\ b\" %u");
  EXPECT_EQ(platform::win::SplitCommandLine(line),
            (std::vector<std::string>{"/opt/my web/b", "--title", "a \\ b", "%1"}));
}

}  // namespace
