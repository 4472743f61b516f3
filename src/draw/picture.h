#pragma once
// A picture decoded from the bytes of a PNG or JPEG file held in memory.
// Empty or undecodable bytes give a picture that is not ok(); drawing it draws
// nothing. Decoded pictures are shared through a bounded cache keyed by the
// bytes themselves (picture_cache.h), so repainting the same picture does not
// decode it again; the result is the same as a fresh decode.
#include <cairo.h>

#include <string_view>

namespace gb::draw {

class Picture {
 public:
  Picture() = default;
  explicit Picture(std::string_view bytes) { load(bytes); }
  ~Picture();
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);

  bool load(std::string_view bytes);
  bool ok() const { return surface_ != nullptr; }
  // Natural size in pixels; 0 when not ok().
  int width() const;
  int height() const;
  // The decoded image (premultiplied ARGB32 or RGB24), or null.
  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace gb::draw
