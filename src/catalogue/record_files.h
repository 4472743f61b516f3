#pragma once
// The list files that hold game records: the newest and hot caches, the
// favourites and the play history. One section per game named by its id, the
// five common keys in a fixed order, then the file's own keys; caches also
// hold the section "系统" with the fetch time "时间" ahead of every game.
//
// Times are seconds since 1970 on the local wall clock (text.h). Paths are
// full paths; the relative names below go through dataPath (host_settings.h).
// Each write rewrites its file atomically under that file's lock
// (list_file.h), so pages on different threads may write at once. Every write
// answers false when it did not happen: the file could not be read (it is
// then left as it was, never replaced by the one new entry) or not written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/wall_time.h"
#include "catalogue/game_record.h"

namespace gb {

class ListFile;

inline constexpr const char* kNewestCacheFile = "Temp/Data/New-Game.Q-MDB";
inline constexpr const char* kFavouritesFile = "Data/Favorite.Q-MDB";
inline constexpr const char* kHistoryFile = "Data/Recently.Q-MDB";
// "Temp/Data/Hot-Game-" + category code + ".Q-MDB".
std::string hotCacheFile(std::string_view categoryCode);

// Freshness limits of the caches, in seconds.
inline constexpr std::int64_t kNewestCacheLimit = 86400;   // one day
inline constexpr std::int64_t kHotCacheLimit = 604800;     // one week

// One record per game section in file order (the section "系统" skipped):
// id and the five common keys; playCount, timeText and type stay empty.
// A missing file gives an empty list.
RecordList readListFile(const std::filesystem::path& path);
// The same of a file's content already read.
RecordList readListFile(const ListFile& file);

// Rewrites the cache from scratch in one write: "系统"/"时间" = fetchTime,
// then each record's five keys in list order (a repeated id overwrites the
// earlier section's keys). Creates the folders on the way. False when the
// write failed.
[[nodiscard]] bool writeCacheFile(const std::filesystem::path& path, const RecordList& records,
                    std::int64_t fetchTime = nowSeconds());

// "时间" of section "系统"; 0 when absent, which makes any cache stale.
std::int64_t cacheTime(const std::filesystem::path& path);

// True while now - cacheTime is not greater than limitSeconds.
bool isCacheFresh(const std::filesystem::path& path, std::int64_t limitSeconds, std::int64_t now = nowSeconds());

// Writes the record's five common keys into its section, creating the section
// or overwriting the keys.
[[nodiscard]] bool writeGameSection(const std::filesystem::path& path, const GameRecord& record);

// Deletes the whole section of this id.
[[nodiscard]] bool removeGameSection(const std::filesystem::path& path, std::string_view id);

// The play history entry for a game started at playTime (seconds since
// 1970): its five keys, "最后" = playTime and "次数" one higher than before,
// in Data/Recently.Q-MDB. Goes through recordFilesWriter(), which holds it
// while the files' folder is locked elsewhere: never waits for the lock.
// False when the file could not be read or written; true when written or
// held.
[[nodiscard]] bool recordPlay(const GameRecord& game, std::int64_t playTime);

// Seconds of play added to the game's "时长" in Data/Recently.Q-MDB (and to
// the catalogue index), one locked read-modify-write, so that two copies of
// the program adding to one game lose nothing. Only an entry recordPlay made
// gets them: a game whose entry was removed meanwhile is not brought back.
// Nothing happens for seconds <= 0. Through recordFilesWriter() like
// recordPlay, after the plays handed over before it, with its answer.
[[nodiscard]] bool addPlayTime(const GameRecord& game, std::int64_t seconds);

// The "时长" of the game's section in a history file as whole seconds; a
// missing key (a file from before play time was kept), garbage or a negative
// value reads as 0.
std::int64_t playTimeIn(const ListFile& history, std::string_view id);

// The favourite entry for a game added at addTime (seconds since 1970): its
// five keys and "时间" = addTime in Data/Favorite.Q-MDB. Adding it again
// refreshes the time. Through the writer like recordPlay, with its answer.
[[nodiscard]] bool addFavouriteEntry(const GameRecord& game, std::int64_t addTime);

}  // namespace gb
