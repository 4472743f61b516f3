// The installed dispatching wait (see dispatching_wait.h).
#include "net/dispatching_wait.h"

#include <mutex>

namespace gb {
namespace {

std::mutex& hooksMutex() {
  static std::mutex mutex;
  return mutex;
}

DispatchHooks& installedHooks() {
  static DispatchHooks hooks;
  return hooks;
}

}  // namespace

void setDispatchingWait(DispatchHooks hooks) {
  // Hooks without a wait function count as none, so passing empty hooks uninstalls the current
  // ones.
  if (!hooks.wait) hooks = {};
  std::lock_guard lock(hooksMutex());
  installedHooks() = std::move(hooks);
}

DispatchHooks dispatchHooksForThisThread() {
  DispatchHooks hooks;
  {
    // Copied under the lock but called after it is released, so a hook may itself call
    // setDispatchingWait without deadlock.
    std::lock_guard lock(hooksMutex());
    hooks = installedHooks();
  }
  // Without an isDispatchingThread test, the hooks apply on every thread.
  if (!hooks.wait || (hooks.isDispatchingThread && !hooks.isDispatchingThread())) return {};
  return hooks;
}

}  // namespace gb
