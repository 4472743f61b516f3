#pragma once
// Pictures of the sample games: a square PNG in the game's colour with a white
// glyph (its shape chosen by the id) and the id written under it.
#include <string>

#include "site_catalogue.h"

namespace gb::sample {

// PNG bytes of a size x size picture (50, 75 or 300 on the site); empty when
// drawing failed.
std::string paintThumbnail(const SampleGame& game, int size);

}  // namespace gb::sample
