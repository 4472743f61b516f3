#include "draw/graphics.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "draw/picture_store.h"
#include "draw/scaled_pictures.h"
#include "draw/text_layouts.h"

namespace gb::draw {
namespace {

// Scaled variants are kept up to this size (a window-sized client picture).
constexpr float kMaxVariantSide = 4096;

// The cast drops the fraction, so 3.5 is compared with 3 and fails. The argument must be finite,
// which drawImage makes sure of before it asks.
bool whole(float value) { return value == static_cast<float>(static_cast<long>(value)); }

bool finite(float a, float b, float c, float d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

Graphics::Graphics(cairo_surface_t* target) {
  if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) return;
  cr_ = cairo_create(target);
  // cairo_create reports failure through the status of the context it returns, not through a null
  // pointer, and even a failed context has to be destroyed.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr_);
    cr_ = nullptr;
    return;
  }
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
}

Graphics::~Graphics() {
  if (cr_) cairo_destroy(cr_);
}

// Splits the colour into the 0 to 1 parts cairo expects, not premultiplied: 0x80FF0000 is full red
// with alpha 128/255. Callers must have checked cr_.
void Graphics::setSource(std::uint32_t argb) {
  cairo_set_source_rgba(cr_, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

bool Graphics::setSmoothingMode(int mode) {
  // A mode out of range leaves the current setting as it was.
  if (!cr_ || mode < SmoothingDefault || mode > SmoothingAntiAlias) return false;
  bool smooth = mode == SmoothingHighQuality || mode == SmoothingAntiAlias;
  cairo_set_antialias(cr_, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  return true;
}

bool Graphics::drawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
  if (!cr_ || !pen.ok() || !finite(x1, y1, x2, y2)) return false;
  // Half a pixel moves the path from pixel edges onto pixel centres.
  cairo_move_to(cr_, x1 + 0.5, y1 + 0.5);
  cairo_line_to(cr_, x2 + 0.5, y2 + 0.5);
  cairo_set_line_width(cr_, pen.width());
  setSource(pen.argb());
  cairo_stroke(cr_);
  return true;
}

bool Graphics::drawRectangle(const Pen& pen, float x, float y, float width, float height) {
  if (!cr_ || !pen.ok() || !finite(x, y, width, height)) return false;
  // With a pen one pixel wide, x 10 and width 5 put the upright sides on 10.5 and 15.5, so the
  // outline covers columns 10 to 15, one more than the width.
  cairo_rectangle(cr_, x + 0.5, y + 0.5, width, height);
  cairo_set_line_width(cr_, pen.width());
  setSource(pen.argb());
  cairo_stroke(cr_);
  return true;
}

bool Graphics::fillRectangle(const Brush& brush, float x, float y, float width, float height) {
  if (!cr_ || !brush.ok() || !finite(x, y, width, height)) return false;
  if (width <= 0 || height <= 0) return true;
  // No half pixel here, since a fill is bounded by pixel edges: x 10 and width 5 cover columns 10
  // to 14.
  cairo_rectangle(cr_, x, y, width, height);
  setSource(brush.argb());
  cairo_fill(cr_);
  return true;
}

bool Graphics::drawString(std::string_view gbk, const Font& font, float x, float y, const Brush& brush) {
  if (!cr_ || !brush.ok() || !std::isfinite(x) || !std::isfinite(y)) return false;
  PangoLayout* layout = layoutText(gbk, font);
  if (!layout) return false;
  // Pango puts the layout's top left corner at the current point, so y is the top of the text and
  // not its baseline.
  cairo_move_to(cr_, x, y);
  setSource(brush.argb());
  pango_cairo_show_layout(cr_, layout);
  // Drops the point set by cairo_move_to, so that it does not stay in the path of the next shape.
  cairo_new_path(cr_);
  return true;
}

bool Graphics::drawImage(const Picture& picture, float x, float y, float width, float height) {
  if (!cr_ || !picture.ok() || !finite(x, y, width, height)) return false;
  if (width <= 0 || height <= 0) return true;
  if (picture.big()) return drawPrepared(picture, x, y, width, height);
  // On whole pixels a scaled picture is the same as its kept scaled variant
  // copied into place, which is much cheaper than filtering it again.
  const bool scaled = width != static_cast<float>(picture.width()) || height != static_cast<float>(picture.height());
  if (scaled && whole(x) && whole(y) && whole(width) && whole(height) && width <= kMaxVariantSide &&
      height <= kMaxVariantSide) {
    if (cairo_surface_t* variant = scaledPicture(picture.surface(), static_cast<int>(width), static_cast<int>(height))) {
      cairo_set_source_surface(cr_, variant, x, y);
      cairo_rectangle(cr_, x, y, width, height);
      cairo_fill(cr_);
      cairo_surface_destroy(variant);
      return true;
    }
  }
  paintStretched(cr_, picture.surface(), x, y, width, height);
  return true;
}

// A big picture is drawn from its surface prepared at this size (on whole
// pixels, as the painters draw), the copy a variant is; none kept yet: the
// store prepares it off this thread, and the paint counts it as missed.
bool Graphics::drawPrepared(const Picture& picture, float x, float y, float width, float height) {
  const float left = std::round(x), top = std::round(y);
  const int w = static_cast<int>(std::round(width)), h = static_cast<int>(std::round(height));
  if (w <= 0 || h <= 0) return true;
  PictureStore& store = PictureStore::instance();
  cairo_surface_t* sized = store.find(picture.bytes(), w, h);
  if (!sized) {
    store.prepareLater(picture.bytes(), w, h);
    ++missed_;
    return true;
  }
  cairo_set_source_surface(cr_, sized, left, top);
  cairo_rectangle(cr_, left, top, w, h);
  cairo_fill(cr_);
  cairo_surface_destroy(sized);
  return true;
}

bool Graphics::drawImage(const Picture& picture, float x, float y) {
  // Passing the picture's own size makes scaled false, so no variant is looked up.
  return drawImage(picture, x, y, static_cast<float>(picture.width()), static_cast<float>(picture.height()));
}

}  // namespace gb::draw
