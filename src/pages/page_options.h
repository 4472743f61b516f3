#pragma once
// What a test may replace in a catalogue page.
#include <cstdint>
#include <functional>

#include "base/wall_time.h"

namespace gb {

// Requests a catalogue page has in flight at once (listing pages, thumbnails):
// few enough that a site sees no more than a browser would open.
inline constexpr int kPageFetchesAtOnce = 6;

struct PageOptions {
  // The wall clock that decides whether a cache is fresh and stamps a
  // rewritten cache; empty: the local clock (nowSeconds). Called on the
  // page's loading thread.
  std::function<std::int64_t()> clock;

  // Requests in flight at once; 0: the program's default (fetchesAtOnce).
  int fetchLimit = 0;

  std::int64_t now() const { return clock ? clock() : nowSeconds(); }
  int fetchesAtOnce() const;
};

// kPageFetchesAtOnce, or 1 when the environment has GAMEBOX_SERIAL_FETCH=1:
// one request at a time, to measure what fetching in parallel gains.
int defaultPageFetchesAtOnce();

}  // namespace gb
