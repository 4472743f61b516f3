#include "player/play_clock.h"

namespace gb {
namespace {

// A clock that went back (it should not) counts nothing rather than less.
std::int64_t elapsed(std::int64_t fromMs, std::int64_t toMs) { return toMs > fromMs ? toMs - fromMs : 0; }

}  // namespace

void PlayClock::start(std::int64_t nowMs) {
  if (!running()) runningSinceMs = nowMs < 0 ? 0 : nowMs;
}

std::int64_t PlayClock::takeWholeSeconds(std::int64_t nowMs) {
  if (running()) {
    heldMs += elapsed(runningSinceMs, nowMs);
    runningSinceMs = nowMs > runningSinceMs ? nowMs : runningSinceMs;
  }
  const std::int64_t seconds = heldMs / 1000;
  heldMs %= 1000;
  return seconds;
}

std::int64_t PlayClock::stop(std::int64_t nowMs) {
  if (running()) heldMs += elapsed(runningSinceMs, nowMs);
  runningSinceMs = -1;
  const std::int64_t seconds = (heldMs + 500) / 1000;
  heldMs = 0;
  return seconds;
}

}  // namespace gb
