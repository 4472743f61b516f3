/*
 * Builds cairo surfaces of one or two colours, encodes them in memory and measures their pixels.
 * The counting helpers and encodeJpeg() read through pixelAt(), so they work on unpremultiplied
 * values and get 0 for points outside the surface. PNG data is written by cairo and JPEG data by
 * gdk-pixbuf. Surfaces passed in stay the caller's to destroy.
 */
#include "support/pixels.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace gb::test {

cairo_surface_t* makeSurface(int width, int height, std::uint32_t argb) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The colour goes in unpremultiplied and cairo stores it premultiplied: 0x80FF0000 is held with
  // red 0x80, and pixelAt() turns that back into 0xFF.
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(surface);
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) || y >= cairo_image_surface_get_height(surface))
    return 0;
  // The stride is in bytes and may include padding, so the row is found before the pointer is cast
  // to 32-bit pixels. The surface must therefore have a four-byte format.
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
  // The top byte of an RGB24 pixel is undefined in cairo, so alpha is set here.
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) return value | 0xFF000000u;
  std::uint32_t a = value >> 24;
  // Also keeps the division below from dividing by zero.
  if (a == 0) return 0;
  // Adding a / 2 rounds to nearest: alpha 128 with a stored 64 gives (16320 + 64) / 128 = 128.
  auto channel = [&](int shift) { return std::min<std::uint32_t>(255, (((value >> shift) & 0xFF) * 255 + a / 2) / a); };
  return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  // Alpha is compared too. The casts to int matter because an unsigned difference would wrap
  // instead of going negative.
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

int darkPixels(cairo_surface_t* surface, int left, int top, int width, int height, int limit) {
  int count = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      std::uint32_t p = pixelAt(surface, x, y);
      int brightest = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
      // Transparent pixels read as black, so they are left out; that also excludes points outside
      // the surface. Pure blue has a brightest channel of 255 and is not dark.
      if ((p >> 24) != 0 && brightest <= limit) ++count;
    }
  return count;
}

int pixelsNotNear(cairo_surface_t* surface, int left, int top, int width, int height, std::uint32_t value,
                  int tolerance) {
  int count = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (!near(pixelAt(surface, x, y), value, tolerance)) ++count;
  return count;
}

std::string encodePng(cairo_surface_t* surface) {
  std::string bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        // Cairo may deliver the file in several pieces, so each one is appended.
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

std::string solidPng(int width, int height, std::uint32_t argb) { return halvesPng(width, height, argb, argb); }

std::string halvesPng(int width, int height, std::uint32_t leftArgb, std::uint32_t rightArgb) {
  cairo_surface_t* surface = makeSurface(width, height, leftArgb);
  // The right half takes the odd column: width 5 splits into 2 and 3.
  cairo_surface_t* right = makeSurface(width - width / 2, height, rightArgb);
  cairo_t* cr = cairo_create(surface);
  // SOURCE replaces what is there; the default operator would blend a translucent right colour
  // with the left one beneath it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, right, width / 2, 0);
  cairo_rectangle(cr, width / 2, 0, width - width / 2, height);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::string bytes = encodePng(surface);
  cairo_surface_destroy(right);
  cairo_surface_destroy(surface);
  return bytes;
}

std::string solidJpeg(int width, int height, std::uint32_t rgb) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  // gdk-pixbuf wants 0xRRGGBBAA. The shift also drops any alpha byte in rgb, so opaque() values
  // work too.
  gdk_pixbuf_fill(pixbuf, (rgb << 8) | 0xFF);
  gchar* buffer = nullptr;
  gsize size = 0;
  std::string bytes;
  if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "95", nullptr))
    bytes.assign(buffer, size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return bytes;
}

std::string encodeJpeg(cairo_surface_t* surface, int quality) {
  int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixelAt(surface, x, y);
      // Rows may be padded, so the offset uses the rowstride and not width * 3.
      guchar* out = pixels + y * stride + x * 3;
      // Colours are not blended with a background: a half-transparent red is written as full red,
      // and a fully transparent pixel as black.
      out[0] = (p >> 16) & 0xFF;
      out[1] = (p >> 8) & 0xFF;
      out[2] = p & 0xFF;
    }
  gchar* buffer = nullptr;
  gsize size = 0;
  std::string bytes;
  // Kept in a named string so that the pointer from c_str() stays valid during the save.
  std::string q = std::to_string(quality);
  if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", q.c_str(), nullptr))
    bytes.assign(buffer, size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return bytes;
}

std::string writeArtefactTo(const std::string& directory, cairo_surface_t* surface, const std::string& name) {
  // An existing folder is fine here; missing parents are created too.
  std::filesystem::create_directories(directory);
  std::string path = (std::filesystem::path(directory) / (name + ".png")).string();
  cairo_surface_write_to_png(surface, path.c_str());
  return path;
}

}  // namespace gb::test
