// Little helpers for building binary files byte by byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace compose {

class ByteSink {
 public:
  void U8(int v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void U16(int v) { U8(v & 0xFF), U8((v >> 8) & 0xFF); }
  void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  void U16BigEndian(int v) { U8((v >> 8) & 0xFF), U8(v & 0xFF); }
  // A text field of exactly `width` bytes, cut or padded with `pad`.
  void Text(const std::string& text, size_t width, char pad = '\0') {
    for (size_t i = 0; i < width; ++i) U8(i < text.size() ? text[i] : pad);
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  void Append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

inline int ToInt16(float v) { return static_cast<int>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }
inline int ToInt8(float v) { return static_cast<int>(std::clamp(v, -1.0f, 1.0f) * 127.0f); }

}  // namespace compose
