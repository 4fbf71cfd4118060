// Builds binary dialog templates in memory, in the layout a resource compiler writes.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win.h"

namespace dialog_test {

// BuildTemplate turns a DialogSpec and its ItemSpecs into the bytes of a dialog template, plain or
// extended, by appending fields to a TemplateWriter in the order the format wants. AsTemplate then
// views those bytes as the pointer the dialog functions take. The view owns nothing, so the vector
// must stay alive and unchanged while the pointer is in use.
struct ItemSpec {
  DWORD style;
  short x, y, cx, cy;
  DWORD id;
  WORD classAtom;  // 0x0080 BUTTON, 0x0082 STATIC
  std::string text;
  std::string className = {};  // used instead of the atom when set
};

// `extended` picks the layout; `weight` and `italic` are written only for an extended template
// with DS_SETFONT.
struct DialogSpec {
  bool extended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string caption = {};
  WORD pointSize = 0;  // with DS_SETFONT
  WORD weight = 0;
  bool italic = false;
  std::string face = {};
  std::vector<ItemSpec> items = {};
};

class TemplateWriter {
 public:
  void Word(WORD v) {
    bytes_.push_back(static_cast<BYTE>(v & 0xFF));
    bytes_.push_back(static_cast<BYTE>(v >> 8));
  }
  void Dword(DWORD v) {
    Word(LOWORD(v));
    Word(HIWORD(v));
  }
  void Byte(BYTE v) { bytes_.push_back(v); }
  void String(const std::string& text) {
    // Each byte becomes one 16-bit unit without code page conversion. Going through unsigned char
    // keeps 0xFE as 0x00FE instead of sign-extending it. An empty string is just the zero word.
    for (unsigned char c : text) Word(c);
    Word(0);
  }
  void Align() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  std::vector<BYTE>& bytes() { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
};

inline std::vector<BYTE> BuildTemplate(const DialogSpec& d) {
  TemplateWriter w;
  if (d.extended) {
    // Version 1 and the 0xFFFF signature mark the extended layout, which also puts the extended
    // style before the style, the reverse of the plain one.
    w.Word(1);
    w.Word(0xFFFF);
    w.Dword(0);
    w.Dword(d.exStyle);
    w.Dword(d.style);
  } else {
    w.Dword(d.style);
    w.Dword(d.exStyle);
  }
  w.Word(static_cast<WORD>(d.items.size()));
  for (short v : {d.x, d.y, d.cx, d.cy}) w.Word(static_cast<WORD>(v));
  w.Word(0);  // no menu
  w.Word(0);  // the dialog class
  w.String(d.caption);
  if (d.style & DS_SETFONT) {
    w.Word(d.pointSize);
    if (d.extended) {
      w.Word(d.weight);
      w.Byte(d.italic ? 1 : 0);
      w.Byte(DEFAULT_CHARSET);
    }
    w.String(d.face);
  }
  for (const ItemSpec& item : d.items) {
    // Each item starts on a 4-byte boundary counted from the start of the buffer; strings of
    // varying length before it can leave the size off that boundary.
    w.Align();
    if (d.extended) {
      w.Dword(0);
      w.Dword(0);
      w.Dword(item.style);
    } else {
      w.Dword(item.style);
      w.Dword(0);
    }
    for (short v : {item.x, item.y, item.cx, item.cy}) w.Word(static_cast<WORD>(v));
    if (d.extended) {
      w.Dword(item.id);
    } else {
      w.Word(static_cast<WORD>(item.id));
    }
    if (item.className.empty()) {
      // 0xFFFF says that an atom follows instead of a class name.
      w.Word(0xFFFF);
      w.Word(item.classAtom);
    } else {
      w.String(item.className);
    }
    w.String(item.text);
    w.Word(0);  // no creation data
  }
  return w.bytes();
}

inline LPCDLGTEMPLATE AsTemplate(const std::vector<BYTE>& bytes) {
  return reinterpret_cast<LPCDLGTEMPLATE>(bytes.data());
}

}  // namespace dialog_test
