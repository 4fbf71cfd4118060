// Reading binary dialog templates, both the DIALOG and the DIALOGEX form.
#include <cstring>

#include "platform/win/dialog/dialog_internal.h"
#include "platform/win/kernel.h"

namespace platform::win {

namespace {

// A bounds-checked little-endian reader over the template bytes.
class TemplateReader {
 public:
  // The reader only borrows the bytes, so they must outlive it. pos_ never passes size_, because
  // each advance follows a successful Need.
  TemplateReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

  // Failure is sticky: after one read past the end, the later reads give 0 or empty values. A
  // caller can therefore read a whole run of fields and check once.
  bool ok() const { return ok_; }

  WORD Word() {
    if (!Need(2)) return 0;
    WORD v = static_cast<WORD>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  DWORD Dword() {
    // Two statements fix the order of the reads, low word first: the bytes 01 00 FF FF give
    // 0xFFFF0001.
    WORD lo = Word();
    WORD hi = Word();
    return MAKELONG(lo, hi);
  }
  short Short() { return static_cast<short>(Word()); }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return data_[pos_++];
  }
  void Skip(std::size_t bytes) {
    if (Need(bytes)) pos_ += bytes;
  }
  // Counts from the start of the template, not from the memory address: at offset 30 it skips 2
  // bytes, at 32 none.
  void AlignToDword() { Skip((4 - pos_ % 4) % 4); }

  // A zero-terminated UTF-16 string, as ANSI text.
  std::string String() {
    std::u16string text;
    for (WORD c = Word(); ok_ && c != 0; c = Word()) text.push_back(static_cast<char16_t>(c));
    return Utf16ToAnsi(text);
  }

  // The "string or ordinal" field: 0 for none, 0xFFFF and an ordinal, or a string.
  TemplateName Name() {
    TemplateName name;
    if (!Need(2)) return name;
    // Only a peek: a string's first character must stay unread for String() below.
    WORD first = static_cast<WORD>(data_[pos_] | (data_[pos_ + 1] << 8));
    if (first == 0) {
      pos_ += 2;
      return name;
    }
    name.present = true;
    if (first == 0xFFFF) {
      pos_ += 2;
      name.isOrdinal = true;
      name.ordinal = Word();
      return name;
    }
    name.text = String();
    return name;
  }

 private:
  bool Need(std::size_t bytes) {
    if (!ok_ || size_ - pos_ < bytes) ok_ = false;
    return ok_;
  }

  const BYTE* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

void ReadItem(TemplateReader& in, bool extended, DialogItemTemplate* item) {
  in.AlignToDword();
  if (extended) {
    in.Dword();  // help id
    item->exStyle = in.Dword();
    item->style = in.Dword();
  } else {
    item->style = in.Dword();
    item->exStyle = in.Dword();
  }
  item->x = in.Short();
  item->y = in.Short();
  item->cx = in.Short();
  item->cy = in.Short();
  // The id is 32 bits wide in the extended form and 16 in the old one; the wrong width would shift
  // all the fields after it.
  item->id = extended ? in.Dword() : in.Word();
  item->windowClass = in.Name();
  item->title = in.Name();
  WORD extra = in.Word();
  // The old form counts the size word itself in the creation data; the extended form does not.
  if (extended) {
    in.Skip(extra);
  } else if (extra >= 2) {
    // A count of 6 leaves 4 bytes to skip, a count of 2 none.
    in.Skip(extra - 2u);
  }
}

}  // namespace

const char* PredefinedClassName(WORD atom) {
  switch (atom) {
    case 0x0080:
      return "BUTTON";
    case 0x0081:
      return "EDIT";
    case 0x0082:
      return "STATIC";
    case 0x0083:
      return "LISTBOX";
    case 0x0084:
      return "SCROLLBAR";
    case 0x0085:
      return "COMBOBOX";
    default:
      return nullptr;
  }
}

// On false, `out` may already hold the header and the items read before the data ran out.
bool ParseDialogTemplate(const void* data, std::size_t size, DialogTemplate* out) {
  if (data == nullptr || out == nullptr) return false;
  *out = DialogTemplate{};
  TemplateReader in(static_cast<const BYTE*>(data), size);
  WORD version = in.Word();
  WORD signature = in.Word();
  out->extended = version == 1 && signature == 0xFFFF;
  WORD count = 0;
  if (out->extended) {
    in.Dword();  // help id
    out->exStyle = in.Dword();
    out->style = in.Dword();
  } else {
    // The old form has no version or signature: the two words just read are the low and high
    // halves of its style.
    out->style = MAKELONG(version, signature);
    out->exStyle = in.Dword();
  }
  count = in.Word();
  out->x = in.Short();
  out->y = in.Short();
  out->cx = in.Short();
  out->cy = in.Short();
  out->menu = in.Name();
  out->windowClass = in.Name();
  out->caption = in.String();
  // The font fields are in the data only with this style bit, so reading them without it would
  // swallow the first item.
  if (out->style & DS_SETFONT) {
    out->hasFont = true;
    out->pointSize = in.Word();
    if (out->extended) {
      out->weight = in.Word();
      out->italic = in.Byte() != 0;
      out->charSet = in.Byte();
    }
    out->faceName = in.String();
  }
  // Checked before reserving, so that a count from a truncated header is not used.
  if (!in.ok()) return false;
  out->items.reserve(count);
  for (WORD i = 0; i < count; ++i) {
    DialogItemTemplate item;
    ReadItem(in, out->extended, &item);
    // Only an item read in full joins the list.
    if (!in.ok()) return false;
    out->items.push_back(std::move(item));
  }
  return true;
}

}  // namespace platform::win
