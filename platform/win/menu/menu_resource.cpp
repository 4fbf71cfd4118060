// LoadMenu: the standard menu resource (a header, then items; MF_END closes each level).
#include <cstring>
#include <string>

#include "platform/win/kernel.h"
#include "platform/win/kernel/resource_table.h"
#include "platform/win/menu.h"
#include "platform/win/menu/menu_object.h"

namespace {

// Turns the bytes of a menu resource into a live menu. LoadMenu finds the named entry and passes
// its bytes to MenuFromResource, where a MenuReader checks the header and then reads items level
// by level, recursing for each popup. One read position is shared by the whole recursion, so a
// submenu's items must be consumed before its parent's next item. A false from any read unwinds
// every level, and the caller gets null instead of a partial menu.
constexpr WORD kResourcePopup = 0x0010;
constexpr WORD kResourceEnd = 0x0080;
constexpr WORD kResourceStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// Levels 0 to 16 are accepted and level 17 fails, which bounds the recursion whatever the data
// says.
constexpr int kMaxDepth = 16;

class MenuReader {
 public:
  MenuReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return pos_ == size_; }

  bool Header() {
    WORD version;
    WORD offset;
    if (!Word(version) || !Word(offset) || version != 0) return false;
    // The offset counts bytes after these two words, so 4 puts the first item at byte 8.
    return Skip(offset);
  }

  // Reads one level of items into `menu`, up to and including the item marked MF_END.
  bool Items(HMENU menu, int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
      WORD flags;
      WORD id = 0;
      std::u16string text;
      if (!Word(flags)) return false;
      // A popup item carries no id word; its text follows the flags directly.
      if (!(flags & kResourcePopup) && !Word(id)) return false;
      if (!Text(text)) return false;
      UINT state = flags & kResourceStateFlags;
      bool appended;
      if (flags & kResourcePopup) {
        HMENU submenu = CreatePopupMenu();
        if (!Items(submenu, depth + 1)) {
          // The submenu is not attached to its parent yet, so destroying the parent would not
          // reach it.
          DestroyMenu(submenu);
          return false;
        }
        appended = AppendMenu(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(submenu), Utf16ToAnsi(text).c_str());
      } else if (flags == 0 && id == 0 && text.empty()) {
        appended = AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      } else {
        appended = AppendMenu(menu, MF_STRING | state, id, Utf16ToAnsi(text).c_str());
      }
      if (!appended) return false;
      if (flags & kResourceEnd) return true;
    }
  }

 private:
  bool Word(WORD& out) {
    // pos_ never exceeds size_, so this unsigned subtraction cannot wrap.
    if (size_ - pos_ < 2) return false;
    // Copying avoids an unaligned read, since the data may start at any address.
    std::memcpy(&out, data_ + pos_, 2);
    pos_ += 2;
    return true;
  }
  bool Skip(std::size_t bytes) {
    if (size_ - pos_ < bytes) return false;
    pos_ += bytes;
    return true;
  }
  bool Text(std::u16string& out) {
    for (WORD c; Word(c);) {
      if (c == 0) return true;
      out += static_cast<char16_t>(c);
    }
    return false;
  }

  const BYTE* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

namespace platform::win {

HMENU MenuFromResource(const BYTE* data, std::size_t size) {
  if (data == nullptr) return nullptr;
  MenuReader reader(data, size);
  HMENU menu = CreateMenu();
  // An empty menu is a header alone.
  if (!reader.Header() || (!reader.AtEnd() && !reader.Items(menu, 0))) {
    DestroyMenu(menu);
    return nullptr;
  }
  return menu;
}

}  // namespace platform::win

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  const platform::win::ResourceEntry* entry = platform::win::FindResourceEntry(RT_ID_MENU, name);
  if (entry == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HMENU menu = platform::win::MenuFromResource(entry->data, entry->size);
  if (menu == nullptr) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return menu;
}
