/*
 * Holds one counted reference to a surface from PictureCache, so copies of a picture share its
 * pixels instead of duplicating them.
 */
#include "draw/picture.h"

#include "draw/picture_cache.h"

namespace gb::draw {

Picture::~Picture() {
  if (surface_) cairo_surface_destroy(surface_);
}

Picture::Picture(const Picture& other) : surface_(other.surface_) {
  if (surface_) cairo_surface_reference(surface_);
}

Picture& Picture::operator=(const Picture& other) {
  // Without this test, dropping the last reference below would free the surface about to be kept.
  if (this == &other) return *this;
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = other.surface_;
  if (surface_) cairo_surface_reference(surface_);
  return *this;
}

bool Picture::load(std::string_view bytes) {
  // A failed load leaves the picture empty, not with its former image.
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = PictureCache::instance().decode(bytes);
  return surface_ != nullptr;
}

int Picture::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }

int Picture::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

}  // namespace gb::draw
