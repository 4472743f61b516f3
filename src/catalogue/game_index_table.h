#pragma once
// The catalogue index in memory: every kept game, its folded name and its
// pinyin, searched without touching the database. The index thread is its
// only writer; any thread may search, under a shared lock.
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/game_index.h"
#include "catalogue/indexed_game.h"
#include "catalogue/packed_names.h"
#include "catalogue/packed_spellings.h"

namespace gb {

class GameIndexTable {
 public:
  // Drops every game (the index was closed).
  void clear();
  // Replaces every game with the rows loaded from the database.
  void replaceAll(std::vector<IndexedGame> rows);
  // Inserts the new rows and replaces the known ones, by id.
  void apply(const std::vector<IndexedGame>& rows);

  std::optional<IndexedGame> find(const std::string& id) const;
  std::size_t size() const;
  // One above the largest seen and play orders kept.
  IndexCounters counters() const;

  FoundGames search(std::string_view query, std::size_t limit) const;
  // The played games, the longest played first (findPlayedGames).
  PlayedGames played(std::size_t limit) const;

 private:
  // What the sort compares, kept apart from the records so that ordering a
  // hundred thousand matches stays within a few cache lines per game.
  struct Rank {
    std::int64_t lastPlay, playOrder, seenOrder;
  };
  static Rank rankOf(const IndexedGame& row);
  void repack();  // callers hold the lock exclusively

  mutable std::shared_mutex mutex_;
  std::vector<IndexedGame> rows_;
  std::vector<Rank> ranks_;
  std::unordered_map<std::string, std::uint32_t> positions_;
  PackedNames names_;
  PackedSpellings spellings_;
};

}  // namespace gb
