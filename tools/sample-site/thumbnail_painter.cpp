/*
 * Draws a game's picture on a cairo image surface and encodes it as PNG in memory. Background,
 * frame, glyph and id are painted in that order, each over the last. Positions and widths scale
 * with the size, so one routine serves all sizes.
 */
#include "thumbnail_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "digit_font.h"

namespace gb::sample {
namespace {

void setColour(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// One of four glyphs, centred at (cx, cy) with radius r.
void glyphPath(cairo_t* cr, int kind, double cx, double cy, double r) {
  switch (kind) {
    case 0:
      cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
      break;
    case 1:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r, cy + r * 0.8);
      cairo_line_to(cr, cx - r, cy + r * 0.8);
      break;
    case 2:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r, cy);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r, cy);
      break;
    default:
      for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        // Odd points sit at 0.45 of the radius, so ten points make a five-pointed star. The first
        // lies at the top, because y grows downwards.
        double rr = i % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      }
  }
  cairo_close_path(cr);
}

// Cairo calls this repeatedly with pieces of the PNG; closure is the string that gathers them.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string paintThumbnail(const SampleGame& game, int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
  cairo_t* cr = cairo_create(surface);
  double s = size;
  setColour(cr, game.colour);
  cairo_paint(cr);
  // A darker frame and the glyph in the upper part.
  setColour(cr, (game.colour >> 1) & 0x7F7F7F);
  cairo_set_line_width(cr, std::max(1.0, s / 40));
  // A stroke is centred on its path, so insetting by half the line width keeps it inside the
  // picture.
  cairo_rectangle(cr, s / 80, s / 80, s - s / 40, s - s / 40);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The id must start with a number, or stoull throws. Id 123 gives 123 % 4 = 3, the star.
  glyphPath(cr, static_cast<int>(std::stoull(game.id) % 4), s / 2, s * 0.36, s * 0.22);
  cairo_fill(cr);
  // The id in cells, centred along the bottom.
  double cellSize = std::max(1.0, std::floor(s / (4.0 * static_cast<double>(game.id.size()) + 4)));
  // Four cells per digit, less the gap after the last. Id 123 at size 75 has 4-pixel cells, a
  // width of 44 and its left edge at 15.
  double width = (4.0 * static_cast<double>(game.id.size()) - 1) * cellSize;
  double left = std::floor((s - width) / 2), top = std::floor(s - 7 * cellSize);
  forEachDigitCell(game.id, [&](int col, int row) {
    cairo_rectangle(cr, left + col * cellSize, top + row * cellSize, cellSize, cellSize);
  });
  cairo_fill(cr);
  cairo_destroy(cr);
  std::string png;
  // A surface that could not be created reports its error here too, and clearing drops a
  // half-written PNG.
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace gb::sample
