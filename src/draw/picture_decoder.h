#pragma once
// Turns the bytes of a PNG or JPEG file into a cairo image surface.
#include <cairo.h>

#include <string_view>

namespace gb::draw {

// Pictures larger than this on either side are refused rather than decoded,
// so a hostile thumbnail cannot ask for gigabytes of pixels.
inline constexpr int kMaxPictureSide = 8192;

// A new surface (the caller owns the reference), or null when the bytes are
// empty, not a picture, corrupt or too large. Never throws.
cairo_surface_t* decodePicture(std::string_view bytes);

}  // namespace gb::draw
