// The back end in use, installed once at program start (or by a test) and never picked here.
#include "platform/win/backend/backend.h"

#include <cstdio>
#include <cstdlib>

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
    // A program that reaches the window system before installing a back end is built wrong.
    std::fputs("quasel: the window system was used before a back end was installed\n", stderr);
    std::abort();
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
