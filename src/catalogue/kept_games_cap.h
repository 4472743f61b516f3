#pragma once
// The size cap over the kept game copies (kept_games.h): which copies go when
// a new one must fit.
#include <cstdint>
#include <filesystem>

namespace gb {

// The note beside a kept copy: its name + ".ok". Its time is when the copy
// was last played.
std::filesystem::path keptGameNote(const std::filesystem::path& copy);

// Removes kept copies from folder, least recently played first (the time of
// a copy's note, else of the copy), until the copies there and incoming bytes
// more together fit in cap. Temporaries (names that start with ".") and the
// notes are not counted; a copy's note goes with it. False when they cannot
// be made to fit (incoming alone is larger than cap, or a copy could not be
// removed).
[[nodiscard]] bool makeRoomForKeptGame(const std::filesystem::path& folder, std::uintmax_t incoming, std::uintmax_t cap);

}  // namespace gb
