#pragma once
// The copies of Flash games kept under Temp/Games/, so that a game played once
// starts from disk, with the network or without. One file per game, named by
// its id. A copy is written only whole: downloaded in full, checked, written
// to a temporary file and renamed into place, so a reader finds a whole copy
// or none, even after a crash or a full disk.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

namespace gb {

// Under the data root.
inline constexpr const char* kKeptGamesFolder = "Temp/Games";

// The copy of the game with this GBK id: Temp/Games/ + the id with the
// characters a file name may not hold replaced (as for thumbnails), in UTF-8
// on disk. Nothing for an id that names no file inside the folder ("", ".",
// "..").
std::optional<std::filesystem::path> keptGamePath(const std::string& id);

// The game's kept copy when it is there and a whole movie (isWholeSwf);
// nothing for a missing, unreadable, oversized or truncated file.
std::optional<std::filesystem::path> usableKeptGame(const std::string& id);

// Downloads the movie at address and writes it to copy (a keptGamePath) when
// all of it arrived and it is a whole movie. False when nothing was kept: a
// failed, cut or stopped download, bytes that are no whole movie, a write that
// failed (the disk full); no partial file is left then. Any thread; the
// transfer runs on the caller's.
[[nodiscard]] bool keepGameCopy(const std::filesystem::path& copy, const std::string& address, const std::atomic<bool>& stop);

}  // namespace gb
