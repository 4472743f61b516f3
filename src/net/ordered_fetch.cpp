// Fetch in parallel, deliver in order (see ordered_fetch.h).
#include "net/ordered_fetch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "net/dispatching_wait.h"
#include "net/kept_connections.h"
#include "net/request_stop.h"

namespace gb {
namespace {

// How often a waiting caller looks at the stop flag: whoever sets it does not
// know the caller's condition to wake it.
constexpr int kStopCheckMs = 20;

bool isSet(const std::atomic<bool>* flag) { return flag && flag->load(); }

// What the fetching threads and the caller share during one run.
class OrderedRun {
 public:
  OrderedRun(std::size_t count, const std::function<void(std::size_t)>& fetch, const std::atomic<bool>* stopping,
             DispatchHooks hooks)
      : fetch_(fetch), stopping_(stopping), callerStop_(currentRequestStop()), hooks_(std::move(hooks)),
        done_(count, 0) {}

  // The run stops when its own flag or the caller's thread's stop flag is
  // set; either is passed on to the fetching threads' requests through
  // stopNow_, which lives as long as they do.
  bool stopped() {
    if (!stopNow_ && (isSet(stopping_) || isSet(callerStop_))) stopNow_ = true;
    return stopNow_;
  }

  // A fetching thread: takes the next fetch until none is left or the run
  // stops, keeping its connections from one fetch to the next; a request in
  // flight ends as soon as the run's stop flag is set.
  void fetchLoop() {
    KeptConnections keep;
    RequestStopScope stop(&stopNow_);
    while (std::optional<std::size_t> i = nextFetch()) {
      try {
        fetch_(*i);
      } catch (...) {
        // The result stays empty and is delivered as such.
      }
      report([&] { done_[*i] = 1; });
    }
    report([&] { ++threadsEnded_; });
  }

  // Caller: waits until fetch i has come (true) or the run stops (false).
  bool waitForResult(std::size_t i) {
    while (!stopped())
      if (waitSlice([&] { return done_[i] != 0; })) return true;
    return false;
  }

  // Caller: no fetch starts any more; waits until all threads have ended.
  void finish(std::size_t threads) {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    while (!waitSlice([&] { return threadsEnded_ == threads; })) {
    }
  }

 private:
  std::optional<std::size_t> nextFetch() {
    std::lock_guard lock(mutex_);
    if (quit_ || stopped() || next_ == done_.size()) return std::nullopt;
    return next_++;
  }

  template <class Change>
  void report(Change change) {
    {
      std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
    if (hooks_.wake) hooks_.wake();
  }

  // Waits up to kStopCheckMs for ready (read under the lock); its value.
  template <class Ready>
  bool waitSlice(Ready ready) {
    const std::function<bool()> readyNow = [this, &ready] {
      std::unique_lock lock(mutex_);
      return ready();
    };
    if (hooks_.wait) {
      try {
        hooks_.wait(readyNow, kStopCheckMs);
      } catch (...) {
        // An event handler failed inside the wait; keep waiting.
      }
      return readyNow();
    }
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(kStopCheckMs), ready);
  }

  const std::function<void(std::size_t)>& fetch_;
  const std::atomic<bool>* stopping_;
  const std::atomic<bool>* callerStop_;
  std::atomic<bool> stopNow_{false};
  const DispatchHooks hooks_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<char> done_;  // not vector<bool>: each flag its own byte
  std::size_t next_ = 0;
  std::size_t threadsEnded_ = 0;
  bool quit_ = false;
};

}  // namespace

void runInOrder(std::size_t count, int atOnce, const std::function<void(std::size_t)>& fetch,
                const std::function<void(std::size_t)>& deliver, const std::atomic<bool>* stopping) {
  if (count == 0) return;
  OrderedRun run(count, fetch, stopping, dispatchHooksForThisThread());
  const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(std::max(atOnce, 1)), count);
  std::vector<std::thread> threads;
  threads.reserve(wanted);
  try {
    while (threads.size() < wanted) threads.emplace_back([&run] { run.fetchLoop(); });
  } catch (const std::system_error&) {
    // Fewer threads than wanted; with none at all the fetches run here.
    if (threads.empty()) run.fetchLoop();
  }
  const std::size_t started = std::max<std::size_t>(threads.size(), 1);
  try {
    for (std::size_t i = 0; i < count && run.waitForResult(i); ++i) deliver(i);
  } catch (...) {
    run.finish(started);
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  run.finish(started);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace gb
