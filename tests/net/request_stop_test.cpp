// Requests under a stop flag (request_stop.h): a request that hangs or
// trickles its body forever ends soon after its thread's flag is set, and the
// transfer is aborted (the server sees the client hang up), while its own
// time-out is far away. The bounds below are generous; without the flag the
// requests would run on to their time-out, three times as long.
#include "net/request_stop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "net/http_client.h"
#include "net/ordered_fetch.h"
#include "support/local_server.h"
#include "support/trickling_server.h"

namespace gb {
namespace {

// Not <chrono> itself: it does not build with the GBK execution character set.
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kLongTimeOutSeconds = 60;
constexpr seconds kReturnBound{20};

HttpOptions longTimeOut() {
  HttpOptions options;
  options.timeoutSeconds = kLongTimeOutSeconds;
  return options;
}

// Runs call on a thread of its own under stop; the future is ready when it
// has returned. The flag and everything call uses are shared with the
// thread, which a failing test leaves behind.
using StopFlag = std::shared_ptr<std::atomic<bool>>;
std::future<std::string> runUnderStop(const StopFlag& stop, std::function<std::string()> call) {
  std::packaged_task<std::string()> task([stop, call = std::move(call)] {
    const RequestStopScope scope(stop.get());
    return call();
  });
  std::future<std::string> result = task.get_future();
  std::thread(std::move(task)).detach();
  return result;
}

bool eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000 && !condition(); ++i) std::this_thread::sleep_for(milliseconds(10));
  return condition();
}

TEST(RequestStopTest, TheStopFlagEndsARequestThatHangsOrTrickles) {
  test::SilentServer silent;
  test::TricklingServer trickling;
  struct Case {
    const char* what;
    std::string url;
    std::function<bool()> underway;  // the request has reached the server
  };
  const Case cases[] = {
      {"a server that never answers", silent.address() + "/top/new.shtml", [] { return true; }},
      {"a body that trickles forever", trickling.url("/trickle"), [&] { return trickling.bytesSent() > 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto stop = std::make_shared<std::atomic<bool>>(false);
    std::future<std::string> body = runUnderStop(stop, [url = c.url] { return httpRequest(url, longTimeOut()); });
    ASSERT_TRUE(eventually(c.underway));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(body.wait_for(seconds(0)), std::future_status::timeout) << "the request ended before the stop";
    *stop = true;
    ASSERT_EQ(body.wait_for(kReturnBound), std::future_status::ready) << "the request ignored its stop flag";
    EXPECT_EQ(body.get(), "");
  }
  EXPECT_TRUE(eventually([&] { return trickling.clientsHungUp() > 0; })) << "the transfer was not aborted";
}

TEST(RequestStopTest, ARequestUnderASetFlagIsNotSent) {
  test::TricklingServer trickling;
  const auto stop = std::make_shared<std::atomic<bool>>(true);
  std::future<std::string> body =
      runUnderStop(stop, [url = trickling.url("/trickle")] { return httpRequest(url, longTimeOut()); });
  ASSERT_EQ(body.wait_for(kReturnBound), std::future_status::ready);
  EXPECT_EQ(body.get(), "");
  EXPECT_EQ(trickling.bytesSent(), 0);
}

// fetchInOrder's fetching threads watch the run's flag, given or inherited
// from the calling thread: the requests in flight end and nothing more is
// fetched or delivered.
TEST(RequestStopTest, AStoppedFetchInOrderAbortsTheRequestsInFlight) {
  test::TricklingServer trickling;
  for (const bool inherited : {false, true}) {
    SCOPED_TRACE(inherited ? "the caller's flag" : "the run's own flag");
    struct Counts {
      std::atomic<int> fetched{0}, delivered{0};
    };
    const auto stop = std::make_shared<std::atomic<bool>>(false);
    const auto counts = std::make_shared<Counts>();
    std::future<std::string> run = runUnderStop(stop, [stop, counts, inherited, url = trickling.url("/trickle")] {
      RequestStopScope callerFlag(inherited ? stop.get() : nullptr);
      fetchInOrder<std::string>(
          6, 2,
          [&](std::size_t) {
            ++counts->fetched;
            return httpRequest(url, longTimeOut());
          },
          [&](std::size_t, std::string&&) { ++counts->delivered; }, inherited ? nullptr : stop.get());
      return std::string("returned");
    });
    ASSERT_TRUE(eventually([&] { return counts->fetched.load() == 2 && trickling.bytesSent() > 3; }));
    *stop = true;
    ASSERT_EQ(run.wait_for(kReturnBound), std::future_status::ready) << "the run ignored its stop flag";
    EXPECT_EQ(run.get(), "returned");
    EXPECT_EQ(counts->fetched.load(), 2);
    EXPECT_EQ(counts->delivered.load(), 0);
  }
  EXPECT_TRUE(eventually([&] { return trickling.clientsHungUp() > 0; }));
}

}  // namespace
}  // namespace gb
