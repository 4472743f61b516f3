/*
 * Creates opaque surfaces and composes one onto another at a whole-pixel offset. Copying and
 * blending share paintOnto, where the opacity chooses between replacing the pixels and mixing
 * them.
 */
#include "draw/surface.h"

namespace gb::draw {
namespace {

int widthOf(cairo_surface_t* surface) { return cairo_image_surface_get_width(surface); }
int heightOf(cairo_surface_t* surface) { return cairo_image_surface_get_height(surface); }

// Draws source at (x, y) of target, clipped to the source's own area.
void paintOnto(cairo_surface_t* target, cairo_surface_t* source, int x, int y, int opacity) {
  if (!target || !source) return;
  cairo_surface_flush(source);
  cairo_t* cr = cairo_create(target);
  // Outside its own area the source counts as transparent, and the replacing operator below would
  // wipe the rest of the target without this clip.
  cairo_rectangle(cr, x, y, widthOf(source), heightOf(source));
  cairo_clip(cr);
  cairo_set_source_surface(cr, source, x, y);
  if (opacity >= 255) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  } else {
    // An opacity of 51 gives 0.2: a fifth source and four fifths target where the source is
    // opaque.
    cairo_paint_with_alpha(cr, opacity / 255.0);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
}

}  // namespace

SharedSurface newOpaqueSurface(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {};
  }
  // The last shared owner releases the surface through cairo, not through delete.
  return SharedSurface(surface, cairo_surface_destroy);
}

void copySurface(cairo_surface_t* target, cairo_surface_t* source, int x, int y) {
  paintOnto(target, source, x, y, 255);
}

void blendSurface(cairo_surface_t* target, cairo_surface_t* source, int x, int y, int opacity) {
  paintOnto(target, source, x, y, opacity < 0 ? 0 : opacity);
}

}  // namespace gb::draw
