// What the picture loader may spend on a thread, and why it last refused a picture: our own
// addition beside the loader, whose calls keep their platform shapes.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// While one lives, the pictures OleLoadPicture makes on this thread hold at most `pixels` in all:
// a picture beyond what is left is refused (CTL_E_INVALIDPICTURE) before it is decoded, and each
// picture made is charged to it. Allowances nest; the innermost one alone counts and is charged.
class PictureAllowance {
 public:
  explicit PictureAllowance(std::int64_t pixels);
  ~PictureAllowance();
  PictureAllowance(const PictureAllowance&) = delete;
  PictureAllowance& operator=(const PictureAllowance&) = delete;

  // The loader's side: the innermost allowance of this thread (null without one), and its charge.
  static PictureAllowance* Current();
  std::int64_t Left() const { return left_; }
  void Charge(std::int64_t pixels) { left_ -= pixels; }

 private:
  std::int64_t left_;
  PictureAllowance* outer_;
};

// Why the last OleLoadPicture on this thread failed ("not a BMP, JPEG or GIF picture", "claims
// 8192 x 8192 pixels but holds 35 bytes"); empty after one that succeeded.
const std::string& LastPictureFailure();

}  // namespace platform
