// Window, surface, edit, timer and shell calls belong to the UI thread. Made
// on a worker, each one stops the program with the operation's name, under
// either backend and in every build.
#include <atomic>
#include <thread>

#include "platform/contract/backend_contract.h"

namespace gb::platform::contract {
namespace {

struct OffThreadCall {
  const char* operation;
  std::function<void(Backend&, WindowHandle)> call;
};

const OffThreadCall kOffThreadCalls[] = {
    {"createWindow", [](Backend& b, WindowHandle) { b.createWindow(WindowSpec{}); }},
    {"destroyWindow", [](Backend& b, WindowHandle w) { b.destroyWindow(w); }},
    {"sendMessage", [](Backend& b, WindowHandle w) { b.sendMessage(w, msg::User, 0, 0); }},
    {"moveWindow", [](Backend& b, WindowHandle w) { b.moveWindow(w, {0, 0, 20, 20}, true); }},
    {"focusWindow", [](Backend& b, WindowHandle w) { b.focusWindow(w); }},
    {"isVisible", [](Backend& b, WindowHandle w) { b.isVisible(w); }},
    {"surface", [](Backend& b, WindowHandle w) { b.surface(w); }},
    {"invalidate", [](Backend& b, WindowHandle w) { b.invalidate(w); }},
    {"createEdit",
     [](Backend& b, WindowHandle w) {
       EditSpec spec;
       spec.parent = w;
       b.createEdit(spec);
     }},
    {"setTimer", [](Backend& b, WindowHandle w) { b.setTimer(w, 1, 10); }},
    {"setClipboardText", [](Backend& b, WindowHandle) { b.setClipboardText("x"); }},
};

TEST_F(BackendContract, CallsOffTheUiThreadStopTheProgramWithTheirName) {
  // The child process starts afresh, so it has one thread and its own display
  // connection when the worker makes the call.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const WindowHandle window = topLevel({10, 10, 50, 50});
  for (const OffThreadCall& entry : kOffThreadCalls) {
    EXPECT_DEATH(
        {
          std::thread worker([&] { entry.call(backend(), window); });
          worker.join();
        },
        std::string("platform: ") + entry.operation + " called off the UI thread")
        << entry.operation;
  }
}

TEST_F(BackendContract, CallsAnyThreadMayMakeDoNotStopIt) {
  const WindowHandle window = topLevel({10, 10, 50, 50});
  std::atomic<bool> done{false};
  std::thread worker([&] {
    EXPECT_FALSE(backend().isUiThread());
    backend().postMessage(window, msg::User, 0, 0);
    backend().invokeOnUiThread([] {});
    backend().wake();
    done = true;
  });
  EXPECT_TRUE(driver->waitFor([&] { return done.load() && count(window, msg::User) == 1; }));
  worker.join();
}

}  // namespace
}  // namespace gb::platform::contract
