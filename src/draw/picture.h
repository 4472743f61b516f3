#pragma once
// A picture from the bytes of a PNG, JPEG or GIF file held in memory. Empty
// or undecodable bytes give a picture that is not ok(); drawing it draws
// nothing.
//
// A small picture (at most kWholePicturePixels, picture_store.h) is decoded
// whole and shared through a bounded cache keyed by the bytes themselves
// (picture_cache.h), so repainting it does not decode it again; the result is
// the same as a fresh decode. A big one is never decoded here: it is ok() on
// its header alone, knows its declared size, has no surface(), and refers to
// the bytes it was made from (which must outlive it); it is drawn from the
// surfaces prepared at its paint sizes (picture_store.h).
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
  bool ok() const { return surface_ != nullptr || big(); }
  // Natural size in pixels; 0 when not ok().
  int width() const;
  int height() const;
  // The decoded image (premultiplied ARGB32 or RGB24) of a small picture;
  // null for a big one and when not ok().
  cairo_surface_t* surface() const { return surface_; }
  // A big picture: drawn only from its prepared sizes.
  bool big() const { return !bigBytes_.empty(); }
  std::string_view bytes() const { return bigBytes_; }

 private:
  void release();

  cairo_surface_t* surface_ = nullptr;
  std::string_view bigBytes_;
  int bigWidth_ = 0, bigHeight_ = 0;
};

}  // namespace gb::draw
