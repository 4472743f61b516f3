/*
 * Turns one change into the finished rows of the games it names. Listings are applied first, then
 * plays, then play times, all to one shared set of working rows, so each step builds on what the
 * earlier ones did to the same game. The caller's counters advance along the way, so successive
 * changes must be merged in order with the same counters.
 */
#include "catalogue/indexed_game.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace gb {
namespace {

void takeText(std::string& kept, const std::string& seen) {
  if (!seen.empty()) kept = seen;
}

// The stored texts of seen laid over row's.
void takeRecord(IndexedGame& row, const GameRecord& seen) {
  GameRecord& kept = row.record;
  takeText(kept.name, seen.name);
  takeText(kept.iconUrl, seen.iconUrl);
  takeText(kept.pictureUrl, seen.pictureUrl);
  takeText(kept.rating, seen.rating);
  takeText(kept.address, seen.address);
  takeText(kept.type, seen.type);
}

// The change's rows by id, each started from the known row (or a new one)
// the first time the change names it.
class ChangedRows {
 public:
  explicit ChangedRows(const KnownGame& known) : known_(known) {}

  // The reference holds only until the next call, since adding a row may move the others. isNew is
  // true only on the first mention of an id that known_ lacks; later mentions in the same change
  // give false.
  IndexedGame& row(const std::string& id, bool& isNew) {
    auto [place, added] = positions_.try_emplace(id, rows_.size());
    isNew = false;
    if (added) {
      std::optional<IndexedGame> before = known_(id);
      isNew = !before;
      rows_.push_back(before ? std::move(*before) : IndexedGame{});
      rows_.back().record.id = id;
    }
    return rows_[place->second];
  }

  std::vector<IndexedGame> take() { return std::move(rows_); }

 private:
  const KnownGame& known_;
  std::unordered_map<std::string, std::size_t> positions_;
  std::vector<IndexedGame> rows_;
};

}  // namespace

std::vector<IndexedGame> mergeChange(const IndexChange& change, const KnownGame& known, IndexCounters& counters) {
  ChangedRows rows(known);
  // The listing's top record gets the largest order of the listing.
  const auto listed = static_cast<std::int64_t>(change.seen.size());
  for (std::int64_t i = 0; i < listed; ++i) {
    const GameRecord& seen = change.seen[static_cast<std::size_t>(i)];
    if (seen.id.empty()) continue;
    bool isNew = false;
    IndexedGame& row = rows.row(seen.id, isNew);
    takeRecord(row, seen);
    row.seenAt = change.seenAt;
    // With nextSeen 10 and three records the orders are 12, 11 and 10; max keeps the higher one
    // when an id comes again further down.
    row.seenOrder = std::max(row.seenOrder, counters.nextSeen + listed - 1 - i);
  }
  // Skipped and repeated records use up their numbers too, leaving harmless gaps.
  counters.nextSeen += listed;
  for (const IndexChange::Play& play : change.plays) {
    if (play.record.id.empty()) continue;
    bool isNew = false;
    IndexedGame& row = rows.row(play.record.id, isNew);
    takeRecord(row, play.record);
    if (isNew) {  // played before any listing showed it
      row.seenAt = play.playedAt;
      row.seenOrder = counters.nextSeen++;
    }
    row.lastPlay = play.playedAt;
    row.playOrder = counters.nextPlay++;
  }
  for (const IndexChange::PlayTime& time : change.playTimes) {
    if (time.record.id.empty() || time.seconds <= 0) continue;
    bool isNew = false;
    IndexedGame& row = rows.row(time.record.id, isNew);
    takeRecord(row, time.record);
    if (isNew) {
      row.seenAt = change.seenAt;
      row.seenOrder = counters.nextSeen++;
    }
    // Subtracting from the maximum tests for overflow without causing it; the sum stops at
    // INT64_MAX.
    row.playSeconds = row.playSeconds > INT64_MAX - time.seconds ? INT64_MAX : row.playSeconds + time.seconds;
  }
  return rows.take();
}

}  // namespace gb
