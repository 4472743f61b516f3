// Tests of the wait of httpRequest through an installed dispatching wait: a
// fake dispatcher stands in for the platform's event loop, dispatching fake
// events on a schedule and restarting its idle limit after each one.
#include "net/dispatching_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "hanging_lookup.h"
#include "net/http_client.h"
#include "support/local_server.h"

namespace gb {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Dispatches `events` fake events, one every `gap`, on the waiting thread;
// each restarts the idle limit, as the platform's wait does.
class FakeDispatcher {
 public:
  int events = 0;
  Clock::duration gap = 400ms;
  std::function<void()> onEvent;  // what a dispatched event does
  bool dispatchingThread = true;

  std::vector<int> limits;  // the idle limit of each wait, on the waiting thread
  int dispatched = 0;
  std::atomic<int> wakes{0};

  DispatchHooks hooks() {
    return {.isDispatchingThread = [this] { return dispatchingThread; },
            .wait = [this](const std::function<bool()>& done, int limitMs) { return wait(done, limitMs); },
            .wake = [this] { wake(); }};
  }

 private:
  bool wait(const std::function<bool()>& done, int limitMs) {
    limits.push_back(limitMs);
    Clock::time_point lastEvent = Clock::now(), nextEvent = lastEvent + gap;
    for (int left = events;;) {
      if (done()) return true;
      Clock::time_point now = Clock::now();
      if (now - lastEvent >= std::chrono::milliseconds(limitMs)) return false;
      if (left > 0 && now >= nextEvent) {
        --left;
        ++dispatched;
        if (onEvent) onEvent();
        lastEvent = nextEvent = Clock::now();
        nextEvent += gap;
        continue;
      }
      std::unique_lock lock(mutex_);
      woken_.wait_for(lock, 5ms, [this] { return wakePending_; });
      wakePending_ = false;
    }
  }

  void wake() {
    ++wakes;
    {
      std::lock_guard lock(mutex_);
      wakePending_ = true;
    }
    woken_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  bool wakePending_ = false;
};

class DispatchingWaitTest : public ::testing::Test {
 protected:
  void SetUp() override { setDispatchingWait(dispatcher.hooks()); }
  void TearDown() override { setDispatchingWait({}); }

  FakeDispatcher dispatcher;
  test::LocalServer site{[](httplib::Server& s) {
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(2500ms);
      r.set_content("slow", "text/plain");
    });
    s.Get("/fast", [](const httplib::Request&, httplib::Response& r) { r.set_content("fast", "text/plain"); });
  }};
};

TEST_F(DispatchingWaitTest, ARequestWaitsThroughTheInstalledWaitWithItsLimit) {
  EXPECT_EQ(httpRequest(site.url("/fast")), "fast");
  EXPECT_EQ(dispatcher.limits, std::vector<int>{10000});
  EXPECT_GE(dispatcher.wakes.load(), 1);

  HttpOptions options;
  options.timeoutSeconds = 3;
  EXPECT_EQ(httpRequest(site.url("/fast"), options), "fast");
  EXPECT_EQ(dispatcher.limits.back(), 3000);
}

// The answer takes 2.5 s against a 1 s limit: dispatched events keep
// restarting the limit, so the request still gets its answer.
TEST_F(DispatchingWaitTest, DispatchedEventsRestartTheLimit) {
  dispatcher.events = 10;
  HttpOptions options;
  options.timeoutSeconds = 1;
  EXPECT_EQ(httpRequest(site.url("/slow"), options), "slow");
  EXPECT_GE(dispatcher.dispatched, 5);
}

TEST_F(DispatchingWaitTest, WithoutEventsTheLimitRunsOut) {
  HttpOptions options;
  options.timeoutSeconds = 1;
  EXPECT_EQ(httpRequest(site.url("/slow"), options), "");
  EXPECT_EQ(dispatcher.dispatched, 0);
}

// A dispatched event may start another request inside the wait.
TEST_F(DispatchingWaitTest, AnEventMayMakeANestedRequest) {
  std::vector<std::string> nested;
  dispatcher.events = 2;
  dispatcher.onEvent = [&] {
    dispatcher.events = 0;  // the nested wait dispatches nothing itself
    nested.push_back(httpRequest(site.url("/fast")));
  };
  HttpOptions options;
  options.timeoutSeconds = 5;
  EXPECT_EQ(httpRequest(site.url("/slow"), options), "slow");
  EXPECT_EQ(nested, (std::vector<std::string>{"fast", "fast"}));
}

TEST_F(DispatchingWaitTest, NoDispatchingWithoutPumpingOrOffTheDispatchingThread) {
  HttpOptions options;
  options.pumpMessages = false;
  EXPECT_EQ(httpRequest(site.url("/fast"), options), "fast");
  dispatcher.dispatchingThread = false;
  EXPECT_EQ(httpRequest(site.url("/fast")), "fast");
  EXPECT_TRUE(dispatcher.limits.empty());
  EXPECT_EQ(dispatcher.wakes.load(), 0);
}

// While the name of the address hangs in its look-up, the waiting thread
// keeps dispatching its events, and once they stop the request gives up at
// its limit instead of waiting for the look-up.
TEST_F(DispatchingWaitTest, TheWaitKeepsDispatchingWhileALookUpHangsAndThenGivesUp) {
  test::releaseHangingLookups(false);
  dispatcher.events = 4;
  dispatcher.gap = 200ms;
  HttpOptions options;
  options.timeoutSeconds = 1;
  Clock::time_point start = Clock::now();
  EXPECT_EQ(httpRequest("http://" + std::string(test::kHangingHost) + "/", options), "");
  EXPECT_LT(Clock::now() - start, 4 * 200ms + 1s + 10s) << "came back long after its limit";
  EXPECT_EQ(dispatcher.dispatched, 4);
  EXPECT_EQ(test::hangingLookups(), 1) << "the look-up was still hanging";
  test::releaseHangingLookups();
}

}  // namespace
}  // namespace gb
