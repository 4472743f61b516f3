// The event loop and threads: invoke, post, waiting while dispatching, quit,
// and timers.
#include <glib.h>

#include <atomic>
#include <thread>

#include "backend_fixture.h"

namespace gb::platform::test {
namespace {

// The worker sets returned only if value is already 42 when invokeOnUiThread comes back, which
// shows that the call waited for the function to finish.
TEST_F(GtkBackendTest, InvokeRunsOnTheUiThreadAndWaits) {
  std::atomic<bool> ranOnUiThread{false}, returned{false};
  int value = 0;
  std::thread worker([&] {
    backend->invokeOnUiThread([&] {
      ranOnUiThread = backend->isUiThread();
      value = 42;
    });
    returned = value == 42;
  });
  // The loop has to run before the join. The worker is blocked until the UI thread serves its
  // call, so joining first would hang both threads.
  EXPECT_TRUE(waitFor([&] { return returned.load(); }));
  worker.join();
  EXPECT_TRUE(ranOnUiThread);
  EXPECT_TRUE(backend->isUiThread());

  bool direct = false;
  backend->invokeOnUiThread([&] { direct = true; });  // on the UI thread: at once
  EXPECT_TRUE(direct);
}

// The procedure's return value has to travel back to the worker: 7 can come only from the User
// branch, since result starts at 0.
TEST_F(GtkBackendTest, SendMessageFromAWorkerRunsTheProcedureOnTheUiThread) {
  WindowHandle window = topLevel({10, 10, 50, 50});
  bool onUiThread = false;
  backend->setWindowProc(window, [&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (m == msg::User) onUiThread = backend->isUiThread();
    return m == msg::User ? 7 : 0;
  });
  std::atomic<std::intptr_t> result{0};
  std::thread worker([&] { result = backend->sendMessage(window, msg::User, 0, 0); });
  EXPECT_TRUE(waitFor([&] { return result.load() == 7; }));
  worker.join();
  EXPECT_TRUE(onUiThread);
}

// wParam names the sending thread and lParam is its running number. Order is promised per sender
// only, so the two streams may interleave freely.
TEST_F(GtkBackendTest, PostedMessagesArriveInOrderFromAnyThread) {
  WindowHandle window = topLevel({10, 10, 50, 50});
  std::thread first([&] {
    for (int i = 0; i < 50; ++i) backend->postMessage(window, msg::User, 1, i);
  });
  std::thread second([&] {
    for (int i = 0; i < 50; ++i) backend->postMessage(window, msg::User + 1, 2, i);
  });
  // Posting does not wait for the UI thread, so both workers can be joined before the loop has
  // delivered anything.
  first.join();
  second.join();
  ASSERT_TRUE(waitFor([&] { return count(window, msg::User) + count(window, msg::User + 1) == 100; }));
  std::intptr_t next[3] = {0, 0, 0};
  for (const Message& m : messages) {
    if (m.message != msg::User && m.message != msg::User + 1) continue;
    // Each sender has its own expected number, which goes up by one per message. Slot 0 is unused
    // because the senders are 1 and 2.
    EXPECT_EQ(m.lParam, next[m.wParam]++);
  }
  backend->postMessage(12345, msg::User, 0, 0);  // a dead window: dropped
  pump(20);
}

TEST_F(GtkBackendTest, WaitDispatchingEndsWhenAWorkerIsDone) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The flag is set before the wake, so the condition is already true when the woken wait checks
    // it again.
    done = true;
    backend->wake();
  });
  EXPECT_TRUE(backend->waitDispatching([&] { return done.load(); }, 5000));
  worker.join();
}

TEST_F(GtkBackendTest, WaitDispatchingGivesUpAfterTheIdleLimit) {
  gint64 start = g_get_monotonic_time();
  EXPECT_FALSE(backend->waitDispatching([] { return false; }, 150));
  gint64 elapsedMs = (g_get_monotonic_time() - start) / 1000;
  // The lower bound is 10 ms under the limit to allow for timer rounding; the upper one is wide to
  // tolerate a slow machine.
  EXPECT_GE(elapsedMs, 140);
  EXPECT_LT(elapsedMs, 2000);
}

TEST_F(GtkBackendTest, EveryDispatchedEventRestartsTheIdleLimit) {
  WindowHandle window = topLevel({10, 10, 50, 50});
  // Lets the events of opening the window pass first, so that the posted messages are what keeps
  // the wait alive.
  pump(100);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // The limit below is 200 ms, less than the whole run. The wait can succeed only if each
    // message, 50 ms after the one before, starts the limit afresh.
    for (int i = 0; i < 8; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      backend->postMessage(window, msg::User, 0, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    done = true;
    backend->wake();
  });
  // 450 ms in all, never more than 50 ms without an event.
  EXPECT_TRUE(backend->waitDispatching([&] { return done.load(); }, 200));
  worker.join();
  EXPECT_EQ(count(window, msg::User), 8);
}

// The UI thread sleeps and joins here without running its loop, so a wait on a worker must get by
// on wake and its own time limit. The initial -1 differs from both outcomes.
TEST_F(GtkBackendTest, WaitDispatchingOnAWorkerWaitsForWake) {
  std::atomic<bool> flag{false};
  std::atomic<int> result{-1};
  std::thread worker([&] { result = backend->waitDispatching([&] { return flag.load(); }, 5000) ? 1 : 0; });
  // Gives the worker time to enter its wait, so that the wake normally meets a sleeping thread.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  flag = true;
  backend->wake();
  worker.join();
  EXPECT_EQ(result, 1);
  std::thread idle([&] { result = backend->waitDispatching([] { return false; }, 50) ? 1 : 0; });
  idle.join();
  EXPECT_EQ(result, 0);
}

// A quit that comes before run is remembered together with its code. The second half uses a
// backend of its own and quits from inside a window procedure.
TEST_F(GtkBackendTest, QuitBeforeRunReturnsAtOnceAndQuitInsideEndsTheLoop) {
  backend->quit(3);
  EXPECT_EQ(backend->run(), 3);

  auto second = GtkBackend::create();
  WindowSpec spec;
  spec.rect = {10, 10, 50, 50};
  spec.visible = false;
  spec.proc = [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) -> std::intptr_t {
    if (m == msg::User) second->quit(5);
    return second->defaultWindowProc(w, m, a, b);
  };
  WindowHandle window = second->createWindow(spec);
  // Posted before the loop starts, so run must deliver it, to a hidden window, and then end with
  // 5.
  second->postMessage(window, msg::User, 0, 0);
  EXPECT_EQ(second->run(), 5);
}

TEST_F(GtkBackendTest, TimersTickWithTheirIdUntilKilled) {
  WindowHandle window = topLevel({10, 10, 50, 50});
  backend->setTimer(window, 7, 20);
  ASSERT_TRUE(waitFor([&] { return count(window, msg::Timer) >= 3; }));
  for (const Message& m : messages) {
    if (m.message == msg::Timer) {
      EXPECT_EQ(m.wParam, 7u);
    }
  }
  backend->killTimer(window, 7);
  // Nothing runs the loop between the kill and this count. The 100 ms that follow would hold about
  // five more ticks at 20 ms each.
  int ticks = count(window, msg::Timer);
  pump(100);
  EXPECT_EQ(count(window, msg::Timer), ticks);
}

// Timer 8 ticks once, kills itself and arms 9. Timer 9 ticks once, is killed and armed again, and
// then its window is destroyed with the timer still set. That makes two ticks.
TEST_F(GtkBackendTest, TimerKilledInsideItsOwnTickAndTimersOfADeadWindowStop) {
  WindowHandle window = topLevel({10, 10, 50, 50});
  int ticks = 0;
  backend->setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t id, std::intptr_t) -> std::intptr_t {
    if (m == msg::Timer) {
      ++ticks;
      backend->killTimer(w, id);
      backend->setTimer(w, 9, 10);  // re-armed under another id ...
      if (id == 9) backend->destroyWindow(w);  // ... whose tick destroys the window
    }
    return 0;
  });
  backend->setTimer(window, 8, 10);
  EXPECT_TRUE(waitFor([&] { return !backend->isWindow(window); }));
  // Long enough for several 10 ms ticks, if the timer had outlived its window.
  pump(80);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace gb::platform::test
