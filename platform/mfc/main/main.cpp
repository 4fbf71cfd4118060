// Program start: the desktop back end, then the application object's InitInstance and Run.
#include <cstdio>
#include <string>

#include "platform/mfc/app.h"
#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/kernel.h"

int main(int, char**) {
  std::string error;
  // The back end comes first because the code below relies on it. If it can't be installed,
  // nothing needs closing.
  if (!platform::InstallDesktopBackend(&error)) {
    std::fprintf(stderr, "quasel: %s\n", error.c_str());
    return 1;
  }
  int exitCode = 0;
  if (CWinApp* app = AfxGetApp()) {
    app->m_hInstance = ::GetModuleHandle(nullptr);
    // A failed InitInstance skips the message loop, and ExitInstance supplies the exit code.
    exitCode = app->InitInstance() ? app->Run() : app->ExitInstance();
  } else {
    std::fprintf(stderr, "quasel: no application object\n");
    exitCode = 1;
  }
  platform::CurrentBackend().Close();
  return exitCode;
}
