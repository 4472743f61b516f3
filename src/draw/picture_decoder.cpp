#include "draw/picture_decoder.h"

#include "draw/picture_format.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>

namespace gb::draw {
namespace {

bool fitsLimits(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

struct SizeCheck {
  bool announced = false;
  bool tooLarge = false;
};

// Seen once the header is read and before any pixel memory is allocated. A
// size of 0 x 0 makes the loader give up at once: shrinking the picture
// instead would still let it decode at the declared size first.
void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* check = static_cast<SizeCheck*>(data);
  check->announced = true;
  if (fitsLimits(width, height)) return;
  check->tooLarge = true;
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// Loaded by the type its signature names, never by the library's own guess.
GdkPixbuf* loadPixbuf(std::string_view bytes) {
  const char* type = pictureLoaderFor(bytes);
  if (!type) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  if (!loader) return nullptr;
  SizeCheck check;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &check);
  bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
  bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = nullptr;
  if (written && closed && check.announced && !check.tooLarge) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);  // an animation's first frame
    if (pixbuf && fitsLimits(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf))) g_object_ref(pixbuf);
    else pixbuf = nullptr;
  }
  g_object_unref(loader);
  return pixbuf;
}

// Copies 8-bit RGB or RGBA rows into cairo's native-endian, premultiplied
// 32-bit pixels.
cairo_surface_t* surfaceFromPixbuf(GdkPixbuf* pixbuf) {
  int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  int channels = gdk_pixbuf_get_n_channels(pixbuf);
  bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3)) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
  int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char* target = cairo_image_surface_get_data(surface);
  int targetStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const guchar* in = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
    auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * targetStride);
    for (int x = 0; x < width; ++x, in += channels) {
      std::uint32_t a = alpha ? in[3] : 255;
      std::uint32_t r = (in[0] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[2] * a + 127) / 255;
      out[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

cairo_surface_t* decodePicture(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  GdkPixbuf* pixbuf = loadPixbuf(bytes);
  if (!pixbuf) return nullptr;
  cairo_surface_t* surface = surfaceFromPixbuf(pixbuf);
  g_object_unref(pixbuf);
  return surface;
}

}  // namespace gb::draw
