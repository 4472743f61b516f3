#pragma once
// A picture as a standard uncompressed bitmap file, the screenshot format:
// the 14-byte file header ("BM", file size, two reserved zeros, pixel offset
// 54), the 40-byte information header, then 24-bit pixel rows (blue, green,
// red) from the bottom row up, each padded to four bytes. No colour table.
#include <cairo.h>

#include <string>

namespace gb::draw {

// The bytes of the file for an image surface; empty when it is no image
// surface or has no pixels. Alpha is dropped (premultiplied colours, so a
// transparent pixel is black).
std::string bitmapFileOf(cairo_surface_t* surface);

}  // namespace gb::draw
