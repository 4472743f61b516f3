/*
 * Builds a looping movie from two white shapes: the id as a set of square cells, and one glyph.
 * Both shapes are defined once; the id is placed once and stays, while each frame gives the glyph
 * a new matrix that moves and turns it. Coordinates passed to the writer are in twips, 20 to the
 * pixel.
 */
#include "game_movie.h"

#include <cmath>
#include <numbers>

#include "digit_font.h"
#include "swf_writer.h"

namespace gb::sample {
namespace {

constexpr std::int32_t kTwips = 20;

SwfPolygon square(std::int32_t left, std::int32_t top, std::int32_t side) {
  return {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
}

// The glyph of the game's thumbnail, radius r twips, clockwise on screen.
SwfPolygon glyph(int kind, std::int32_t r) {
  SwfPolygon p;
  auto at = [&](double angle, double radius) {
    p.emplace_back(static_cast<std::int32_t>(std::lround(radius * std::cos(angle))),
                   static_cast<std::int32_t>(std::lround(radius * std::sin(angle))));
  };
  // Screen y grows downwards, so minus a quarter turn points up and rising angles run clockwise.
  const double up = -std::numbers::pi / 2;
  switch (kind) {
    case 0:
      for (int i = 0; i < 16; ++i) at(up + i * std::numbers::pi / 8, r);
      break;
    case 1:
      for (int i = 0; i < 3; ++i) at(up + i * 2 * std::numbers::pi / 3, r);
      break;
    case 2:
      for (int i = 0; i < 4; ++i) at(up + i * std::numbers::pi / 2, r);
      break;
    default:
      // Ten points alternate between the full radius and 0.45 of it, which makes a five-pointed
      // star: 1200 and 540 twips for r = 1200.
      for (int i = 0; i < 10; ++i) at(up + i * std::numbers::pi / 5, i % 2 ? r * 0.45 : r);
  }
  return p;
}

SwfMatrix turnedAt(double angle, std::int32_t x, std::int32_t y) {
  SwfMatrix m;
  // Matrix factors are 16.16 fixed point, so 1.0 becomes 65536.
  auto fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * 65536)); };
  m.scaleX = m.scaleY = fixed(std::cos(angle));
  m.rotateSkew0 = fixed(std::sin(angle));
  m.rotateSkew1 = -m.rotateSkew0;
  m.translateX = x;
  m.translateY = y;
  return m;
}

}  // namespace

std::string gameMovie(const SampleGame& game) {
  SwfWriter swf(kMovieVersion, {0, kMovieWidth * kTwips, 0, kMovieHeight * kTwips}, 12.0);
  swf.setBackgroundColour(game.colour);

  std::vector<SwfPolygon> digits;
  const std::int32_t cell = 12 * kTwips;
  forEachDigitCell(game.id, [&](int col, int row) { digits.push_back(square(col * cell, row * cell, cell)); });
  swf.defineShape(1, digits, 0xFFFFFF);
  // The id must be numeric, or stoull throws; 12345 % 4 = 1 picks the triangle.
  swf.defineShape(2, {glyph(static_cast<int>(std::stoull(game.id) % 4), 60 * kTwips)}, 0xFFFFFF);

  SwfMatrix idPlace;
  idPlace.translateX = idPlace.translateY = 20 * kTwips;
  swf.placeObject(1, 1, idPlace);
  const double cx = kMovieWidth / 2.0 * kTwips, cy = kMovieHeight * 0.55 * kTwips;
  for (int frame = 0; frame < kMovieFrames; ++frame) {
    // Each frame adds 15 degrees; the last stands at 345, so the loop returns to frame 0 without a
    // repeated position.
    double t = 2 * std::numbers::pi * frame / kMovieFrames;
    SwfMatrix m = turnedAt(t, static_cast<std::int32_t>(std::lround(cx + 150 * kTwips * std::cos(t))),
                           static_cast<std::int32_t>(std::lround(cy + 90 * kTwips * std::sin(t))));
    if (frame == 0) swf.placeObject(2, 2, m);
    else swf.moveObject(2, m);
    swf.showFrame();
  }
  return swf.finish();
}

}  // namespace gb::sample
