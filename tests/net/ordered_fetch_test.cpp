// Tests of fetchInOrder (fetch in parallel, deliver in order) and of the
// connections a thread keeps between its requests: results in order whatever
// the order they come in, no more fetches at once than allowed, stopping
// mid-way, failures as empty results at their places, and connections opened
// once per fetching thread rather than once per request.
#include "net/ordered_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/dispatching_wait.h"
#include "net/http_client.h"
#include "net/kept_connections.h"
#include "support/local_server.h"

namespace gb {
namespace {

using namespace std::chrono_literals;
using test::LocalServer;

// Fetch i gives "r<i>" after a delay that makes later fetches come first.
TEST(OrderedFetchTest, ResultsAreDeliveredInOrderWhateverOrderTheyComeIn) {
  struct Case {
    std::size_t count;
    int atOnce;
  };
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{17, 1}, Case{17, 3}, Case{17, 8}, Case{5, 0}}) {
    SCOPED_TRACE(std::to_string(c.count) + " fetches, " + std::to_string(c.atOnce) + " at once");
    std::mutex mutex;
    int running = 0, peak = 0;
    std::vector<std::size_t> delivered;
    std::vector<std::string> values;
    const std::thread::id caller = std::this_thread::get_id();
    fetchInOrder<std::string>(
        c.count, c.atOnce,
        [&](std::size_t i) {
          {
            std::lock_guard lock(mutex);
            peak = std::max(peak, ++running);
          }
          std::this_thread::sleep_for(std::chrono::milliseconds((7 * i + 3) % 11 * 3));
          std::lock_guard lock(mutex);
          --running;
          return "r" + std::to_string(i);
        },
        [&](std::size_t i, std::string&& value) {
          EXPECT_EQ(std::this_thread::get_id(), caller) << "delivered on the calling thread";
          delivered.push_back(i);
          values.push_back(std::move(value));
        });
    ASSERT_EQ(delivered.size(), c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(delivered[i], i);
      EXPECT_EQ(values[i], "r" + std::to_string(i));
    }
    EXPECT_LE(peak, std::max(c.atOnce, 1));
    if (c.count > 1 && c.atOnce > 1) {
      EXPECT_GE(peak, 2) << "fetches overlap";
    }
  }
}

// Each fetch waits at a gate the test opens: a result is delivered only once
// every result before it has come, and at once when it has.
TEST(OrderedFetchTest, AResultWaitsOnlyForTheResultsBeforeIt) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<bool> open(4, false);
  std::vector<std::size_t> delivered;
  std::thread caller([&] {
    fetchInOrder<int>(
        4, 4,
        [&](std::size_t i) {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return open[i]; });
          return static_cast<int>(i);
        },
        [&](std::size_t i, int&&) {
          std::lock_guard lock(mutex);
          delivered.push_back(i);
          changed.notify_all();
        });
  });
  auto release = [&](std::size_t i) {
    std::lock_guard lock(mutex);
    open[i] = true;
    changed.notify_all();
  };
  auto deliveredAfterAWhile = [&](std::size_t expected) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, 2s, [&] { return delivered.size() >= expected; });
    return delivered;
  };
  release(2);
  release(3);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(deliveredAfterAWhile(0).empty()) << "2 and 3 wait for 0 and 1";
  release(0);
  EXPECT_EQ(deliveredAfterAWhile(1), (std::vector<std::size_t>{0}));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(deliveredAfterAWhile(1), (std::vector<std::size_t>{0})) << "1 has not come";
  release(1);
  EXPECT_EQ(deliveredAfterAWhile(4), (std::vector<std::size_t>{0, 1, 2, 3}));
  caller.join();
}

// Stopping during delivery 4: nothing after 4 is delivered, no fetch is
// taken any more, and the fetches that had started end before fetchInOrder returns.
TEST(OrderedFetchTest, StoppingMidwayDeliversNothingMoreAndStartsNoFetch) {
  std::atomic<bool> stopping{false};
  std::atomic<int> started{0}, ended{0};
  int startedAtStop = 0;
  std::vector<std::size_t> delivered;
  fetchInOrder<int>(
      40, 3,
      [&](std::size_t i) {
        ++started;
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 ? 30 : 5));
        ++ended;
        return 0;
      },
      [&](std::size_t i, int&&) {
        delivered.push_back(i);
        if (i == 4) {
          startedAtStop = started;
          stopping = true;
        }
      },
      &stopping);
  EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  const int startedAtReturn = started;
  // A thread that took its fetch just before the stop may start it after.
  EXPECT_LE(startedAtReturn, startedAtStop + 3) << "no fetch taken after the stop";
  EXPECT_LT(startedAtReturn, 40);
  EXPECT_EQ(ended.load(), startedAtReturn) << "every started fetch ended before the return";
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(started.load(), startedAtReturn) << "nothing starts after the return";
}

// Another thread stops the run while the caller waits for a slow fetch.
TEST(OrderedFetchTest, AStopFromAnotherThreadEndsTheWait) {
  std::atomic<bool> stopping{false};
  std::atomic<int> started{0};
  std::vector<std::size_t> delivered;
  std::thread stopper([&] {
    std::this_thread::sleep_for(100ms);
    stopping = true;
  });
  fetchInOrder<int>(
      10, 2,
      [&](std::size_t i) {
        ++started;
        std::this_thread::sleep_for(i == 0 ? 300ms : 30ms);
        return 0;
      },
      [&](std::size_t i, int&&) { delivered.push_back(i); }, &stopping);
  stopper.join();
  EXPECT_TRUE(delivered.empty()) << "fetch 0 came only after the stop";
  EXPECT_LT(started.load(), 10) << "the second thread stopped taking fetches";
}

// On the thread that dispatches UI events the caller waits through the
// installed dispatching wait, and the fetching threads wake it.
TEST(OrderedFetchTest, TheDispatchingThreadWaitsThroughTheDispatchingWait) {
  std::atomic<int> waits{0}, wakes{0};
  setDispatchingWait({.isDispatchingThread = [] { return true; },
                      .wait =
                          [&](const std::function<bool()>& done, int limitMs) {
                            ++waits;
                            for (int slept = 0; !done() && slept < limitMs; ++slept)
                              std::this_thread::sleep_for(1ms);
                            return done();
                          },
                      .wake = [&] { ++wakes; }});
  std::vector<std::size_t> delivered;
  fetchInOrder<int>(
      6, 3,
      [](std::size_t i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * (6 - i)));
        return 0;
      },
      [&](std::size_t i, int&&) { delivered.push_back(i); });
  setDispatchingWait({});
  EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_GT(waits.load(), 0);
  EXPECT_GE(wakes.load(), 6) << "one wake per result at least";
}

class OrderedHttpTest : public ::testing::Test {
 protected:
  // Which client ports asked, one per connection.
  std::set<int> clientPorts() {
    std::lock_guard lock(mutex);
    return ports;
  }

  std::mutex mutex;
  std::set<int> ports;
  int requests = 0;
  LocalServer site{[this](httplib::Server& s) {
    s.set_keep_alive_max_count(1000);
    s.Get(R"(/item/(\d+))", [this](const httplib::Request& q, httplib::Response& r) {
      {
        std::lock_guard lock(mutex);
        ports.insert(q.remote_port);
        ++requests;
      }
      std::this_thread::sleep_for(5ms);
      r.set_content("item " + std::string(q.matches[1]), "text/plain");
    });
    s.Get("/late", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(1500ms);
      r.set_content("late", "text/plain");
    });
  }};
};

// Failures in the middle (a refused connection, a fetch that throws) give
// empty results at their places; the others arrive as they are.
TEST_F(OrderedHttpTest, FailuresGiveEmptyResultsAtTheirPlaces) {
  const std::string refused = "http://127.0.0.1:1/nothing";
  std::vector<std::string> bodies;
  fetchInOrder<std::string>(
      7, 3,
      [&](std::size_t i) -> std::string {
        if (i == 2) return httpRequest(refused);
        if (i == 4) throw std::runtime_error("a fetch that fails outright");
        return httpRequest(site.url("/item/" + std::to_string(i)));
      },
      [&](std::size_t, std::string&& body) { bodies.push_back(std::move(body)); });
  EXPECT_EQ(bodies, (std::vector<std::string>{"item 0", "item 1", "", "item 3", "", "item 5", "item 6"}));
}

// Each fetching thread opens its connection once and keeps it; without a
// keeper every request opens its own.
TEST_F(OrderedHttpTest, EachFetchingThreadReusesItsConnection) {
  std::vector<std::string> bodies;
  fetchInOrder<std::string>(
      24, 4, [&](std::size_t i) { return httpRequest(site.url("/item/" + std::to_string(i))); },
      [&](std::size_t, std::string&& body) { bodies.push_back(std::move(body)); });
  ASSERT_EQ(bodies.size(), 24u);
  EXPECT_EQ(bodies[23], "item 23");
  EXPECT_LE(clientPorts().size(), 4u) << "one connection per fetching thread";

  const std::size_t before = clientPorts().size();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(httpRequest(site.url("/item/" + std::to_string(i))), "item " + std::to_string(i));
  EXPECT_EQ(clientPorts().size(), before + 3) << "a thread without a keeper opens a connection per request";
}

// A request given up at its time-out takes its connection with it; the
// thread's next request opens a fresh one and succeeds.
TEST_F(OrderedHttpTest, AGivenUpRequestLeavesTheNextOneAFreshConnection) {
  KeptConnections keep;
  EXPECT_EQ(httpRequest(site.url("/item/1")), "item 1");
  EXPECT_EQ(httpRequest(site.url("/item/2")), "item 2");
  EXPECT_EQ(clientPorts().size(), 1u) << "the second request used the first one's connection";
  HttpOptions quickLimit;
  quickLimit.timeoutSeconds = 1;
  EXPECT_EQ(httpRequest(site.url("/late"), quickLimit), "");
  EXPECT_EQ(httpRequest(site.url("/item/3")), "item 3");
  EXPECT_EQ(clientPorts().size(), 2u);
}

}  // namespace
}  // namespace gb
