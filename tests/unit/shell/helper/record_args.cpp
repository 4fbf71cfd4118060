// Writes its working folder and then each argument, every one ending with NUL, to $QUASEL_ARGS_FILE, and
// exits with $QUASEL_EXIT_CODE.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* path = std::getenv("QUASEL_ARGS_FILE");
  if (path == nullptr) return 100;
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return 101;
  char folder[4096];
  if (getcwd(folder, sizeof folder) == nullptr) folder[0] = '\0';
  std::fputs(folder, out);
  std::fputc('\0', out);
  for (int i = 1; i < argc; ++i) {
    std::fputs(argv[i], out);
    std::fputc('\0', out);
  }
  std::fclose(out);
  const char* code = std::getenv("QUASEL_EXIT_CODE");
  return code != nullptr ? std::atoi(code) : 0;
}
