#include "pages/exchange_sort.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <numeric>
#include <utility>

namespace gb {

std::vector<std::size_t> newestFirst(const std::vector<std::int64_t>& times) {
  const std::size_t n = times.size();
  std::vector<std::size_t> y(n);
  for (std::size_t k = 0; k < n; ++k) y[k] = k;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (times[y[i]] < times[y[j]]) std::swap(y[i], y[j]);
  return {y.rbegin(), y.rend()};
}

// What the exchange does, pass by pass. Pass i = 0 carries a latest entry to
// the front. Every later pass i finds y[0..i-1] in ascending order with a
// latest entry at its end and inserts y[i]: it swaps y[i] into the first
// place whose time is later, carries that entry on to the first place of the
// next later time, and so on, so the latest entry carried last ends at y[i]
// and no place beyond i changes. Seen per run of equal times, inserting an
// entry appends it to its own run and moves the first entry of every later
// run to that run's end. The newest count entries lie in the runs at or above
// the count-th latest time, so only those runs are followed.
std::vector<std::size_t> newestFirstFew(const std::vector<std::int64_t>& times, std::size_t count) {
  const std::size_t n = times.size();
  count = std::min(count, n);
  if (count == 0) return {};

  std::vector<std::size_t> y(n);
  std::iota(y.begin(), y.end(), std::size_t{0});
  for (std::size_t j = 0; j < n; ++j)
    if (times[y[0]] < times[y[j]]) std::swap(y[0], y[j]);

  std::vector<std::int64_t> latest(times);
  std::nth_element(latest.begin(), latest.begin() + static_cast<std::ptrdiff_t>(count - 1), latest.end(),
                   std::greater<>());
  const std::int64_t threshold = latest[count - 1];
  // The distinct times at or above the threshold (fewer than count + 1), ascending.
  std::vector<std::int64_t> runTimes;
  for (std::int64_t t : times)
    if (t >= threshold) runTimes.push_back(t);
  std::sort(runTimes.begin(), runTimes.end());
  runTimes.erase(std::unique(runTimes.begin(), runTimes.end()), runTimes.end());
  std::vector<std::deque<std::size_t>> runs(runTimes.size());
  auto runOf = [&runTimes](std::int64_t t) {
    return static_cast<std::size_t>(std::lower_bound(runTimes.begin(), runTimes.end(), t) - runTimes.begin());
  };

  runs[runOf(times[y[0]])].push_back(y[0]);
  for (std::size_t i = 1; i < n; ++i) {
    const std::int64_t t = times[y[i]];
    auto later = std::upper_bound(runTimes.begin(), runTimes.end(), t) - runTimes.begin();
    for (std::size_t r = static_cast<std::size_t>(later); r < runs.size(); ++r) {
      if (runs[r].size() < 2) continue;
      runs[r].push_back(runs[r].front());
      runs[r].pop_front();
    }
    if (t >= threshold) runs[runOf(t)].push_back(y[i]);
  }

  // Ascending order read from its end: the latest run first, each from its end.
  std::vector<std::size_t> result;
  result.reserve(count);
  for (auto run = runs.rbegin(); run != runs.rend() && result.size() < count; ++run)
    for (auto entry = run->rbegin(); entry != run->rend() && result.size() < count; ++entry)
      result.push_back(*entry);
  return result;
}

}  // namespace gb
