/*
 * Stores colour and width even when refusing the width; only ok_ tells.
 */
#include "draw/pen.h"

#include <cmath>

namespace gb::draw {

bool Pen::create(std::uint32_t argb, float width) {
  argb_ = argb;
  width_ = width;
  ok_ = std::isfinite(width) && width > 0;
  return ok_;
}

}  // namespace gb::draw
