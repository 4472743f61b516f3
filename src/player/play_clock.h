#pragma once
// The play clock: how long a game has been on screen and playing, read from
// a monotonic clock in milliseconds that the caller passes in. The session
// (player_session.h) runs it while the game shows and plays and stops it
// when the game is hidden, minimised or gone; what it counted is taken in
// whole seconds to be written (addPlayTime).
#include <cstdint>

namespace gb {

struct PlayClock {
  std::int64_t runningSinceMs = -1;  // when the stretch under way began; -1: stopped
  std::int64_t heldMs = 0;           // counted and not taken yet

  bool running() const { return runningSinceMs >= 0; }
  // Starts a stretch at nowMs (nothing when one is under way).
  void start(std::int64_t nowMs);
  // The whole seconds counted up to nowMs; the rest of a second stays held
  // and the stretch goes on. For a flush while the game plays.
  [[nodiscard]] std::int64_t takeWholeSeconds(std::int64_t nowMs);
  // Ends the stretch at nowMs and takes everything counted, rounded to the
  // nearest second; nothing stays held.
  [[nodiscard]] std::int64_t stop(std::int64_t nowMs);

  bool operator==(const PlayClock&) const = default;
};

}  // namespace gb
