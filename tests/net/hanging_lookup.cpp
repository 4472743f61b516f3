#include "hanging_lookup.h"

#include <dlfcn.h>
#include <netdb.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace gb::test {
namespace {

using namespace std::chrono_literals;

struct HangState {
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  int waiting = 0;
};

// Never destroyed: a resolver thread may still be waiting while the process exits.
HangState& hangState() {
  static auto* state = new HangState;
  return *state;
}

// Blocks until released; a safety limit keeps a forgotten release from
// holding a thread for ever.
void hang() {
  HangState& state = hangState();
  std::unique_lock lock(state.mutex);
  ++state.waiting;
  state.changed.wait_for(lock, 600s, [&state] { return state.released; });
  --state.waiting;
}

}  // namespace

int hangingLookups() {
  std::lock_guard lock(hangState().mutex);
  return hangState().waiting;
}

void releaseHangingLookups(bool released) {
  {
    std::lock_guard lock(hangState().mutex);
    hangState().released = released;
  }
  hangState().changed.notify_all();
}

}  // namespace gb::test

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) noexcept {
  if (node && std::strcmp(node, gb::test::kHangingHost) == 0) {
    gb::test::hang();
    return EAI_AGAIN;
  }
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return real(node, service, hints, result);
}
