#pragma once
// The catalogue index: every game the program has seen (newest and hot
// listings, all-games pages, the children's listing, history and favourites),
// kept in an SQLite database under the data root and searched by name and by
// the pinyin of its Chinese characters.
//
// All writes happen on the index's own thread, one transaction per listing,
// so no page waits for the disk. Searching is safe from any thread.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/game_record.h"

namespace gb {

inline constexpr const char* kGameIndexFile = "Data/GameIndex.db";

// Opens the index at kGameIndexFile. A missing, corrupt or locked database is
// rebuilt from the list files and caches (or, when the file cannot be used
// at all, kept in memory for this run): opening never fails and never blocks
// the caller on the rebuild. Called once at start, after the data root is
// known; a second call does nothing.
void openGameIndex();

// Finishes the queued writes and closes the database. Called at exit.
void closeGameIndex();

// Returns once the index has opened (or rebuilt) and every write queued
// before the call is done. For tests and benchmarks: the pages never wait.
void waitForGameIndex();

// The records one listing showed. Queued; written in one transaction on the
// index thread (a known id is updated, a new one inserted). Returns at once.
void rememberGames(RecordList records);

// A play of the record at playedAt (seconds since 1970): played games come
// first in every search, the latest play first.
void rememberPlay(const GameRecord& record, std::int64_t playedAt);

// Seconds of play added to the record's play time (queued like the others).
// Seconds given before the index has opened are taken from the history file
// instead ("时长", where addPlayTime writes them).
void rememberPlayTime(const GameRecord& record, std::int64_t seconds);

// The matches of a GBK query. The query is split into words at blanks (ASCII
// blanks and tabs, the full-width blank) and a game matches when its name
// matches every word, each either as written (a substring of the name, ASCII
// letters ignoring case, whole characters only) or spelled in pinyin: a run
// of the name's characters each giving a beginning of one of its readings, so
// that "konglong", "kongl" and "kl" all find "恐龙" and "ll k" finds "连连看"
// (packed_spellings.h, pinyin_readings.h; ASCII letters and digits of a name
// spell themselves). Played games first by last play, then the most recently
// seen. games holds at most limit records, total counts every match. A query
// without a word finds nothing.
struct FoundGames {
  RecordList games;
  std::size_t total = 0;
};
FoundGames findGames(std::string_view query, std::size_t limit = 40);

// Every game played, the longest played first (then the latest play): at
// most limit of them, each with its play time in whole seconds; total counts
// them all.
struct PlayedGame {
  GameRecord record;
  std::int64_t playSeconds = 0;
};
struct PlayedGames {
  std::vector<PlayedGame> games;
  std::size_t total = 0;
};
PlayedGames findPlayedGames(std::size_t limit = 40);

}  // namespace gb
