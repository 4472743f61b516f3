/*
 * Copies a cairo image surface into the bytes of a bitmap file held in a string. The surface is
 * checked and flushed first, then the row and image sizes are worked out, because the headers
 * state them before any pixel is written. The headers and the pixel rows are appended strictly in
 * file order, so a field added, dropped or moved shifts everything after it.
 */
#include "draw/bitmap_file.h"

#include <cstdint>

namespace gb::draw {
namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;

void put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// Lowest byte first, as the format demands: 54 becomes 0x36, 0, 0, 0.
void put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::string bitmapFileOf(cairo_surface_t* surface) {
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
  cairo_format_t format = cairo_image_surface_get_format(surface);
  // Both formats use 32 bits per pixel with red, green and blue in the same low 24 bits, so one
  // loop can read either.
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
  // Finishes pending drawing, so that the memory read below holds the final pixels.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  if (width <= 0 || height <= 0 || !pixels) return {};

  // Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16, a width of 4 needs
  // 12 and keeps 12.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
  std::string file;
  file.reserve(kHeadersSize + imageSize);
  file.append("BM");
  put32(file, kHeadersSize + imageSize);
  put16(file, 0);
  put16(file, 0);
  put32(file, kHeadersSize);
  put32(file, 40);
  put32(file, static_cast<std::uint32_t>(width));
  put32(file, static_cast<std::uint32_t>(height));  // positive: bottom row first
  put16(file, 1);                                    // planes
  put16(file, 24);                                   // bits per pixel
  put32(file, 0);                                    // uncompressed
  put32(file, imageSize);
  put32(file, 0);  // pixels per metre, across and down: unknown
  put32(file, 0);
  put32(file, 0);  // colours used: none, no table
  put32(file, 0);

  for (int y = height - 1; y >= 0; --y) {
    // Rows are found by the surface's stride, not by the width, since cairo may pad them.
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb = row[x];
      file.push_back(static_cast<char>(argb & 0xFF));
      file.push_back(static_cast<char>((argb >> 8) & 0xFF));
      file.push_back(static_cast<char>((argb >> 16) & 0xFF));
    }
    // Fills the row up to rowBytes, one zero byte for a width of 5, so the data adds up to the
    // imageSize given in the headers.
    file.append(rowBytes - static_cast<std::uint32_t>(width) * 3, '\0');
  }
  return file;
}

}  // namespace gb::draw
