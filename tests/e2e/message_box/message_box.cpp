// Shows two native message boxes, one after the other, and prints the answer of each: first
// OK/Cancel with an error icon, then a plain OK box. The texts are code page 1254.
#include <cstdio>
#include <string>

#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/win.h"

int main() {
  std::string error;
  if (!platform::InstallDesktopBackend(&error)) {
    std::fprintf(stderr, "message_box: %s\n", error.c_str());
    return 1;
  }
  int first = MessageBox(nullptr, "Pencere b\xF6lgesi olu\xFEturulamad\xFD", "Hata", MB_OKCANCEL | MB_ICONERROR);
  std::printf("first %d\n", first);
  std::fflush(stdout);
  int second = MessageBox(nullptr, "\xDDkinci kutu", "Bilgi", MB_OK);
  std::printf("second %d\n", second);
  return 0;
}
