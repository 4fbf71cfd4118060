// Parsing of compiled resource files and the program-wide table of their resources.
#include "platform/win/kernel/resource_table.h"

#include <cstring>
#include <deque>

#include "platform/win/kernel.h"

namespace platform::win {
namespace {

// Turns the bytes of a compiled resource file into a table that the lookups walk from front to
// back. RegisterResources parses a block and appends its entries, so of two with the same type,
// name and language the one registered first is found. Entries point into the block instead of
// copying it, so the block must outlive the table. Parsing and ResourceNameFrom bring names to the
// same form, a 16-bit id or upper-case text, which lets SameName compare them exactly.
constexpr std::size_t kPrefixSize = 8;       // data size, header size
constexpr std::size_t kHeaderTailSize = 16;  // data version, flags, language, version, characteristics
// The prefix, a type and a name given as ids of 4 bytes each, and the tail: 8 + 4 + 4 + 16 = 32.
constexpr std::size_t kMinimumHeaderSize = 32;

// Copies the bytes instead of casting the pointer, so `p` needs no alignment.
WORD ReadWord(const BYTE* p) {
  WORD v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

DWORD ReadDword(const BYTE* p) {
  DWORD v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Reads a type or name field at data[pos] within [pos, end), advancing pos past it.
bool ReadName(const BYTE* data, std::size_t& pos, std::size_t end, ResourceName& out) {
  if (end - pos < 2) return false;
  if (ReadWord(data + pos) == 0xFFFF) {
    if (end - pos < 4) return false;
    out.isId = true;
    out.id = ReadWord(data + pos + 2);
    pos += 4;
    return true;
  }
  out.isId = false;
  out.text.clear();
  // Text that reaches `end` without its closing zero gives false, and the parser then stops at
  // this entry.
  while (end - pos >= 2) {
    char16_t c = ReadWord(data + pos);
    pos += 2;
    if (c == 0) return true;
    out.text += UpperAscii(c);
  }
  return false;
}

// Rounds up to a multiple of 4: 5 to 8 all give 8.
std::size_t AlignUp4(std::size_t v) { return (v + 3) & ~std::size_t{3}; }

// Entries live in a deque so that the HRSRC handles pointing at them stay valid as programs register more.
std::deque<ResourceEntry>& Table() {
  static std::deque<ResourceEntry> table;
  return table;
}

bool SameName(const ResourceName& a, const ResourceName& b) {
  return a.isId == b.isId && (a.isId ? a.id == b.id : a.text == b.text);
}

}  // namespace

std::vector<ResourceEntry> ParseResourceFile(const BYTE* data, std::size_t size) {
  std::vector<ResourceEntry> entries;
  if (data == nullptr) return entries;
  std::size_t pos = 0;
  while (size - pos >= kPrefixSize) {
    DWORD dataSize = ReadDword(data + pos);
    DWORD headerSize = ReadDword(data + pos + 4);
    // The order matters: the sizes are unsigned, so headerSize must be known to fit before it is
    // subtracted to check dataSize.
    if (headerSize < kMinimumHeaderSize || headerSize > size - pos || dataSize > size - pos - headerSize) break;
    std::size_t headerEnd = pos + headerSize;
    std::size_t cursor = pos + kPrefixSize;
    ResourceEntry entry;
    if (!ReadName(data, cursor, headerEnd, entry.type) || !ReadName(data, cursor, headerEnd, entry.name)) break;
    // `pos` is a multiple of 4 on each pass, so aligning the offset in the file also aligns it
    // within the header.
    cursor = AlignUp4(cursor);
    if (cursor > headerEnd || headerEnd - cursor < kHeaderTailSize) break;
    // Skips the data version (4 bytes) and the flags (2 bytes).
    entry.language = ReadWord(data + cursor + 6);
    entry.data = data + headerEnd;
    entry.size = dataSize;
    // The file opens with an empty entry of type 0 that only marks the format.
    if (!(entry.type.isId && entry.type.id == 0)) entries.push_back(std::move(entry));
    // Each entry starts on a 4-byte boundary. A last entry that lacks its padding has already been
    // stored when the check below ends the loop.
    std::size_t next = AlignUp4(headerEnd + dataSize);
    if (next > size) break;
    pos = next;
  }
  return entries;
}

ResourceName ResourceNameFrom(LPCSTR name) {
  ResourceName out;
  if (IS_INTRESOURCE(name)) {
    out.id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    return out;
  }
  // "#123" becomes id 123, while "#12a", "#65536" and a lone "#" stay text. The loop stops once
  // the id passes 0xFFFF, so a long run of digits can't overflow it.
  if (name[0] == '#' && name[1] != '\0') {
    unsigned long id = 0;
    const char* p = name + 1;
    while (*p >= '0' && *p <= '9' && id <= 0xFFFF) id = id * 10 + static_cast<unsigned long>(*p++ - '0');
    if (*p == '\0' && id <= 0xFFFF) {
      out.id = static_cast<WORD>(id);
      return out;
    }
  }
  out.isId = false;
  for (const char* p = name; *p != '\0'; ++p) out.text += UpperAscii(static_cast<unsigned char>(*p));
  return out;
}

const ResourceEntry* FindResourceEntry(const ResourceName& type, const ResourceName& name,
                                       std::optional<WORD> language) {
  bool anyLanguage = !language.has_value() || *language == 0;
  for (const ResourceEntry& entry : Table()) {
    if (SameName(entry.type, type) && SameName(entry.name, name) && (anyLanguage || entry.language == *language)) {
      return &entry;
    }
  }
  return nullptr;
}

const ResourceEntry* FindResourceEntry(WORD type, LPCSTR name) {
  ResourceName typeName;
  typeName.id = type;
  return FindResourceEntry(typeName, ResourceNameFrom(name));
}

}  // namespace platform::win

bool platform::RegisterResources(const unsigned char* data, std::size_t size) {
  std::vector<win::ResourceEntry> entries = win::ParseResourceFile(data, size);
  for (win::ResourceEntry& entry : entries) win::Table().push_back(std::move(entry));
  // Moving the entries out leaves the vector's length unchanged, so this still tells whether any
  // were parsed.
  return !entries.empty();
}
