#pragma once
// Pictures scaled to the sizes they are drawn at. Scaling with a good filter
// is the costliest part of a paint (a tile's thumbnail, the title banner), and
// every paint draws the same picture at the same size, so each decoded
// picture keeps its last few scaled variants with it: they live exactly as
// long as the decoded picture (attached as its user data), so a variant can
// never outlive or mix up its source. A variant copied into place matches
// filtering the picture there to within a level or two of rounding.
// Thread-safe.
#include <cairo.h>

namespace gb::draw {

// Variants kept per picture; a picture is drawn at one or two sizes.
inline constexpr int kScaledVariantsPerPicture = 4;

// A new reference to the picture scaled to width x height with the filter and
// edge handling of Graphics::drawImage, or null when it cannot be made.
cairo_surface_t* scaledPicture(cairo_surface_t* picture, int width, int height);

// A new surface of width x height (ARGB32) holding the picture scaled as a
// variant is, or null when it cannot be made.
cairo_surface_t* renderScaled(cairo_surface_t* picture, int width, int height);

// Renders the picture stretched over (x, y, width, height) of cr, as both the
// direct path and the variants do.
void paintStretched(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width, double height);

}  // namespace gb::draw
