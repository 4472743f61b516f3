#pragma once
// A still movie (version 8) that shows whether a player draws PlaceObject3's
// filters: on a navy stage, a magenta square under a colour-matrix filter
// that swaps red and green (drawn right, it shows pure green) and a white
// square with a strong red glow (drawn right, the stage just outside the
// square is pure red), and below them a square filled with a 2 x 2 bitmap
// (red, white / white, red) scaled up and smoothed (drawn right, its colours
// blend across the square instead of four hard blocks). Served at
// kFilterMoviePath.
#include <string>

namespace gb::sample {

inline constexpr const char* kFilterMoviePath = "/check/filters.swf";

// Where things stand, in movie pixels on the 550 x 400 stage.
inline constexpr int kFilterStageColour = 0x000080;
inline constexpr int kMatrixSquareLeft = 60, kMatrixSquareTop = 125, kMatrixSquareSide = 150;
inline constexpr int kGlowSquareLeft = 350, kGlowSquareTop = 150, kGlowSquareSide = 100;
inline constexpr int kBitmapSquareLeft = 240, kBitmapSquareTop = 300, kBitmapSquareSide = 80;

std::string filterMovie();

}  // namespace gb::sample
