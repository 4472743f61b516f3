// The record-list pages' order: newest first by the exchange over all pairs,
// with equal times where that exchange leaves them (worked out by hand).
#include "pages/exchange_sort.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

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
    EXPECT_EQ(newestFirstFew(c.times, c.times.size()), c.order);
  }
}

// The quick selection gives exactly the exchange's first entries, ties
// included: random files with few distinct times (many ties), many, and
// all equal, for every count from none to more than the file holds.
TEST(ExchangeSortTest, TheQuickSelectionMatchesTheExchangeEverywhere) {
  std::mt19937 random(2026);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t n = random() % 90;
    const std::int64_t spread = std::array<std::int64_t, 4>{1, 3, 10, 1000000}[round % 4];
    std::vector<std::int64_t> times(n);
    for (std::int64_t& t : times) t = static_cast<std::int64_t>(random() % spread) - spread / 3;
    const std::vector<std::size_t> all = newestFirst(times);
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{40}, n / 2, n, n + 5}) {
      const std::vector<std::size_t> expected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, n)));
      ASSERT_EQ(newestFirstFew(times, count), expected) << ::testing::PrintToString(times) << " count " << count;
    }
  }
}

}  // namespace
}  // namespace gb
