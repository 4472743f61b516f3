#pragma once
// The catalogue index's own thread: it opens the database (or rebuilds it),
// then writes each queued change in one transaction and hands the resulting
// rows to the in-memory table. The pages only queue; none waits for a disk.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "catalogue/game_index_store.h"
#include "catalogue/game_index_table.h"
#include "catalogue/indexed_game.h"

namespace gb {

class GameIndexWriter {
 public:
  // Starts the thread, which opens file first; table receives every row.
  GameIndexWriter(std::filesystem::path file, int busyTimeoutMs, GameIndexTable& table);
  // Writes what is still queued, closes the database and ends the thread.
  ~GameIndexWriter();
  GameIndexWriter(const GameIndexWriter&) = delete;
  GameIndexWriter& operator=(const GameIndexWriter&) = delete;

  void queue(IndexChange change);
  // Returns once the opening and every change queued before the call are done.
  void waitUntilWritten();

 private:
  void run();
  void openIndex();
  void write(const IndexChange& change);

  const std::filesystem::path file_;
  const int busyTimeoutMs_;
  GameIndexTable& table_;

  // Index thread only.
  GameIndexStore store_;
  bool useStore_ = false;  // false: the index lives in memory for this run
  IndexCounters counters_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<IndexChange> queue_;
  std::uint64_t queued_ = 0;   // changes queued so far
  std::uint64_t written_ = 0;  // changes done so far
  std::uint64_t queuedAtHistoryRead_ = 0;  // changes whose play time the opening read from the history
  bool opened_ = false;
  bool ending_ = false;
  std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace gb
