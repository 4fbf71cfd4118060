// A fuzz target as a test: runs it once on every committed input of its folder, the seed corpus
// (corpus/, which must hold some) and the inputs that once failed it (crashes/, when there is one),
// in name order, so that a fixed fault stays fixed. A failing input aborts, as under the fuzzer.
//   fuzz_replay_NAME FOLDER
// The target's files go to a temporary folder of the run's own, removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::vector<std::filesystem::path> inputs = FilesIn(folder / "corpus");
  if (inputs.empty()) {
    std::fprintf(stderr, "%s: no seed corpus in %s\n", argv[0], folder.c_str());
    return 1;
  }
  if (std::filesystem::is_directory(folder / "crashes")) {
    const std::vector<std::filesystem::path> crashes = FilesIn(folder / "crashes");
    inputs.insert(inputs.end(), crashes.begin(), crashes.end());
  }

  std::string scratch = (std::filesystem::temp_directory_path() / "fuzz_replay_XXXXXX").string();
  if (!mkdtemp(scratch.data()) || setenv("TMPDIR", scratch.c_str(), 1) != 0) return 1;
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  for (const std::filesystem::path& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.eof() && file.fail()) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
      return 1;
    }
    std::printf("%s\n", input.lexically_relative(folder).c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  std::printf("%zu inputs replayed\n", inputs.size());
  return 0;
}
