// The back end in use: installed by the program or a test, or the desktop's on first need.
#include "platform/win/backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/backend/sdl_backend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& Installed() {
  static auto* backend = new std::unique_ptr<Backend>;
  return *backend;
}

}  // namespace

Backend& CurrentBackend() {
  std::unique_ptr<Backend>& installed = Installed();
  if (installed == nullptr) {
    std::unique_ptr<Backend> desktop = CreateSdlBackend();
    std::string error;
    if (!desktop->Open(&error)) {
      std::fprintf(stderr, "quasel: %s\n", error.empty() ? "cannot open the display" : error.c_str());
      std::exit(1);
    }
    installed = std::move(desktop);
  }
  return *installed;
}

void SetBackend(std::unique_ptr<Backend> backend) {
  std::unique_ptr<Backend>& installed = Installed();
  if (installed != nullptr) installed->Close();
  installed = std::move(backend);
}

bool HasBackend() { return Installed() != nullptr; }

}  // namespace platform
