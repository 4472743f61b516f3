#include "filter_movie.h"

#include "game_movie.h"
#include "swf_writer.h"

namespace gb::sample {
namespace {

constexpr std::int32_t kTwips = 20;

SwfPolygon square(int left, int top, int side) {
  const std::int32_t l = left * kTwips, t = top * kTwips, s = side * kTwips;
  return {{l, t}, {l + s, t}, {l + s, t + s}, {l, t + s}};
}

// Red and green swapped, blue dropped, alpha kept: magenta becomes green.
constexpr std::array<float, 20> kSwapRedGreen = {
    0, 1, 0, 0, 0,  // red from green
    1, 0, 0, 0, 0,  // green from red
    0, 0, 0, 0, 0,  // no blue
    0, 0, 0, 1, 0,  // alpha kept
};

}  // namespace

std::string filterMovie() {
  SwfWriter swf(8, {0, kMovieWidth * kTwips, 0, kMovieHeight * kTwips}, 12.0);
  swf.fileAttributes();
  swf.setBackgroundColour(kFilterStageColour);
  swf.defineShape(1, {square(kMatrixSquareLeft, kMatrixSquareTop, kMatrixSquareSide)}, 0xFF00FF);
  swf.defineShape(2, {square(kGlowSquareLeft, kGlowSquareTop, kGlowSquareSide)}, 0xFFFFFF);
  swf.defineBitmap(3, 2, 2, {0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFF0000});
  SwfMatrix bitmapPlace;  // each bitmap pixel half the square
  bitmapPlace.scaleX = bitmapPlace.scaleY = kBitmapSquareSide / 2 * kTwips << 16;
  bitmapPlace.translateX = kBitmapSquareLeft * kTwips;
  bitmapPlace.translateY = kBitmapSquareTop * kTwips;
  swf.defineBitmapShape(4, square(kBitmapSquareLeft, kBitmapSquareTop, kBitmapSquareSide), 3, bitmapPlace, true);
  swf.placeObjectWithFilters(1, 1, {}, {colourMatrixFilter(kSwapRedGreen)});
  // A blur of 24 pixels at eight times the strength: opaque red for several
  // pixels beyond the square's edges.
  swf.placeObjectWithFilters(2, 2, {}, {glowFilter(0xFF0000FF, 24, 8)});
  swf.placeObject(4, 3, {});
  swf.showFrame();
  return swf.finish();
}

}  // namespace gb::sample
