/*
 * Creates a window's image surface and replaces it on resize, owning at most the current surface
 * and the one before it.
 */
#include "platform/backing_surface.h"

#include <algorithm>

namespace gb::platform {
namespace {
cairo_surface_t* whiteSurface(int width, int height, cairo_surface_t* previous) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Pixels beyond the previous picture's edges are transparent as a source, so the white stays
  // there when the window grows.
  if (previous) {
    cairo_set_source_surface(cr, previous, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  return surface;
}
}  // namespace

BackingSurface::BackingSurface(int width, int height) : current_(whiteSurface(width, height, nullptr)) {}

BackingSurface::~BackingSurface() {
  if (current_) cairo_surface_destroy(current_);
  if (retired_) cairo_surface_destroy(retired_);
}

void BackingSurface::resize(int width, int height) {
  // With sizes A, B and C in turn, the resize to C frees A and retires B.
  if (retired_) cairo_surface_destroy(retired_);
  retired_ = current_;
  current_ = whiteSurface(width, height, retired_);
}

}  // namespace gb::platform
