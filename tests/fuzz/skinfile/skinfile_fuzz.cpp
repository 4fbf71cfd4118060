// The skin loader on arbitrary skin files. The bytes up to the first NUL are the skin file; the bytes
// after it (or, without a NUL, the same bytes again) are the content of every picture the file
// names, so that both the loader and the images it cuts from are reached. Each input is loaded
// twice in a row into a dialog on the memory back end: as the dialog is created, and again, the
// second load replacing the first.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/backend/memory/memory_backend.h"
#include "skin/skin_dialog.h"
#include "skin/skin_file.h"

namespace {

// Under TMPDIR, which scripts/fuzz points at a folder it removes afterwards.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "skinfile_fuzz_XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    return std::filesystem::path(name);
  }();
  return folder;
}

// What the last input wrote, removed before the next one writes: cheaper than emptying the folder.
std::vector<std::filesystem::path>& Written() {
  static std::vector<std::filesystem::path> written;
  return written;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  Written().push_back(path);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

// Only plain names inside the folder are written: the fuzzer must not write anywhere else.
bool PlainName(const CString& name) {
  if (name.IsEmpty() || name.GetLength() > 64 || name[0] == '.') return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char c = name[i];
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  }
  return true;
}

void WritePictures(const std::string& skinPath, const std::uint8_t* data, std::size_t size) {
  const ProfileReader reader(skinPath.c_str());
  for (const char* key : {"Main", "Mask", "Over", "Down", "Disabled"}) {
    const CString name = reader.ReadProfileString("Screen", key, "");
    if (PlainName(name)) WriteFile(Folder() / name.GetString(), data, size);
  }
  CStringArray keys;
  reader.ReadSectionKeys("TRACKBARINFO", keys);
  for (int i = 0; i < keys.GetSize() && i < 8; ++i) {
    CString key;
    key.Format("%d", i + 1);
    CString value = reader.ReadProfileString("TRACKBARINFO", key, "");
    SplitField(value);
    for (int thumb = 0; thumb < 2; ++thumb) {
      const CString name = SplitField(value);
      if (PlainName(name)) WriteFile(Folder() / name.GetString(), data, size);
    }
  }
}

// A captionless popup dialog with no items.
struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 100, 60};
  WORD menuClassTitle[3] = {0, 0, 0};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const std::filesystem::path& path : Written()) unlink(path.c_str());
  Written().clear();
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::size_t skinSize = nul ? static_cast<std::size_t>(nul - data) : size;
  const std::string skinPath = (Folder() / "skin.ini").string();
  WriteFile(skinPath, data, skinSize);
  if (nul) {
    WritePictures(skinPath, nul + 1, size - skinSize - 1);
  } else {
    WritePictures(skinPath, data, size);
  }

  platform::InstallMemoryBackend();
  static const EmptyTemplate dialogTemplate;
  SkinDialog dialog(0, nullptr);
  dialog.m_skinFile = skinPath.c_str();
  if (dialog.CreateIndirect(&dialogTemplate)) {
    dialog.LoadSkin();
    platform::PumpPending();
    dialog.DestroyWindow();
  }
  mfc::DeleteTemporaries(-1);
  return 0;
}
