#pragma once
// A movie that answers the keyboard: a still stage of kKeyMovieIdle that
// turns kKeyMovieHeld, whole, for as long as the right arrow key is held. It
// shows whether the keys reach a movie without a click into it, and whether a
// paused movie plays on. Served at kKeyMoviePath, beside the catalogue's games.
#include <cstdint>
#include <string>

namespace gb::sample {

inline constexpr std::uint32_t kKeyMovieIdle = 0x2060A0;  // 0xRRGGBB
inline constexpr std::uint32_t kKeyMovieHeld = 0xE0A020;
inline constexpr const char* kKeyMoviePath = "/extra/keys.swf";

std::string keyMovie();

}  // namespace gb::sample
