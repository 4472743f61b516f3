#pragma once
// Fetch in parallel, deliver in order. A page that needs many resources (nine
// listing pages, 32 thumbnails) runs its fetches a few at a time on threads of
// their own, each thread keeping its connections for its next fetch
// (kept_connections.h), while the calling thread takes the results strictly
// in order: result i is delivered once it and every result before it have
// come, so what the caller does with them happens exactly as in a loop that
// fetched one after the other.
//
//   fetchInOrder<std::string>(urls.size(), 8,
//       [&](std::size_t i) { return httpRequest(urls[i]); },
//       [&](std::size_t i, std::string&& body) { use(i, body); }, &stopping);
//
// Stopping: once *stopping is set no further fetch starts, the requests in
// flight on the fetching threads are aborted (request_stop.h) and nothing
// more is delivered; fetchInOrder returns when the fetches already running
// have ended. A run also stops when the calling thread's stop flag is set. A fetch that fails simply returns its empty result, delivered at
// its place like any other.
//
// The calling thread waits through the installed dispatching wait when it is
// the thread that dispatches UI events (dispatching_wait.h), so a caller on
// the UI thread keeps the windows alive; deliver runs on the calling thread,
// fetch on the fetching threads, never both for the same result at once.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace gb {

// The type-erased core: fetch(i) stores result i somewhere deliver(i) finds it.
void runInOrder(std::size_t count, int atOnce, const std::function<void(std::size_t)>& fetch,
                const std::function<void(std::size_t)>& deliver, const std::atomic<bool>* stopping);

// Runs fetch(0) to fetch(count - 1), at most atOnce at a time (less than 1
// counts as 1), and calls deliver(i, result) on the calling thread in the
// order of i. stopping may be null.
template <class Result>
void fetchInOrder(std::size_t count, int atOnce, const std::function<Result(std::size_t)>& fetch,
                  const std::function<void(std::size_t, Result&&)>& deliver,
                  const std::atomic<bool>* stopping = nullptr) {
  // Slot i is written by the one thread that fetched it and read by the
  // caller only after that thread reported it done (under runInOrder's lock).
  std::vector<std::optional<Result>> results(count);
  runInOrder(
      count, atOnce, [&](std::size_t i) { results[i].emplace(fetch(i)); },
      [&](std::size_t i) {
        Result result = results[i] ? std::move(*results[i]) : Result{};
        results[i].reset();
        deliver(i, std::move(result));
      },
      stopping);
}

}  // namespace gb
