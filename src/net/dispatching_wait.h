#pragma once
// How a waiting HTTP request keeps the user interface alive. The network code
// knows nothing of windows: the application installs the platform's
// dispatching wait here, and a request that pumps messages on the thread that
// owns the windows waits through it. Everywhere else, and while nothing is
// installed, a request waits on a plain condition variable.
//
// Installing the platform's wait (the application does this once at start):
//   gb::setDispatchingWait({
//       .isDispatchingThread = [] { return platform::backend().isUiThread(); },
//       .wait = [](const std::function<bool()>& done, int idleLimitMs) {
//         return platform::backend().waitDispatching(done, idleLimitMs); },
//       .wake = [] { platform::backend().wake(); }});
#include <functional>

namespace gb {

struct DispatchHooks {
  // True on the thread whose events wait() dispatches; empty: every thread.
  std::function<bool()> isDispatchingThread;
  // Dispatches events until done() holds (true) or no event came for
  // idleLimitMs milliseconds (false); every dispatched event restarts the
  // limit.
  std::function<bool(const std::function<bool()>& done, int idleLimitMs)> wait;
  // Called from another thread when done() may have changed.
  std::function<void()> wake;
};

// Installs the hooks for every later request; hooks without a wait remove
// them. Thread-safe; a request already waiting keeps the hooks it started with.
void setDispatchingWait(DispatchHooks hooks);

// The installed hooks when the calling thread dispatches through them, else
// hooks without a wait.
DispatchHooks dispatchHooksForThisThread();

}  // namespace gb
