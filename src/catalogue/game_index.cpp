// The one catalogue index of the program: its table lives as long as the
// program, so a search from any thread never meets a table being destroyed;
// its thread runs from openGameIndex to closeGameIndex.
#include "catalogue/game_index.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "base/host_settings.h"
#include "base/wall_time.h"
#include "catalogue/game_index_table.h"
#include "catalogue/game_index_writer.h"

namespace gb {
namespace {

// How long a write waits for another copy of the program to let go of the
// database before this run keeps the index in memory.
constexpr int kBusyTimeoutMs = 1000;

struct GameIndex {
  GameIndexTable table;
  std::mutex mutex;  // guards writer
  // Shared with a wait under way, which holds no lock meanwhile: a play time
  // queued under the history's lock must not wait behind it (the opening
  // reads the history under that lock).
  std::shared_ptr<GameIndexWriter> writer;
};

GameIndex& gameIndex() {
  static GameIndex index;
  return index;
}

void queueChange(IndexChange change) {
  GameIndex& index = gameIndex();
  std::lock_guard lock(index.mutex);
  // Before the index opens (and in tests of other parts) nothing is kept.
  if (index.writer) index.writer->queue(std::move(change));
}

}  // namespace

void openGameIndex() {
  GameIndex& index = gameIndex();
  std::lock_guard lock(index.mutex);
  if (index.writer) return;
  try {
    index.writer = std::make_shared<GameIndexWriter>(dataPath(kGameIndexFile), kBusyTimeoutMs, index.table);
  } catch (const std::system_error&) {
    // No thread to be had: the program runs on without an index (searches
    // find nothing) rather than fail to start.
  }
}

void closeGameIndex() {
  GameIndex& index = gameIndex();
  std::shared_ptr<GameIndexWriter> writer;
  {
    std::lock_guard lock(index.mutex);
    writer = std::move(index.writer);
  }
  writer.reset();  // writes what is queued, then closes the database (once no wait holds it)
  index.table.clear();
}

void waitForGameIndex() {
  GameIndex& index = gameIndex();
  std::shared_ptr<GameIndexWriter> writer;
  {
    std::lock_guard lock(index.mutex);
    writer = index.writer;
  }
  if (writer) writer->waitUntilWritten();
}

void rememberGames(RecordList records) {
  if (records.empty()) return;
  queueChange({.seen = std::move(records), .seenAt = nowSeconds(), .plays = {}, .playTimes = {}});
}

void rememberPlay(const GameRecord& record, std::int64_t playedAt) {
  queueChange({.seen = {}, .seenAt = playedAt, .plays = {{record, playedAt}}, .playTimes = {}});
}

void rememberPlayTime(const GameRecord& record, std::int64_t seconds) {
  if (seconds <= 0) return;
  queueChange({.seen = {}, .seenAt = nowSeconds(), .plays = {}, .playTimes = {{record, seconds}}});
}

FoundGames findGames(std::string_view query, std::size_t limit) { return gameIndex().table.search(query, limit); }

PlayedGames findPlayedGames(std::size_t limit) { return gameIndex().table.played(limit); }

}  // namespace gb
