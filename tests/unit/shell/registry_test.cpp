/*
 * Reads the registry calls against two sources. The first fixture injects a tree of known keys;
 * the second clears it, so that the answers come from desktop entries and mimeapps.list files in a
 * temporary folder. In both, a file type leads to a class name and that class to its open command,
 * where %1 holds the place of the address. The injected tree is shared by the whole process, so it
 * is set before the reads and cleared afterwards.
 */
#include <cstring>

#include "platform/win/shell.h"
#include "platform/win/testing.h"
#include "tests/unit/shell/shell_test_support.h"

namespace {

// Serves as both the stored and the expected value. Its sizeof, 29 characters plus the NUL, is
// also the size the calls must report.
constexpr char kCommand[] = "C:\\Browser\\b.exe -nohome \"%1\"";

class RegistryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto tree = std::make_shared<platform::RegistryTree>();
    tree->SetDefault(HKEY_CLASSES_ROOT, ".htm", "htmlfile");
    // Only the full path gets a value; htmlfile\shell comes to exist merely as a step on the way,
    // which the test of a key without a value relies on.
    tree->SetDefault(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", kCommand);
    platform::SetRegistryTree(tree);
  }
  void TearDown() override {
    // Cleared before the base class cleans up, so that no later test reads this tree.
    platform::SetRegistryTree(nullptr);
    ShellTest::TearDown();
  }

  // The default value of a key under HKEY_CLASSES_ROOT, read the way the player reads it.
  LONG ReadDefault(const char* subKey, char* dest, LONG size) {
    HKEY key = nullptr;
    // A missing key fails here and a key without a value fails at the query below; callers see
    // ERROR_FILE_NOT_FOUND for both.
    LONG error = RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey, 0, KEY_QUERY_VALUE, &key);
    if (error != ERROR_SUCCESS) return error;
    error = RegQueryValue(key, nullptr, dest, &size);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    return error;
  }
};

TEST_F(RegistryTest, ReadsDefaultValuesOfAnInjectedRegistry) {
  char value[260];
  ASSERT_EQ(ReadDefault(".HTM", value, sizeof value), ERROR_SUCCESS);  // names ignore letter case
  EXPECT_STREQ(value, "htmlfile");
  ASSERT_EQ(ReadDefault("htmlfile\\shell\\open\\command", value, sizeof value), ERROR_SUCCESS);
  EXPECT_STREQ(value, kCommand);
  EXPECT_EQ(ReadDefault("htmlfile\\shell\\print\\command", value, sizeof value), ERROR_FILE_NOT_FOUND);
  // A key that exists without a value of its own fails the read.
  EXPECT_EQ(ReadDefault("htmlfile\\shell", value, sizeof value), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, SubKeysOfOpenKeysAndSizes) {
  HKEY type = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "htmlfile", 0, KEY_QUERY_VALUE, &type), ERROR_SUCCESS);
  LONG size = 0;
  // A null buffer asks only for the size, so 0 is enough on entry.
  EXPECT_EQ(RegQueryValue(type, "shell\\open\\command", nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, static_cast<LONG>(sizeof kCommand));
  // Too small a buffer: the size needed is reported and the buffer is left as it was.
  char small[8];
  std::memset(small, 'x', sizeof small);
  // The size is the capacity on entry and the need on return. After the last call it holds 30,
  // which would overstate this buffer of 8 bytes if it were not reset.
  size = sizeof small;
  EXPECT_EQ(RegQueryValue(type, "shell\\open\\command", small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, static_cast<LONG>(sizeof kCommand));
  EXPECT_EQ(std::string(small, sizeof small), std::string(sizeof small, 'x'));
  HKEY command = nullptr;
  // The path is relative to the open htmlfile key, not to the root.
  ASSERT_EQ(RegOpenKeyEx(type, "shell\\open\\command", 0, KEY_READ, &command), ERROR_SUCCESS);
  DWORD valueType = REG_NONE;
  char data[64];
  DWORD dataSize = sizeof data;
  // An empty value name means the default value, the same one RegQueryValue reads.
  EXPECT_EQ(RegQueryValueEx(command, "", nullptr, &valueType, reinterpret_cast<LPBYTE>(data), &dataSize),
            ERROR_SUCCESS);
  EXPECT_EQ(valueType, REG_SZ);
  EXPECT_STREQ(data, kCommand);
  EXPECT_EQ(RegQueryValueEx(command, "Other", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(command), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(type), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(type), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, IsReadOnly) {
  // Starts as a non-null dummy so that the null check below proves the failed open cleared it.
  HKEY key = reinterpret_cast<HKEY>(1);
  // The key exists, so it is the requested write access that gets refused.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".htm", 0, KEY_SET_VALUE, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(key, nullptr);
  // The tree holds .htm under HKEY_CLASSES_ROOT only; another root must not find it.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, ".htm", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
}

// A desktop of its own: data and config folders in the temporary folder, one browser entry.
class DesktopRegistryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    platform::SetRegistryTree(nullptr);
    // All the search folders point into the temporary folder, so the handlers installed on the
    // machine cannot change the results.
    SetEnv("XDG_DATA_HOME", Path("data"));
    SetEnv("XDG_DATA_DIRS", Path("system"));
    SetEnv("XDG_CONFIG_HOME", Path("config"));
    SetEnv("XDG_CONFIG_DIRS", Path("etc"));
    // In lower case this name is the prefix of test-mimeapps.list, the list meant for one desktop.
    SetEnv("XDG_CURRENT_DESKTOP", "Test");
    // The second section has an Exec of its own, which must not replace the one of the main entry.
    // In the main one, %U becomes "%1" and %i is dropped.
    Write("data/applications/web.desktop",
          "[Desktop Entry]\r\nName=Web\r\nExec=\"/opt/my web/browser\" --new-window %U %i\r\n"
          "[Desktop Action private]\r\nExec=/opt/private %u\r\n");
    Write("system/applications/old.desktop", "[Desktop Entry]\nExec=/usr/bin/old-browser %u\n");
  }

  // Queries straight from the root without opening a key; any failure comes back as "(missing)".
  std::string Default(const char* subKey) {
    char value[260] = "";
    LONG size = sizeof value;
    return RegQueryValue(HKEY_CLASSES_ROOT, subKey, value, &size) == ERROR_SUCCESS ? value : "(missing)";
  }
};

TEST_F(DesktopRegistryTest, DefaultHtmlHandlerGivesTheTypeAndItsOpenCommand) {
  // The added association comes first in the file but yields to the default. Of the defaults,
  // gone.desktop has no entry file, so the next name, web.desktop, answers.
  Write("config/mimeapps.list",
        "# comment\n[Added Associations]\ntext/html=old.desktop;\n"
        "[Default Applications]\ntext/plain=old.desktop\ntext/html=gone.desktop;web.desktop;\n");
  EXPECT_EQ(Default(".htm"), "htmlfile");
  EXPECT_EQ(Default(".html"), "htmlfile");
  EXPECT_EQ(Default("htmlfile\\shell\\open\\command"), "\"/opt/my web/browser\" --new-window \"%1\"");
}

TEST_F(DesktopRegistryTest, ListsOfHigherPrecedenceWin) {
  Write("system/applications/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
  // A list in the config folders outranks one in the data folders, so old.desktop beats
  // web.desktop.
  Write("etc/test-mimeapps.list", "[Default Applications]\ntext/html=old.desktop\n");
  EXPECT_EQ(Default("htmlfile\\shell\\open\\command"), "/usr/bin/old-browser \"%1\"");
}

TEST_F(DesktopRegistryTest, AddedAssociationAnswersWhenNoDefaultIsSet) {
  // Both entries exist, so the first in the list is taken, although its file lies in the system
  // folder and not beside the list.
  Write("data/applications/mimeapps.list", "[Added Associations]\ntext/html=old.desktop;web.desktop\n");
  EXPECT_EQ(Default("htmlfile\\shell\\open\\command"), "/usr/bin/old-browser \"%1\"");
}

TEST_F(DesktopRegistryTest, NoHandlerMeansNoHtmlType) {
  // The only handler named has no entry file. The installed web.desktop is not used in its place,
  // so the type and its command key are both missing.
  Write("config/mimeapps.list", "[Default Applications]\ntext/html=gone.desktop\n");
  EXPECT_EQ(Default(".htm"), "(missing)");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", 0, KEY_QUERY_VALUE, &key),
            ERROR_FILE_NOT_FOUND);
}

}  // namespace
