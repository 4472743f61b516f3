#include "pages/exchange_sort.h"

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

}  // namespace gb
