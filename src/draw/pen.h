#pragma once
// A pen: an ARGB colour (alpha in the top byte) and a width in pixels.
// Outlines drawn with it are centred on pixel centres (see graphics.h).
#include <cstdint>

namespace gb::draw {

class Pen {
 public:
  Pen() = default;
  Pen(std::uint32_t argb, float width) { create(argb, width); }

  // False (and nothing drawn with the pen) for a width that is not positive.
  bool create(std::uint32_t argb, float width);
  bool ok() const { return ok_; }
  std::uint32_t argb() const { return argb_; }
  float width() const { return width_; }

 private:
  std::uint32_t argb_ = 0;
  float width_ = 0;
  bool ok_ = false;
};

}  // namespace gb::draw
