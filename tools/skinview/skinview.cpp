// skinview SKINFILE: shows a skin description file as a live window, for skin authors. Every
// notification of its controls is printed on its own line ("button PLAY", "trackbar SEEK 4 37",
// "text TITLE", "progress LEVEL"); Escape closes the window. Every picture that fails to load is
// named on stderr with the reason.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "gfx/bitmaps.h"
#include "platform/win/backend/sdl/sdl_backend.h"
#include "platform/win/kernel.h"
#include "skin/skin_dialog.h"
#include "skin/skin_file.h"
#include "skinview_ids.h"

namespace {

void Print(const char* kind, const CString& name, const std::string& rest = "") {
  std::printf("%s %s%s\n", kind, name.GetString(), rest.c_str());
  std::fflush(stdout);
}

class PreviewDialog : public SkinDialog {
 public:
  explicit PreviewDialog(const std::string& skinFile) : SkinDialog(IDD_SKINVIEW, nullptr) {
    m_skinFile = skinFile.c_str();
  }

  void OnButtonClick(CString name) override { Print("button", name); }
  void OnTextClick(CString name) override { Print("text", name); }
  void OnProgressClick(CString name) override { Print("progress", name); }
  void OnTrackbarNotify(CString name, int code, int pos) override {
    Print("trackbar", name, " " + std::to_string(code) + " " + std::to_string(pos));
  }
};

// Reading the first byte proves the file can be read, not only that it exists.
bool Readable(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fgetc(file);
  const bool readable = !std::ferror(file);
  std::fclose(file);
  return readable;
}

// A control section with more keys than the loader's key list holds loses the rest without a word
// in the skin itself; its author hears of it here.
void WarnOfCutSections(const std::string& path) {
  const ProfileReader reader(path.c_str());
  for (const char* section : {"BUTTONINFO", "TEXTINFO", "TRACKBARINFO", "PROGRESSINFO"}) {
    if (!reader.SectionKeysCut(section)) continue;
    CStringArray keys;
    reader.ReadSectionKeys(section, keys);
    std::fprintf(stderr, "skinview: [%s] has more keys than fit the 16 KB key list; only the first %d are read\n",
                 section, static_cast<int>(keys.GetSize()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skinview SKINFILE\n");
    return 2;
  }
  std::error_code error;
  const std::string path = std::filesystem::absolute(argv[1], error).lexically_normal().string();
  if (error || !Readable(path)) {
    std::fprintf(stderr, "skinview: cannot read the skin file %s\n", argv[1]);
    return 1;
  }
  WarnOfCutSections(path);
  std::string openError;
  if (!platform::InstallDesktopBackend(&openError)) {
    std::fprintf(stderr, "skinview: %s\n", openError.c_str());
    return 1;
  }
  {
    const PictureFailureLog failures([](LPCSTR picture, LPCSTR reason) {
      std::fprintf(stderr, "skinview: picture %s not loaded: %s\n", picture, reason);
    });
    PreviewDialog dialog(path);
    dialog.DoModal();
  }
  platform::CurrentBackend().Close();
  return 0;
}
