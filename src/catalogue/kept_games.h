#pragma once
// The copies of Flash games kept under Temp/Games/, so that a game played once
// starts from disk, with the network or without. One file per game and
// address: a game whose address changes fetches its movie anew, and two ids
// that clean to one file name keep a copy each. A copy is written only whole:
// downloaded in full, checked, written to a temporary file and renamed into
// place, so a reader finds a whole copy or none, even after a crash or a full
// disk. The copies together stay under a size cap; the least recently played
// go first.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gb {

// Under the data root.
inline constexpr const char* kKeptGamesFolder = "Temp/Games";

// $GAMEBOX_KEPT_GAMES_MB megabytes (MiB), else 1 GiB: what all copies together
// may take. 0 keeps no copy.
std::uintmax_t keptGamesCap();

// The copy of the game with this GBK id and address: Temp/Games/ + the id made
// a file name (file_names.h) + "-" + 16 hex digits drawn from the id's bytes
// and the address, in UTF-8 on disk. Nothing for an empty id.
std::optional<std::filesystem::path> keptGamePath(const std::string& id, const std::string& address);

// The game's kept copy when it is there and a whole movie (isWholeSwf);
// nothing for a missing, unreadable, oversized or truncated file. The whole
// movie is read and checked once per copy: a note beside it (the copy's name
// + ".ok") records the size and time of the copy found whole, with the id and
// address, and a later start only compares them. A copy found counts as
// played now for the cap.
std::optional<std::filesystem::path> usableKeptGame(const std::string& id, const std::string& address);

// Downloads the movie at address and keeps it as the game's copy when all of
// it arrived and it is a whole movie, first removing the least recently
// played copies until it fits under cap. False when nothing was kept: a
// failed, cut or stopped download, bytes that are no whole movie, a movie
// larger than the cap, a write that failed (the disk full); no partial file
// is left then. Any thread; the transfer runs on the caller's.
[[nodiscard]] bool keepGameCopy(const std::string& id, const std::string& address, const std::atomic<bool>& stop,
                                std::uintmax_t cap = keptGamesCap());

}  // namespace gb
