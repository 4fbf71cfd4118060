// A temporary folder, environment changes undone at the end, and the argument recorder's output.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// SetUp makes a fresh folder and points the recorder's output into it; TearDown restores the
// environment and deletes the folder. A derived SetUp has to call this one first, because Path
// needs folder_.
class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the Xs, so this must be a writable array.
    char pattern[] = "/tmp/quasel_shell_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    SetEnv("QUASEL_ARGS_FILE", Path("args"));
    SetEnv("QUASEL_EXIT_CODE", "0");
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::filesystem::remove_all(folder_);
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  void SetEnv(const std::string& name, const std::string& value) {
    // Just the first change of a name saves its old value: setting QUASEL_EXIT_CODE to 3 and then
    // 2 still restores what was there before the test.
    if (!saved_.contains(name)) {
      const char* old = getenv(name.c_str());
      saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }

  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  // The recorder's working folder followed by its arguments; empty when it did not run.
  std::vector<std::string> Recorded() const {
    // A missing file fails the first read and gives an empty list.
    std::ifstream in(Path("args"), std::ios::binary);
    std::vector<std::string> items;
    std::string item;
    while (std::getline(in, item, '\0')) items.push_back(item);
    return items;
  }

  std::string folder_;
  std::map<std::string, std::optional<std::string>> saved_;
};
