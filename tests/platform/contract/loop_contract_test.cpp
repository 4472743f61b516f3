// The loop and threads under either backend: invoking, posting, waiting while
// dispatching, quitting, and timers.
#include <atomic>
#include <thread>

#include "platform/contract/backend_contract.h"

namespace gb::platform::contract {
namespace {

using Clock = std::chrono::steady_clock;

// The worker stores value in the UI thread's hands and reads it back after the call, so an invoke
// that returned early would leave returned false and the wait below would time out.
TEST_F(BackendContract, InvokeFromAWorkerRunsOnTheUiThreadAndWaits) {
  EXPECT_TRUE(backend().isUiThread());
  // workerWasUi starts as true so that the check below passes only if the worker has really
  // written false.
  std::atomic<bool> ranOnUiThread{false}, returned{false}, workerWasUi{true};
  std::thread::id ranOn;
  int value = 0;
  std::thread worker([&] {
    workerWasUi = backend().isUiThread();
    backend().invokeOnUiThread([&] {
      ranOnUiThread = backend().isUiThread();
      ranOn = std::this_thread::get_id();
      value = 42;
    });
    returned = value == 42;
    // Setting a flag is no event for the loop; the wake makes it look at the condition again.
    backend().wake();
  });
  // The wait has to come before the join: this thread must dispatch the invoked function, and
  // joining first would block both threads for good.
  EXPECT_TRUE(driver->waitFor([&] { return returned.load(); }));
  worker.join();
  EXPECT_FALSE(workerWasUi);
  EXPECT_TRUE(ranOnUiThread);
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  bool direct = false;
  backend().invokeOnUiThread([&] { direct = true; });  // on the UI thread: at once
  EXPECT_TRUE(direct);
}

// Nothing hops to the UI thread on its own: a worker reaches a procedure
// through invokeOnUiThread.
TEST_F(BackendContract, AWorkerReachesAProcedureThroughInvoke) {
  const WindowHandle window = topLevel({10, 10, 50, 50});
  std::thread::id ranOn;
  backend().setWindowProc(window, [&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (m == msg::User) ranOn = std::this_thread::get_id();
    return m == msg::User ? 42 : 0;
  });
  // Zero stands for "no answer yet", which works because the procedure answers msg::User with 42.
  std::atomic<std::intptr_t> result{0};
  std::thread worker([&] {
    std::intptr_t answer = 0;
    backend().invokeOnUiThread([&] { answer = backend().sendMessage(window, msg::User, 0, 0); });
    result = answer;
    backend().wake();
  });
  EXPECT_TRUE(driver->waitFor([&] { return result.load() != 0; }));
  worker.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(BackendContract, PostedMessagesArriveInOrderFromAnyThreadOnTheUiThread) {
  const WindowHandle window = topLevel({10, 10, 50, 50});
  std::vector<std::thread::id> threads;
  backend().setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) {
    messages.push_back({w, m, a, b});
    threads.push_back(std::this_thread::get_id());
    return backend().defaultWindowProc(w, m, a, b);
  });
  std::thread first([&] {
    // wParam tells which thread posted and lParam is the place in that thread's sequence.
    for (int i = 0; i < 50; ++i) backend().postMessage(window, msg::User, 1, i);
  });
  std::thread second([&] {
    for (int i = 0; i < 50; ++i) backend().postMessage(window, msg::User + 1, 2, i);
  });
  // Joining before any dispatching also shows that postMessage does not wait for the UI thread.
  first.join();
  second.join();
  ASSERT_TRUE(driver->waitFor([&] { return count(window, msg::User) + count(window, msg::User + 1) == 100; }));
  // Indexed by wParam, so slot 0 stays unused. Order is checked within each poster only: 1:0, 2:0,
  // 1:1 passes, while 1:1 ahead of 1:0 fails.
  std::intptr_t next[3] = {0, 0, 0};
  for (const Message& m : messages) {
    // The window's own messages are recorded too, and their wParam could lie outside the three
    // slots of next.
    if (m.message != msg::User && m.message != msg::User + 1) continue;
    EXPECT_EQ(m.lParam, next[m.wParam]++);
  }
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  backend().postMessage(12345, msg::User, 0, 0);  // a dead window: dropped
  driver->settle();
  backend().destroyWindow(window);  // before the procedure's record of threads goes
}

TEST_F(BackendContract, WaitDispatchingEndsWhenAWorkerIsDone) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = true;
    backend().wake();
  });
  EXPECT_TRUE(backend().waitDispatching([&] { return done.load(); }, 5000));
  worker.join();
}

TEST_F(BackendContract, WaitDispatchingGivesUpAfterTheIdleLimit) {
  const auto start = Clock::now();
  EXPECT_FALSE(backend().waitDispatching([] { return false; }, 150));
  const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  // The lower bound leaves 10 ms of slack under the 150 ms limit, and the upper one leaves room
  // for a busy machine.
  EXPECT_GE(elapsedMs, 140);
  EXPECT_LT(elapsedMs, 2000);
}

TEST_F(BackendContract, EveryDispatchedEventRestartsTheIdleLimit) {
  // Events every 25 ms for twice as long as the 1000 ms limit keep the wait
  // alive; the wait ends only when the worker says it is done. The limit is
  // forty gaps wide so that a loaded machine cannot end the wait early.
  const WindowHandle window = topLevel({10, 10, 50, 50});
  // Clears the events of the window's own creation, so that the worker's posts are what keeps the
  // wait going.
  driver->settle();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 80; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      backend().postMessage(window, msg::User, 0, 0);
    }
    done = true;
    backend().wake();
  });
  // A limit counted from the start of the wait would give false after 1000 ms, about halfway
  // through the posts.
  EXPECT_TRUE(backend().waitDispatching([&] { return done.load(); }, 1000));
  worker.join();
  // The wait may end before the last post is handled.
  EXPECT_TRUE(driver->waitFor([&] { return count(window, msg::User) == 80; }));
}

TEST_F(BackendContract, WaitDispatchingOnAWorkerWaitsForWake) {
  std::atomic<bool> flag{false};
  std::atomic<int> result{-1};
  // This thread only sleeps and joins meanwhile, so the worker's wait must end without the UI loop
  // dispatching anything.
  std::thread worker([&] { result = backend().waitDispatching([&] { return flag.load(); }, 5000) ? 1 : 0; });
  // Gives the worker time to start waiting; should it start later, it finds the flag already set
  // and the result is the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  flag = true;
  backend().wake();
  worker.join();
  EXPECT_EQ(result, 1);
  std::thread idle([&] { result = backend().waitDispatching([] { return false; }, 50) ? 1 : 0; });
  idle.join();
  EXPECT_EQ(result, 0);
}

TEST_F(BackendContract, QuitBeforeRunReturnsAtOnceAndQuitInsideEndsTheLoop) {
  // A quit made before run is kept for it, and that run uses it up: the second run below must go
  // on to 5 instead of returning 3 again.
  backend().quit(3);
  EXPECT_EQ(backend().run(), 3);

  WindowSpec spec;
  spec.rect = {10, 10, 50, 50};
  spec.visible = false;
  spec.proc = [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) -> std::intptr_t {
    // The posted wParam becomes the exit code, here 5.
    if (m == msg::User) backend().quit(static_cast<int>(a));
    return backend().defaultWindowProc(w, m, a, b);
  };
  const WindowHandle window = backend().createWindow(spec);
  created.push_back(window);
  // The post may land before or after run starts; the loop ends with 5 either way.
  std::thread worker([&] { backend().postMessage(window, msg::User, 5, 0); });
  EXPECT_EQ(backend().run(), 5);
  worker.join();
}

TEST_F(BackendContract, QuitFromAWorkerEndsTheLoop) {
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    backend().quit(4);
  });
  EXPECT_EQ(backend().run(), 4);
  worker.join();
}

// Lets timer time pass in small steps until done() holds or maxMs passed.
bool tickUntil(Driver& driver, const std::function<bool()>& done, int maxMs = 3000) {
  // done is asked before each step, so nothing passes if it already holds; the default 3000 ms
  // allows 300 steps, and the last call below counts a success on the final one.
  for (int passed = 0; passed < maxMs && !done(); passed += 10) driver.letTimePass(10);
  return done();
}

TEST_F(BackendContract, TimersTickWithTheirIdUntilKilled) {
  const WindowHandle window = topLevel({10, 10, 50, 50});
  backend().setTimer(window, 7, 20);
  // Three ticks at 20 ms need about 60 ms of timer time, far below the limit of tickUntil.
  ASSERT_TRUE(tickUntil(*driver, [&] { return count(window, msg::Timer) >= 3; }));
  for (const Message& m : messages) {
    if (m.message == msg::Timer) {
      EXPECT_EQ(m.wParam, 7u);
    }
  }
  backend().killTimer(window, 7);
  // Counted after the kill, so any later tick shows as a difference; 100 ms would have room for
  // five.
  const int ticks = count(window, msg::Timer);
  driver->letTimePass(100);
  EXPECT_EQ(count(window, msg::Timer), ticks);
}

TEST_F(BackendContract, TimerKilledInsideItsOwnTickAndTimersOfADeadWindowStop) {
  const WindowHandle window = topLevel({10, 10, 50, 50});
  int ticks = 0;
  // Timer 8 ticks first: ticks is 1, 8 is killed and 9 armed. Then 9 ticks: ticks is 2, 9 is
  // killed and armed again, and the window is destroyed with that timer still pending.
  backend().setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t id, std::intptr_t) -> std::intptr_t {
    if (m == msg::Timer) {
      ++ticks;
      backend().killTimer(w, id);
      backend().setTimer(w, 9, 10);                // re-armed under another id ...
      if (id == 9) backend().destroyWindow(w);  // ... whose tick destroys the window
    }
    return 0;
  });
  backend().setTimer(window, 8, 10);
  EXPECT_TRUE(tickUntil(*driver, [&] { return !backend().isWindow(window); }));
  // Room for about eight more ticks at 10 ms, so a timer that outlived its window would push the
  // count past 2.
  driver->letTimePass(80);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace gb::platform::contract
