#pragma once
// The sample game file of one game: a small SWF movie on the game's own
// background colour, its id drawn in cells at the top left and a white glyph
// that circles and turns over the stage.
#include <string>

#include "site_catalogue.h"

namespace gb::sample {

inline constexpr int kMovieWidth = 550;   // pixels
inline constexpr int kMovieHeight = 400;
inline constexpr int kMovieFrames = 24;
inline constexpr int kMovieVersion = 6;

std::string gameMovie(const SampleGame& game);

}  // namespace gb::sample
