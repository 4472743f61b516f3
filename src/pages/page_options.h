#pragma once
// What a test may replace in a catalogue page.
#include <cstdint>
#include <functional>

#include "base/wall_time.h"

namespace gb {

struct PageOptions {
  // The wall clock that decides whether a cache is fresh and stamps a
  // rewritten cache; empty: the local clock (nowSeconds). Called on the
  // page's loading thread.
  std::function<std::int64_t()> clock;

  std::int64_t now() const { return clock ? clock() : nowSeconds(); }
};

}  // namespace gb
