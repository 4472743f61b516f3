#pragma once
// The caption under a game tile.
#include <string>
#include <string_view>

namespace gb {

inline constexpr int kTileCaptionBytes = 12;

// The first 12 bytes of the game's name; a two-byte character that would not
// fit whole is left out, so a caption never ends in half a character.
std::string tileCaption(std::string_view name);

}  // namespace gb
