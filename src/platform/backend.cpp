/*
 * Owns the process-wide backend in a function-local static, which is built on first use and so is
 * ready whenever installBackend runs.
 */
#include <stdexcept>

#include "platform/platform.h"

namespace gb::platform {
namespace {
std::unique_ptr<Backend>& installed() {
  static std::unique_ptr<Backend> instance;
  return instance;
}
}  // namespace

Backend& backend() {
  if (!installed()) throw std::logic_error("no platform backend installed");
  return *installed();
}

// Installing again destroys the earlier backend, which ends references got from backend().
void installBackend(std::unique_ptr<Backend> backend) { installed() = std::move(backend); }

bool hasBackend() { return static_cast<bool>(installed()); }

}  // namespace gb::platform
