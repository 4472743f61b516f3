#pragma once
// A game as the catalogue index keeps it, and how one listing or one play
// changes the games already kept. The database and the in-memory table hold
// the same rows; the index thread works each change out once, here, and
// hands the resulting rows to both.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/game_record.h"

namespace gb {

struct IndexedGame {
  GameRecord record;           // id, the five common keys and type; playCount and timeText stay empty
  std::int64_t seenAt = 0;     // seconds since 1970 of the latest listing or play that showed it
  std::int64_t seenOrder = 0;  // larger: seen later, and within one listing nearer its top
  std::int64_t lastPlay = 0;   // seconds since 1970 of the latest play
  std::int64_t playOrder = 0;  // 0: never played; larger: played later (ties of lastPlay)
  std::int64_t playSeconds = 0;  // whole seconds the game was on screen and playing, all plays together

  bool played() const { return playOrder > 0; }
  bool operator==(const IndexedGame&) const = default;
};

// What one listing or one play brings: written in one transaction.
struct IndexChange {
  RecordList seen;             // in listing order
  std::int64_t seenAt = 0;
  struct Play {
    GameRecord record;
    std::int64_t playedAt = 0;
  };
  std::vector<Play> plays;     // in the order they happened
  struct PlayTime {
    GameRecord record;
    std::int64_t seconds = 0;  // added to the game's play time
  };
  std::vector<PlayTime> playTimes;
};

// Where the next seen and play orders continue; one above the largest kept.
struct IndexCounters {
  std::int64_t nextSeen = 1;
  std::int64_t nextPlay = 1;
};

using KnownGame = std::function<std::optional<IndexedGame>(const std::string& id)>;

// The rows the change leaves behind, one per id it names (records without an
// id are skipped), in the order the change first names them. A listing never
// erases what another gave: an empty text of the new record keeps the known
// one (the newest listing has no type, the all-games pages have one). A game
// named twice in one listing keeps the place of its first mention. Play
// times add up (a game not known yet counts as seen with the change).
std::vector<IndexedGame> mergeChange(const IndexChange& change, const KnownGame& known, IndexCounters& counters);

}  // namespace gb
