/*
 * Ends the process on a wrong-thread call, flushing the message first because abort need not write
 * out open streams.
 */
#include "platform/ui_thread_rule.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace gb::platform {

void requireUiThread(const Backend& backend, const char* operation) {
  if (backend.isUiThread()) return;
  std::fprintf(stderr, "platform: %s called off the UI thread\n", operation);
  std::fflush(stderr);
  std::abort();
}

}  // namespace gb::platform
