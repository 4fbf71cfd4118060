// Reading skin description files.
#include "skin/skin_file.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr DWORD kValueBufferSize = 2048;
constexpr DWORD kKeyListSize = 0x4000;
constexpr DWORD kFullPathSize = 260;

}  // namespace

CString ProfileReader::ReadProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) const {
  char buffer[kValueBufferSize] = {};
  GetPrivateProfileString(section, key, defaultValue, buffer, kValueBufferSize, m_path);
  return CString(buffer);
}

// The keys are emptied first, so a failed allocation or lock leaves the caller an empty list and
// FALSE.
BOOL ProfileReader::ReadSectionKeys(LPCSTR section, CStringArray& keys) const {
  keys.RemoveAll();
  // One byte more than offered, so that even a list cut by the reader ends in two NULs. The block is
  // not zeroed: the reader writes every byte the names are read from.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, kKeyListSize + 1);
  if (!memory) return FALSE;
  if (auto* list = static_cast<char*>(GlobalLock(memory))) {
    list[kKeyListSize] = '\0';
    // A null key asks for the section's key names, each ended by a NUL, with one more NUL after
    // the last.
    const DWORD length = GetPrivateProfileString(section, nullptr, nullptr, list, kKeyListSize, m_path);
    const char* end = list + (length < kKeyListSize ? length : kKeyListSize);
    // For the keys A and BC the steps are 2 and 3 bytes, and the loop stops at offset 5. The
    // length is tested first because a block that is not zeroed says nothing about an empty
    // section.
    for (const char* name = list; length != 0 && name < end && *name != '\0';) {
      const CString key(name);
      keys.Add(key);
      name += key.GetLength() + 1;
    }
    GlobalUnlock(memory);
  }
  GlobalFree(memory);
  return keys.GetSize() > 0;
}

bool ProfileReader::SectionKeysCut(LPCSTR section) const {
  std::vector<char> list(kKeyListSize);
  // The reader reports a list it had to cut with the size it was offered less two.
  return GetPrivateProfileString(section, nullptr, nullptr, list.data(), kKeyListSize, m_path) == kKeyListSize - 2;
}

CString SplitField(CString& text) {
  // The cut comes before the search, so a comma past the first 255 characters is not seen.
  if (text.GetLength() > kFieldTextLimit) text = text.Left(kFieldTextLimit);
  CString field;
  const int comma = text.Find(',');
  if (comma >= 0) {
    field = text.Left(comma);
    text = text.Mid(comma + 1);
  } else {
    // The last field is not used up: "10,20" gives ParseRect x 10, then 20 for y, width and
    // height, so the edges are 10, 20, 30, 40.
    field = text;
  }
  text.Trim();
  return field;
}

int FieldNumber(const CString& field) {
  const long long value = std::strtoll(field, nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

RECT ParseRect(CString& text) {
  // Each call removes the front field, so these four statements must keep their order. The sums
  // are made in long long and clamped afterwards: x 2147483647 with width 10 ends at 2147483647.
  const long long x = FieldNumber(SplitField(text));
  const long long y = FieldNumber(SplitField(text));
  const long long width = FieldNumber(SplitField(text));
  const long long height = FieldNumber(SplitField(text));
  const auto edge = [](long long value) { return static_cast<LONG>(std::clamp<long long>(value, INT_MIN, INT_MAX)); };
  return RECT{edge(x), edge(y), edge(x + width), edge(y + height)};
}

CString DirectoryOf(LPCSTR path) {
  char full[kFullPathSize] = {};
  LPSTR filePart = nullptr;
  const DWORD length = GetFullPathName(path, kFullPathSize, full, &filePart);
  // A result of 260 or more is the size needed, not a length written, so the buffer holds no path
  // then.
  if (length == 0 || length >= kFullPathSize) return CString();
  if (filePart) *filePart = '\0';
  CString folder(full);
  // Whichever separator ends the folder is replaced by '/'.
  if (!folder.IsEmpty() && (folder[folder.GetLength() - 1] == '/' || folder[folder.GetLength() - 1] == '\\')) {
    folder = folder.Left(folder.GetLength() - 1);
  }
  return folder + '/';
}
