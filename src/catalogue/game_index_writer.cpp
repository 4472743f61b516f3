#include "catalogue/game_index_writer.h"

#include <optional>
#include <utility>
#include <vector>

#include "catalogue/game_index_rebuild.h"

namespace gb {

GameIndexWriter::GameIndexWriter(std::filesystem::path file, int busyTimeoutMs, GameIndexTable& table)
    : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs), table_(table), thread_([this] { run(); }) {}

GameIndexWriter::~GameIndexWriter() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void GameIndexWriter::queue(IndexChange change) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(change));
    ++queued_;
  }
  changed_.notify_all();
}

void GameIndexWriter::waitUntilWritten() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = queued_;
  changed_.wait(lock, [&] { return opened_ && written_ >= target; });
}

void GameIndexWriter::run() {
  openIndex();
  std::unique_lock lock(mutex_);
  opened_ = true;
  changed_.notify_all();
  for (;;) {
    changed_.wait(lock, [&] { return ending_ || !queue_.empty(); });
    if (queue_.empty()) break;  // ending, with nothing left to write
    IndexChange change = std::move(queue_.front());
    queue_.pop_front();
    if (written_ < queuedAtHistoryRead_) change.playTimes.clear();
    lock.unlock();
    write(change);
    lock.lock();
    ++written_;
    changed_.notify_all();
  }
  lock.unlock();
  store_.close();
}

// The rows kept, with the history's plays they lack; or, when the database is
// new, damaged or empty, the list files written into it again; when it cannot
// be used, the list files read into memory only.
void GameIndexWriter::openIndex() {
  std::vector<IndexedGame> rows;
  const GameIndexStore::Opened opened = store_.open(file_, busyTimeoutMs_, rows);
  useStore_ = opened != GameIndexStore::Opened::Unusable;
  table_.replaceAll(std::move(rows));
  counters_ = table_.counters();
  // Play time is the one change that adds up rather than overwrites: the
  // history read here holds the seconds of every play time change queued
  // before the read and none of those after (addPlayTime queues under the
  // history's lock), so the former are taken from the file only.
  const ListFile history = readHistoryLocked([this] {
    std::lock_guard lock(mutex_);
    queuedAtHistoryRead_ = queued_;
  });
  if (table_.size() == 0) {
    for (const IndexChange& change : changesFromListFiles(history)) write(change);
    return;
  }
  // Plays and play time that reached the history file but not the database
  // catch up.
  const IndexChange missing =
      playsMissingFrom([this](const std::string& id) { return table_.find(id); }, history);
  if (!missing.plays.empty() || !missing.playTimes.empty()) write(missing);
}

void GameIndexWriter::write(const IndexChange& change) {
  const std::vector<IndexedGame> rows =
      mergeChange(change, [this](const std::string& id) { return table_.find(id); }, counters_);
  if (rows.empty()) return;
  if (useStore_) {
    // What this change added to each row's play time, against the table as
    // it stands before the change is applied to it.
    std::vector<std::int64_t> added;
    if (!change.playTimes.empty()) {
      added.reserve(rows.size());
      for (const IndexedGame& row : rows) {
        const std::optional<IndexedGame> before = table_.find(row.record.id);
        added.push_back(row.playSeconds - (before ? before->playSeconds : 0));
      }
    }
    const GameIndexStore::Written written = store_.write(rows, added);
    // Another copy holding on to the file, or a broken file, would cost the
    // time-out on every write: the rest of the run keeps to memory.
    if (written == GameIndexStore::Written::Locked || written == GameIndexStore::Written::Damaged) {
      store_.close();
      useStore_ = false;
    }
  }
  table_.apply(rows);
}

}  // namespace gb
