#pragma once
// The writer of the user's own list files (history and favourites), so that
// whoever edits them (the UI thread, a play starting) never waits for the
// lock on the files' folder. An edit is applied at once when nothing is held
// and the lock is free; otherwise the writer holds it, behind the ones it
// holds already, and applies them in order on a thread of its own once the
// lock frees, trying again every little while; none is dropped for the wait.
// Each edit is a locked read-modify-write of the file as it is then
// (list_file.h), so an edit made meanwhile by another process is kept too.
//
// An edit whose file cannot be read or written is dropped (at once: the
// caller hears it). At the end of the program the writer is given a time to
// write what it still holds (finish).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "catalogue/list_file.h"

namespace gb {

class ListFileWriter {
 public:
  using Edit = std::function<void(ListFile&)>;

  // retryMs: how long the writer waits before it tries a locked file again.
  explicit ListFileWriter(int retryMs = 100);
  // Ends the thread; what it still holds then is not written (call finish
  // first).
  ~ListFileWriter();
  ListFileWriter(const ListFileWriter&) = delete;
  ListFileWriter& operator=(const ListFileWriter&) = delete;

  // Applies the edit now when nothing is held and the file's lock is free
  // (Done or Failed), else holds it for the writer's thread (Locked). Never
  // waits for a lock. Any thread.
  ListEdit submit(std::filesystem::path path, Edit edit);
  // Edits handed over and not yet applied (or dropped). Any thread.
  std::size_t pending() const;
  // Waits until every edit handed over is applied or dropped, at most limitMs;
  // true when none is left. Any thread but the UI thread of a running
  // program (it waits without dispatching).
  bool finish(int limitMs);
  // What became of the edits so far, for tests: applied, and dropped because
  // their file could not be read or written.
  std::size_t applied() const;
  std::size_t dropped() const;

 private:
  struct Job {
    std::filesystem::path path;
    Edit edit;
    bool justTried = false;  // submit found its file locked a moment ago
  };
  void run();

  const int retryMs_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;  // held, oldest first
  bool stopping_ = false;
  std::size_t applied_ = 0, dropped_ = 0;
  std::thread thread_;  // started when the first edit is held
  int threadProcess_ = 0;
};

// The writer of the program's history and favourites edits (recordPlay,
// addFavouriteEntry and the list pages' trimming go through it).
ListFileWriter& recordFilesWriter();

}  // namespace gb
