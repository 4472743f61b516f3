#pragma once
// The sample game that keeps a save: a one-frame movie whose script counts its
// own starts in a shared object ("starts", field n) and shows the count as
// that many white squares in rows on the game's background colour, with the
// number in a text field above them. Its saves live in the local storage of
// the page that plays it, so the count rises only where that storage lasts.
#include <cstdint>
#include <string>

#include "site_catalogue.h"

namespace gb::sample {

// Where the squares stand, in movie pixels (the stage is the other games'
// 550 x 400): square k (from 0) at column k % kCountPerRow, row k / kCountPerRow.
inline constexpr int kCountLeft = 25;
inline constexpr int kCountTop = 180;
inline constexpr int kCountSquare = 30;
inline constexpr int kCountPitch = 45;
inline constexpr int kCountPerRow = 11;

std::string countingMovie(const SampleGame& game);
// The script alone (the DoAction tag's body).
std::string countingScript();

}  // namespace gb::sample
