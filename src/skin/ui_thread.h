#pragma once
// How the skin engine stays single-threaded without a lock: the user-interface
// thread owns the registry and all painting, and every public entry point of
// the engine (SkinManager, SkinLookup, ControlAccess, the painters) wraps its
// body in onUiThread. On the UI thread the body runs at once; on a worker
// thread it is handed to the UI thread and the worker waits for its result.
//
// Consequences for callers: a worker must never hold something the UI thread
// waits for while it calls the engine (the UI thread would never get to run
// the call), and indices a worker gets back may be stale by the time it uses
// them, so workers address windows by handle and controls by name.
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/platform.h"

namespace gb {

// Runs f on the user-interface thread and returns its result. Without an
// installed backend (plain unit tests of the records) f runs directly.
template <class F>
auto onUiThread(F&& f) -> std::invoke_result_t<F&> {
  using Result = std::invoke_result_t<F&>;
  if (!platform::hasBackend() || platform::backend().isUiThread()) return f();
  if constexpr (std::is_void_v<Result>) {
    platform::backend().invokeOnUiThread([&f] { f(); });
  } else {
    std::optional<Result> result;
    platform::backend().invokeOnUiThread([&f, &result] { result.emplace(f()); });
    return std::move(*result);
  }
}

}  // namespace gb
