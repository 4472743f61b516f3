// Closing a page while its load hangs on the network: the page's stop flag
// reaches the requests of its loading thread and its fetching threads, so the
// transfers are aborted (the server sees the client hang up) instead of
// holding the close until their time-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

#include "net/http_client.h"
#include "net/ordered_fetch.h"
#include "newest_fixture.h"
#include "pages/page_worker.h"
#include "support/trickling_server.h"

namespace gb::test {
namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PageWorkerCloseTest : public PageTest {};

// A request made on the job's thread, or two on fetching threads, each with a
// minute's time-out, trickling when the worker is stopped: stop() comes back
// long before any time-out could have ended them.
TEST_F(PageWorkerCloseTest, StoppingTheWorkerAbortsTheRequestsOfItsJob) {
  for (const int fetchingThreads : {0, 2}) {
    SCOPED_TRACE(fetchingThreads ? "requests on fetching threads" : "a request on the job's thread");
    TricklingServer trickling;
    HttpOptions longTimeOut;
    longTimeOut.timeoutSeconds = 60;
    std::atomic<int> delivered{0};
    PageWorker worker;
    worker.start([&](const std::atomic<bool>&) {
      if (fetchingThreads == 0) {
        (void)httpRequest(trickling.url("/top/new.shtml"), longTimeOut);
        return;
      }
      fetchInOrder<std::string>(
          2, fetchingThreads,
          [&](std::size_t i) { return httpRequest(trickling.url("/pic/" + std::to_string(i)), longTimeOut); },
          [&](std::size_t, std::string&&) { ++delivered; });
    });
    const int requests = std::max(fetchingThreads, 1);
    ASSERT_TRUE(pumpUntil([&] { return trickling.answersBegun() == requests && trickling.bytesSent() > 6; }));
    const auto start = std::chrono::steady_clock::now();
    worker.stop();
    EXPECT_LT(secondsSince(start), 20.0) << "the requests ran on towards their time-out";
    EXPECT_TRUE(worker.idle());
    EXPECT_EQ(delivered.load(), 0) << "nothing is delivered once stopped";
    EXPECT_TRUE(pumpUntil([&] { return trickling.clientsHungUp() == requests; })) << "the transfers were not aborted";
  }
}

// The newest page closed while its listing pages trickle: the close returns
// well within the listing requests' own 10-second time-out, and the shortened
// list is not cached.
TEST_F(NewestPageTest, ClosingDuringAHangingListingAbortsItsRequests) {
  TricklingServer trickling;
  pointCatalogueAt(trickling.address());
  openPage({.clock = [] { return kFixedNow; }, .fetchLimit = 2});
  ASSERT_TRUE(pumpUntil([&] { return trickling.answersBegun() == 2 && trickling.bytesSent() > 6; }));
  const auto start = std::chrono::steady_clock::now();
  page.reset();
  EXPECT_LT(secondsSince(start), 5.0) << "the close waited for the listing requests";
  EXPECT_TRUE(pumpUntil([&] { return trickling.clientsHungUp() == 2; })) << "the transfers were not aborted";
  EXPECT_EQ(trickling.answersBegun(), 2) << "nothing is fetched after the close";
  EXPECT_FALSE(std::filesystem::exists(cachePath(kNewestCacheFile)));
}

}  // namespace
}  // namespace gb::test
