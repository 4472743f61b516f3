/*
 * Holds either a counted reference to a decoded surface or a view of a big picture's encoded
 * bytes, never both; load chooses by the declared size, and copies share whichever is held.
 */
#include "draw/picture.h"

#include <optional>

#include "draw/picture_cache.h"
#include "draw/picture_size.h"
#include "draw/picture_store.h"

namespace gb::draw {

Picture::~Picture() { release(); }

void Picture::release() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  bigBytes_ = {};
  bigWidth_ = bigHeight_ = 0;
}

Picture::Picture(const Picture& other)
    : surface_(other.surface_), bigBytes_(other.bigBytes_), bigWidth_(other.bigWidth_), bigHeight_(other.bigHeight_) {
  if (surface_) cairo_surface_reference(surface_);
}

Picture& Picture::operator=(const Picture& other) {
  // On self-assignment, release would clear the very fields about to be copied.
  if (this == &other) return *this;
  release();
  surface_ = other.surface_;
  if (surface_) cairo_surface_reference(surface_);
  bigBytes_ = other.bigBytes_;
  bigWidth_ = other.bigWidth_;
  bigHeight_ = other.bigHeight_;
  return *this;
}

bool Picture::load(std::string_view bytes) {
  release();
  const std::optional<PictureSize> size = declaredPictureSize(bytes);
  // 512 x 512 is exactly the limit and is still decoded here; 513 x 512 is big. Bytes without a
  // usable declared size also go to the cache.
  if (size && size->pixels() > kWholePicturePixels) {
    bigBytes_ = bytes;
    bigWidth_ = size->width;
    bigHeight_ = size->height;
    return true;
  }
  surface_ = PictureCache::instance().decode(bytes);
  return surface_ != nullptr;
}

int Picture::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : bigWidth_; }

int Picture::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : bigHeight_; }

}  // namespace gb::draw
