// FindResource and friends over the program's resource table, and string tables.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win/kernel.h"
#include "platform/win/kernel/resource_table.h"

struct HINSTANCE__ {
  int unused;
};

namespace {

// Only the address is used: it is the module handle that GetModuleHandle gives out for the
// program.
HINSTANCE__ programModule{};

// An HRSRC is a pointer to a table entry in disguise; Find makes it and this turns it back, so
// only handles from Find may be passed in.
const platform::win::ResourceEntry* EntryOf(HRSRC resource) {
  return reinterpret_cast<const platform::win::ResourceEntry*>(resource);
}

HRSRC Find(LPCSTR type, LPCSTR name, std::optional<WORD> language) {
  const platform::win::ResourceEntry* entry = platform::win::FindResourceEntry(
      platform::win::ResourceNameFrom(type), platform::win::ResourceNameFrom(name), language);
  if (entry == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<platform::win::ResourceEntry*>(entry));
}

}  // namespace

// Only a null name, meaning the program itself, is answered with a handle.
HMODULE GetModuleHandle(LPCSTR moduleName) {
  if (moduleName != nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return &programModule;
}

// The name comes before the type here but after it in FindResourceEx; both reach Find with the
// type first.
HRSRC FindResource(HMODULE, LPCSTR name, LPCSTR type) { return Find(type, name, std::nullopt); }

HRSRC FindResourceEx(HMODULE, LPCSTR type, LPCSTR name, WORD language) { return Find(type, name, language); }

// The handle is the address of the data itself, which is why LockResource can return it unchanged.
// It is not registered by GlobalAlloc, so GlobalLock and GlobalFree reject it as invalid.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (resource == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return const_cast<BYTE*>(EntryOf(resource)->data);
}

LPVOID LockResource(HGLOBAL resourceData) { return resourceData; }

DWORD SizeofResource(HMODULE, HRSRC resource) { return resource == nullptr ? 0 : EntryOf(resource)->size; }

// Resource data is part of the program's image; there is nothing to release.
BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  buffer[0] = '\0';
  // Strings are stored sixteen to a block: block id / 16 + 1 holds string id at position id % 16, each a
  // length-prefixed UTF-16 text.
  if (id > 0xFFFF) return 0;
  // String 35 is in block 35 / 16 + 1 = 3, at position 35 % 16 = 3.
  const platform::win::ResourceEntry* block =
      platform::win::FindResourceEntry(RT_ID_STRING, MAKEINTRESOURCE(static_cast<WORD>(id / 16 + 1)));
  if (block == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  std::size_t pos = 0;
  for (UINT index = 0;; ++index) {
    // This check and the one after the length keep pos within the block, so the subtractions
    // cannot wrap. A block that ends too early returns 0 with the buffer already empty.
    if (block->size - pos < 2) return 0;
    WORD length;
    std::memcpy(&length, block->data + pos, 2);
    pos += 2;
    if ((block->size - pos) / 2 < length) return 0;
    if (index == id % 16) {
      std::u16string text(length, u'\0');
      std::memcpy(text.data(), block->data + pos, length * 2u);
      std::string ansi = Utf16ToAnsi(text);
      // The limit counts bytes of the converted text and leaves one for the NUL; a longer string
      // is cut and the shortened length returned.
      std::size_t copied = std::min(ansi.size(), static_cast<std::size_t>(bufferMax - 1));
      std::memcpy(buffer, ansi.data(), copied);
      buffer[copied] = '\0';
      // An empty string returns 0 just as a missing block does, so it sets the same error.
      if (length == 0) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return static_cast<int>(copied);
    }
    pos += length * 2u;
  }
}
