// How many requests a catalogue page has in flight at once: a test's limit,
// else one for GAMEBOX_SERIAL_FETCH=1, else the program's default.
#include "pages/page_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace gb {
namespace {

TEST(PageOptionsTest, FetchesAtOnceFollowTheLimitThenTheSerialSwitch) {
  struct Case {
    const char* serialSwitch;  // null: unset
    int fetchLimit;
    int expected;
  };
  const Case cases[] = {
      {nullptr, 0, kPageFetchesAtOnce}, {"1", 0, 1}, {"0", 0, kPageFetchesAtOnce},
      {"yes", 0, kPageFetchesAtOnce},  {"1", 3, 3},  {nullptr, 2, 2},
  };
  for (const Case& c : cases) {
    if (c.serialSwitch)
      setenv("GAMEBOX_SERIAL_FETCH", c.serialSwitch, 1);
    else
      unsetenv("GAMEBOX_SERIAL_FETCH");
    PageOptions options;
    options.fetchLimit = c.fetchLimit;
    EXPECT_EQ(options.fetchesAtOnce(), c.expected)
        << (c.serialSwitch ? c.serialSwitch : "(unset)") << ", limit " << c.fetchLimit;
  }
  unsetenv("GAMEBOX_SERIAL_FETCH");
}

}  // namespace
}  // namespace gb
