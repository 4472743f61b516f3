#pragma once
// A solid brush: one ARGB colour (alpha in the top byte).
#include <cstdint>

namespace gb::draw {

class Brush {
 public:
  Brush() = default;
  explicit Brush(std::uint32_t argb) { create(argb); }

  bool create(std::uint32_t argb) {
    argb_ = argb;
    ok_ = true;
    return true;
  }
  bool ok() const { return ok_; }
  std::uint32_t argb() const { return argb_; }

 private:
  std::uint32_t argb_ = 0;
  bool ok_ = false;
};

}  // namespace gb::draw
