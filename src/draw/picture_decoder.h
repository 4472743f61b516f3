#pragma once
// Turns the bytes of a PNG, JPEG or GIF file into a cairo image surface.
#include <cairo.h>

#include <string_view>

namespace gb::draw {

// Pictures larger than this on either side, or with more pixels than this in
// all, are refused on their declared size, before any pixel memory exists, so
// a hostile thumbnail cannot ask for gigabytes of pixels.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;

// A new surface (the caller owns the reference), or null when the bytes are
// empty, not a PNG, JPEG or GIF file, corrupt or too large. A GIF gives its
// first frame. Never throws.
cairo_surface_t* decodePicture(std::string_view bytes);

}  // namespace gb::draw
