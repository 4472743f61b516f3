#pragma once
// The loading thread of a catalogue page. A load runs on a thread of its own
// and reaches the skin engine only through calls that run on the UI thread
// (ui_thread.h), so the UI thread must keep dispatching while it waits for a
// load: stop() and a second start() wait that way, never with a bare join.
//
// A job is told to stop through the flag it is given; it checks the flag
// between its steps, and the flag is also the stop flag of every request made
// on the job's thread or its fetching threads (request_stop.h), so a request
// in flight is aborted at once rather than run to its end or time-out.
#include <atomic>
#include <functional>
#include <thread>

namespace gb {

class PageWorker {
 public:
  using Job = std::function<void(const std::atomic<bool>& stopping)>;

  PageWorker() = default;
  ~PageWorker();
  PageWorker(const PageWorker&) = delete;
  PageWorker& operator=(const PageWorker&) = delete;

  // Waits for the previous job (UI thread), then runs job on a new thread.
  void start(Job job);
  // True when no job runs (also before the first). Any thread.
  bool idle() const { return idle_.load(); }
  // Asks the job to stop and waits for its thread, dispatching UI events
  // meanwhile. UI thread.
  void stop();

 private:
  void waitUntilIdle();

  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> idle_{true};
};

}  // namespace gb
