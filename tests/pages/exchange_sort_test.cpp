// The record-list pages' order: newest first by the exchange over all pairs,
// with equal times where that exchange leaves them (worked out by hand).
#include "pages/exchange_sort.h"

#include <gtest/gtest.h>

namespace gb {
namespace {

TEST(ExchangeSortTest, NewestFirstWithTiesWhereTheExchangeLeavesThem) {
  struct Case {
    std::vector<std::int64_t> times;  // file order
    std::vector<std::size_t> order;   // file positions, newest first
  };
  const Case cases[] = {
      {{}, {}},
      {{7}, {0}},
      {{1, 2, 3, 4}, {3, 2, 1, 0}},
      {{4, 3, 2, 1}, {0, 1, 2, 3}},
      {{3, 1, 2}, {0, 2, 1}},
      // Equal times: the later section first here...
      {{5, 5}, {1, 0}},
      {{0, 0, 0, 0}, {3, 2, 1, 0}},
      {{2, 2, 1, 1}, {1, 0, 3, 2}},
      // ...but file order here: neither is a rule of its own.
      {{1, 1, 2}, {2, 0, 1}},
      {{1, 3, 1, 3, 2}, {1, 3, 4, 2, 0}},
      {{-5, 0, -5}, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.times));
    EXPECT_EQ(newestFirst(c.times), c.order);
  }
}

}  // namespace
}  // namespace gb
