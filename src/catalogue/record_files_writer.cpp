#include "catalogue/record_files_writer.h"

#include <chrono>
#include <utility>

#include <unistd.h>

namespace gb {

ListFileWriter::ListFileWriter(int retryMs) : retryMs_(retryMs) {}

ListFileWriter::~ListFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// Tried under mutex_, so that the thread cannot begin a held edit meanwhile
// and the file sees the edits in the order they were handed over.
ListEdit ListFileWriter::submit(std::filesystem::path path, Edit edit) {
  std::lock_guard lock(mutex_);
  const bool tried = jobs_.empty();
  if (tried) {
    const ListEdit outcome = tryEditListFile(path, edit);
    if (outcome != ListEdit::Locked) {
      ++(outcome == ListEdit::Done ? applied_ : dropped_);
      return outcome;
    }
  }
  jobs_.push_back({std::move(path), std::move(edit), tried});
  // A forked child has the writer's memory but not its thread.
  if (thread_.joinable() && threadProcess_ != ::getpid()) thread_.detach();
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { run(); });
    threadProcess_ = ::getpid();
  }
  changed_.notify_all();
  return ListEdit::Locked;
}

std::size_t ListFileWriter::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

std::size_t ListFileWriter::applied() const {
  std::lock_guard lock(mutex_);
  return applied_;
}

std::size_t ListFileWriter::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

bool ListFileWriter::finish(int limitMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return jobs_.empty(); });
}

// One edit at a time, in the order handed over: a locked file holds the
// edits behind it too, so the file sees them in their order.
void ListFileWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    // An edit that submit has just found locked is tried again only after
    // the retry time, like any other that met the lock.
    if (jobs_.front().justTried) {
      jobs_.front().justTried = false;
      changed_.wait_for(lock, std::chrono::milliseconds(retryMs_), [this] { return stopping_; });
      continue;
    }
    // Tried under mutex_ too (see submit); it never waits for the lock.
    const Job& job = jobs_.front();
    const ListEdit outcome = tryEditListFile(job.path, job.edit);
    if (outcome == ListEdit::Locked) {
      changed_.wait_for(lock, std::chrono::milliseconds(retryMs_), [this] { return stopping_; });
      continue;
    }
    ++(outcome == ListEdit::Done ? applied_ : dropped_);
    jobs_.pop_front();
    changed_.notify_all();
  }
}

ListFileWriter& recordFilesWriter() {
  static ListFileWriter writer;
  return writer;
}

}  // namespace gb
